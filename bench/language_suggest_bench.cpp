// Suggestions in German and French, from the suggester built over Debian's whole word list of
// the language (skipped where it is not installed): accents left off, ss for ß, and the
// ordinary slips.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench_inputs.h"
#include "dictionary/dictionaries.h"
#include "dictionary/suggestions.h"
#include "dictionary/word_list_lines.h"
#include "host/host_path.h"
#include "host/table_engine.h"
#include "suggest_in_turn.h"

namespace lexivet::bench {
namespace {

// Reads the whole list into memory and builds the suggester from it. A missing file is reported
// through `state`, so the caller has only to test for nullptr and leave.
std::unique_ptr<dictionary::Suggester> suggesterOf(benchmark::State& state, const char* file,
                                                   dictionary::Keyboard keyboard) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    state.SkipWithError((std::string(file) + " is not installed").c_str());
    return nullptr;
  }
  std::vector<host::Text> words;
  std::ostringstream diagnostics;
  dictionary::WordLineCounts counts;
  dictionary::forEachWordLine(in, file, diagnostics, counts,
                              [&](host::Text word) { words.push_back(std::move(word)); });
  dictionary::Language language;
  language.keyboard = keyboard;
  // Neither list is English, so matching by English sounds is turned off.
  language.englishSounds = false;
  state.counters["words"] = static_cast<double>(words.size());
  return std::make_unique<dictionary::Suggester>(words, dictionary::Commonness{}, language);
}

// The suggester is built before suggestInTurn gets `state`, which keeps its cost out of the
// timing. The library may call a benchmark several times to settle the iteration count, and each
// call builds the suggester again.
template <std::size_t N>
void suggestRound(benchmark::State& state, const char* file, dictionary::Keyboard keyboard,
                  const std::array<host::Text, N>& misspelt) {
  const auto suggester = suggesterOf(state, file, keyboard);
  if (suggester) suggestInTurn(state, *suggester, misspelt);
}

// Munchen drops the dots where Muenchen writes ü as ue. Zeitunh and Geburtstah have h for its
// neighbour g, and Pflanye has y for z, the two keys that Qwertz and Qwerty swap.
void BM_SuggestGerman(benchmark::State& state) {
  static const std::array<host::Text, 12> kMisspelt = {
      U"Strasse", U"Munchen", U"Muenchen",          U"Fussball", U"Madchen",    U"Grosse",
      U"Zeitunh", U"Pflanye", U"Krankversicherung", U"Schmertz", U"Geburtstah", U"uber"};
  suggestRound(state, "/usr/share/dict/ngerman", dictionary::Keyboard::Qwertz, kMisspelt);
}
BENCHMARK(BM_SuggestGerman)->Unit(benchmark::kMicrosecond);

// In fqire and semqine q stands for a, the key right above it on Azerty; bonjoue has e for its
// neighbour r.
void BM_SuggestFrench(benchmark::State& state) {
  static const std::array<host::Text, 12> kMisspelt = {
      U"garcon", U"cafe", U"ecole",   U"francais", U"hopital", U"etre",
      U"fqire",  U"lile", U"semqine", U"bonjoue",  U"fenetrw", U"developement"};
  suggestRound(state, "/usr/share/dict/french", dictionary::Keyboard::Azerty, kMisspelt);
}
BENCHMARK(BM_SuggestFrench)->Unit(benchmark::kMicrosecond);

// The build's own checker directory of the language, whose rules beside the tables make the
// compounds and the words with a hyphen that no table holds; the rules loaded before timing.
template <std::size_t N>
void suggestWithRules(benchmark::State& state, const std::string& tag,
                      const std::array<host::Text, N>& misspelt) {
  const std::filesystem::path directory = languageDirectory(tag);
  // Tested first so that the skip note says the directory is not built, rather than why opening it
  // failed.
  if (!std::filesystem::exists(directory)) {
    state.SkipWithError((directory.string() + " is not built").c_str());
    return;
  }
  // Declared before the dictionaries that are constructed on it, so it is destroyed after them.
  host::TableEngine tables(scratchDirectory(), {});
  // Joining with "" ends the path in a separator, as in "de-DE/".
  dictionary::Dictionaries dictionaries(tables, host::hostPathOf(directory / ""));
  if (auto opened = dictionaries.open(dictionary::MissingCustom::TakeAsEmpty); !opened) {
    state.SkipWithError(opened.why().c_str());
    return;
  }
  // One untimed round over the same words, so that work done only on a word's first request is not
  // measured. DoNotOptimize keeps the unused results from being optimised away.
  for (const host::Text& word : misspelt) benchmark::DoNotOptimize(dictionaries.suggest(word));
  suggestInTurn(state, dictionaries, misspelt);
}

// Nahrungsmiteln and Sozialwisenschaftlers each lack one of a doubled letter inside a compound.
// Fussball and Zeitunh are also in BM_SuggestGerman, there over a different word source.
void BM_SuggestGermanCompounds(benchmark::State& state) {
  static const std::array<host::Text, 8> kMisspelt = {
      U"Fussball",        U"Buecherregal",   U"Kindergaerten",         U"Datenschuetzerin",
      U"Arbeitsmaerkten", U"Nahrungsmiteln", U"Sozialwisenschaftlers", U"Zeitunh"};
  suggestWithRules(state, "de-DE", kMisspelt);
}
BENCHMARK(BM_SuggestGermanCompounds)->Unit(benchmark::kMicrosecond);

// The first three run together what is written with hyphens, as arcenciel for arc-en-ciel. The
// last four are also in BM_SuggestFrench.
void BM_SuggestFrenchWithRules(benchmark::State& state) {
  static const std::array<host::Text, 8> kMisspelt = {
      U"peutetre", U"arcenciel", U"camionciterne", U"soufleront",
      U"garcon",   U"hopital",   U"semqine",       U"developement"};
  suggestWithRules(state, "fr-FR", kMisspelt);
}
BENCHMARK(BM_SuggestFrenchWithRules)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexivet::bench
