// Word lookup, one token at a time over every token of the text: the check loop's lookup
// against Hunspell's on the same word list, and an in-memory hash set of that list as the floor.
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <fstream>
#include <memory>
#include <unordered_set>

#include "bench_inputs.h"
#include "dictionary/dictionaries.h"
#include "host/host_path.h"

namespace lexivet::bench {
namespace {

const std::vector<host::Text>& tokens() {
  static const std::vector<host::Text> all = tokensOf(textFile());
  return all;
}

// Runs `lookup` on one token an iteration, round the text; reports the share of listed ones.
template <typename Token, typename Lookup>
void overTokens(benchmark::State& state, const std::vector<Token>& all, Lookup&& lookup) {
  if (all.empty()) {
    state.SkipWithError("no text: set LEXIVET_BENCH_TEXT (bench/run does)");
    return;
  }
  for (const Token& t : all) benchmark::DoNotOptimize(lookup(t));  // caches warm
  std::size_t i = 0;
  std::size_t listed = 0;
  for (auto _ : state) {
    listed += lookup(all[i]) ? 1 : 0;
    if (++i == all.size()) i = 0;
  }
  state.counters["listed%"] =
      100.0 * static_cast<double>(listed) / static_cast<double>(state.iterations());
  state.counters["tokens"] = static_cast<double>(all.size());
}

void BM_LookupWordcheck(benchmark::State& state) {
  host::TableEngine tables(scratchDirectory(), {});
  dictionary::Dictionaries dictionaries(tables, host::hostPathOf(checkerDirectory() / ""));
  if (!dictionaries.open(dictionary::MissingCustom::TakeAsEmpty)) {
    state.SkipWithError("cannot open the dictionaries");
    return;
  }
  tables.beginAction();
  overTokens(state, tokens(), [&](const host::Text& t) { return dictionaries.isListed(t); });
}
BENCHMARK(BM_LookupWordcheck);

void BM_LookupHunspell(benchmark::State& state) {
  const std::filesystem::path prefix = hunspellDictionary();
  if (prefix.empty()) {
    state.SkipWithError("no Hunspell dictionary: set LEXIVET_BENCH_HUNSPELL (bench/run does)");
    return;
  }
  Hunspell hunspell((prefix.string() + ".aff").c_str(), (prefix.string() + ".dic").c_str());
  std::vector<std::string> utf8;
  for (const host::Text& t : tokens()) utf8.push_back(host::toUtf8(t));
  // Hunspell gets the tokens in its own form, UTF-8, converted beforehand.
  overTokens(state, utf8, [&](const std::string& t) { return hunspell.spell(t); });
}
BENCHMARK(BM_LookupHunspell);

void BM_LookupHashSetFloor(benchmark::State& state) {
  std::ifstream in(wordList());
  std::unordered_set<host::Text> words;
  for (std::string line; std::getline(in, line);) {
    if (auto w = host::fromUtf8(line)) words.insert(std::move(*w));
  }
  if (words.empty()) {
    state.SkipWithError("no word list: set LEXIVET_BENCH_WORDS");
    return;
  }
  // The same rule as the check loop: as written, else in lower case.
  overTokens(state, tokens(), [&](const host::Text& t) {
    return words.contains(t) || words.contains(host::lower(t));
  });
}
BENCHMARK(BM_LookupHashSetFloor);

}  // namespace
}  // namespace lexivet::bench
