// `lexivet-cli check`'s stream checker over the text in the blocks the command reads, with the
// check loop's lookup: a fresh checker each time, so each distinct word is looked up once a pass
// as in a run of the command, without its start-up.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench_inputs.h"
#include "dictionary/dictionaries.h"
#include "dictionary/text_stream_checker.h"
#include "host/host_path.h"

namespace lexivet::bench {
namespace {

// Arg 0: each unlisted word once (--format words); 1: every occurrence with its place.
void BM_StreamCheck(benchmark::State& state) {
  std::ifstream in(textFile(), std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  if (text.empty()) {
    state.SkipWithError("no text: set LEXIVET_BENCH_TEXT (bench/run does)");
    return;
  }
  host::TableEngine tables(scratchDirectory(), {});
  dictionary::Dictionaries dictionaries(tables, host::hostPathOf(checkerDirectory() / ""));
  if (!dictionaries.open(dictionary::MissingCustom::TakeAsEmpty)) {
    state.SkipWithError("cannot open the dictionaries");
    return;
  }
  tables.beginAction();
  const auto isListed = [&](const host::Text& word) { return dictionaries.isListed(word); };
  std::size_t handedOn = 0;
  constexpr std::size_t kBlock = 1 << 16;  // as the command reads
  for (auto _ : state) {
    dictionary::TextStreamChecker checker =
        state.range(0) == 0
            ? dictionary::TextStreamChecker(isListed, [&](const host::Text&) { ++handedOn; })
            : dictionary::TextStreamChecker(
                  isListed, [&](const host::Text&, dictionary::WordPlace) { ++handedOn; });
    checker.beginStream();
    for (std::size_t at = 0; at < text.size(); at += kBlock) {
      if (!checker.feed(std::string_view(text).substr(at, kBlock))) {
        state.SkipWithError("the text is not UTF-8");
        return;
      }
    }
    benchmark::DoNotOptimize(checker.endStream());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["handed_on"] =
      static_cast<double>(handedOn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StreamCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexivet::bench
