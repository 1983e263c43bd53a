// The checker as a person meets it: one check pass over a full field whose words are all
// listed, one keystroke in the word finder, and suggestions for a misspelt word.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench_inputs.h"
#include "checker_session.h"
#include "dictionary/dictionaries.h"
#include "host/host_path.h"
#include "start_checker.h"
#include "suggest_in_turn.h"

namespace lexivet::bench {
namespace {

void BM_CheckPass15000(benchmark::State& state) {
  auto session = startChecker(state);
  if (!session) return;
  auto form = openTarget(*session, "Letters", "body", listedField(*session));
  host::FormEngine& forms = session->host().forms();
  forms.userClick(*form, *form->object("body"));
  host::UiObject& check = *session->form().object("b1");
  forms.userClick(session->form(), check);  // the dictionaries' indexes are read here
  if (session->checker().run().flagged() || !session->checker().run().finishedField()) {
    state.SkipWithError("the pass flagged a word");
    return;
  }
  for (auto _ : state) forms.userClick(session->form(), check);
  state.counters["chars"] = static_cast<double>(kFieldLength);
  state.counters["distinct"] =
      std::stod(session->checker().stateValue("formwordsarraysize").value_or("0"));
}
BENCHMARK(BM_CheckPass15000)->Unit(benchmark::kMillisecond);

// From the lightning button to the suggestions shown for the word it flags: a check pass over
// a short note whose second word is misspelt, then the five suggestions for it.
void BM_FlagAndSuggest(benchmark::State& state) {
  auto session = startChecker(state);
  if (!session) return;
  auto form = openTarget(*session, "Notes", "note",
                         U"Please recieve the parcel tomorrow at the address on file.");
  host::FormEngine& forms = session->host().forms();
  checker::Checker& c = session->checker();
  if (auto loaded = c.dictionaries().loadSuggestions(); !loaded) {
    state.SkipWithError(loaded.why().c_str());
    return;
  }
  host::UiObject& check = *session->form().object("b1");
  forms.userClick(*form, *form->object("note"));
  forms.userClick(session->form(), check);  // the dictionaries' indexes are read here
  std::size_t shown = 0;
  host::Text flagged;
  for (auto _ : state) {
    forms.userClick(*form, *form->object("note"));
    forms.userClick(session->form(), check);
    flagged = c.run().flagged().value_or(check::FlaggedWord{}).word;
    shown = c.dictionaries().suggest(flagged, 5).size();
  }
  state.SetLabel(host::toUtf8(flagged) + ": " + std::to_string(shown) + " suggestions");
}
BENCHMARK(BM_FlagAndSuggest)->Unit(benchmark::kMicrosecond);

// A keystroke that finds the word at once, and one that tries all four case variants.
void keystroke(benchmark::State& state, const host::Text& word) {
  auto session = startChecker(state);
  if (!session) return;
  const host::Text answer = session->findWord(word);
  state.SetLabel(host::toUtf8(word) + ": " + host::toUtf8(answer));
  for (auto _ : state) session->pressKeyInChangeToField();
}
void BM_KeystrokeFound(benchmark::State& state) {
  keystroke(state, U"address");
}
void BM_KeystrokeNotFound(benchmark::State& state) {
  keystroke(state, U"adress");
}
BENCHMARK(BM_KeystrokeFound);
BENCHMARK(BM_KeystrokeNotFound);

// The dictionary set with its suggester loaded, as `lexivet-cli suggest` has it.
std::unique_ptr<dictionary::Dictionaries> loadedSuggester(benchmark::State& state,
                                                          host::TableEngine& tables) {
  auto dictionaries =
      std::make_unique<dictionary::Dictionaries>(tables, host::hostPathOf(checkerDirectory() / ""));
  if (auto loaded = dictionaries->loadSuggestions(); !loaded) {
    state.SkipWithError(loaded.why().c_str());
    return nullptr;
  }
  return dictionaries;
}

template <std::size_t N>
void suggestRound(benchmark::State& state, const std::array<host::Text, N>& misspelt) {
  host::TableEngine tables(scratchDirectory(), {});
  auto dictionaries = loadedSuggester(state, tables);
  if (dictionaries) suggestInTurn(state, *dictionaries, misspelt);
}

void BM_Suggest(benchmark::State& state) {
  static const std::array<host::Text, 12> kMisspelt = {
      U"recieve", U"teh",   U"definately", U"seperate",  U"accomodate",  U"occured",
      U"untill",  U"wierd", U"thier",      U"goverment", U"independant", U"tommorow"};
  suggestRound(state, kMisspelt);
}
BENCHMARK(BM_Suggest)->Unit(benchmark::kMicrosecond);

// Words that two edits bring near too little, so that the search goes on to a third.
void BM_SuggestThirdEdit(benchmark::State& state) {
  static const std::array<host::Text, 8> kMisspelt = {
      U"delevopp",    U"algohmic",      U"approproximate", U"catapiller",
      U"suburburban", U"libitarianisn", U"unsucesfuly",    U"xqzvbwkjhg"};
  suggestRound(state, kMisspelt);
}
BENCHMARK(BM_SuggestThirdEdit)->Unit(benchmark::kMicrosecond);

void BM_SuggesterLoad(benchmark::State& state) {
  for (auto _ : state) {
    host::TableEngine tables(scratchDirectory(), {});
    auto dictionaries = loadedSuggester(state, tables);
    if (!dictionaries) return;
    benchmark::DoNotOptimize(dictionaries->suggest(U"teh"));
  }
}
BENCHMARK(BM_SuggesterLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace lexivet::bench
