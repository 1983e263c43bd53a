// The Ispell pipe as Emacs uses it: the checker started once, then a line of 20 words of the
// English text written and its answers read, one round trip an iteration; lexivet-cli -a and
// aspell -a on the same lines and the same word list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "bench_inputs.h"
#include "pipe_child.h"

namespace lexivet::bench {
namespace {

constexpr std::size_t kWordsALine = 20;

// The text's words, 20 to a line, each line after "^" so that none is read as a command.
std::vector<std::string> twentyWordLines() {
  std::ifstream in(textFile(), std::ios::binary);
  std::vector<std::string> lines;
  std::string word;
  std::string line;
  std::size_t words = 0;
  while (in >> word) {
    line += (words == 0 ? "^" : " ") + word;
    if (++words == kWordsALine) {
      lines.push_back(line);
      line.clear();
      words = 0;
    }
  }
  return lines;
}

void askLines(benchmark::State& state, const std::vector<std::string>& command) {
  static const std::vector<std::string> lines = twentyWordLines();
  if (lines.empty()) {
    state.SkipWithError("no text: LEXIVET_BENCH_TEXT");
    return;
  }
  PipeChild child(command);
  if (!child.ok()) {
    state.SkipWithError((command.front() + " did not start").c_str());
    return;
  }
  std::vector<std::string> answers;
  std::size_t next = 0;
  std::size_t flagged = 0;
  for (auto _ : state) {
    if (!child.ask(lines[next++ % lines.size()], answers)) {
      state.SkipWithError((command.front() + " went away").c_str());
      return;
    }
    for (const std::string& answer : answers) flagged += answer.front() != '*';
  }
  state.counters["flagged/line"] =
      benchmark::Counter(static_cast<double>(flagged), benchmark::Counter::kAvgIterations);
}

void BM_PipeLineLexivet(benchmark::State& state) {
  const char* cli = std::getenv("LEXIVET_BENCH_CLI");
  askLines(state, {cli != nullptr && *cli != '\0' ? cli : LEXIVET_CLI, "-a", "--checker",
                   checkerDirectory().string(), "--private", scratchDirectory().string()});
}
BENCHMARK(BM_PipeLineLexivet)->Unit(benchmark::kMicrosecond);

void BM_PipeLineAspell(benchmark::State& state) {
  if (hunspellDictionary().empty()) {
    state.SkipWithError("no word list made for Aspell: LEXIVET_BENCH_HUNSPELL");
    return;
  }
  // Made by bench/run beside the Hunspell dictionary, from the same word list.
  const std::string master = hunspellDictionary().string() + ".rws";
  askLines(state, {"aspell", "-a", "--master=" + master, "--encoding=utf-8"});
}
BENCHMARK(BM_PipeLineAspell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexivet::bench
