// `dict build` on the shipped word list, in process.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_inputs.h"
#include "dictionary/dictionary_build.h"

namespace lexivet::bench {
namespace {

void BM_DictBuild(benchmark::State& state) {
  // Every iteration builds into this same directory, so later ones write where the first already
  // has.
  const std::filesystem::path out = scratchDirectory() / "built";
  for (auto _ : state) {
    std::ostringstream diagnostics;
    dictionary::BuildReport report;
    if (auto built = dictionary::buildDictionaries({wordList()}, {}, out, diagnostics, report);
        !built) {
      state.SkipWithError(built.why().c_str());
      // SkipWithError does not leave the timing loop by itself.
      return;
    }
    // Set anew each time round, so the last build's count is reported.
    state.counters["words"] = static_cast<double>(report.shortWords + report.longWords);
  }
}
BENCHMARK(BM_DictBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace lexivet::bench
