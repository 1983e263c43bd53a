// The checker as a person meets it: one check pass over a full field whose words are all
// listed, one keystroke in the word finder, and suggestions for a misspelt word.
#include <benchmark/benchmark.h>

#include <array>

#include "bench_inputs.h"
#include "checker/checker.h"
#include "dictionary/headless_checker.h"
#include "dictionary/suggestions.h"
#include "host/host_path.h"

namespace lexivet::bench {
namespace {

constexpr std::size_t kFieldLength = 15000;

std::unique_ptr<dictionary::HeadlessChecker> startChecker(benchmark::State& state) {
  std::string error;
  auto session = dictionary::HeadlessChecker::start(checkerDirectory(), scratchDirectory(), error);
  if (!session) state.SkipWithError(error.c_str());
  return session;
}

// 15000 characters of listed words: the text's own, else a sentence over and over.
host::Text listedField(dictionary::HeadlessChecker& session) {
  std::vector<host::Text> words = tokensOf(textFile());
  if (words.empty())
    words = {U"the", U"quick", U"brown", U"fox", U"jumps", U"over", U"lazy", U"dog"};
  host::Text field;
  for (std::size_t i = 0;; i = (i + 1) % words.size()) {
    if (!session.isListed(words[i])) continue;
    if (field.size() + words[i].size() + 1 > kFieldLength) break;
    field += words[i] + U" ";
  }
  field.resize(kFieldLength, U' ');
  return field;
}

void BM_CheckPass15000(benchmark::State& state) {
  auto session = startChecker(state);
  if (!session) return;
  host::FormDefinition target;
  target.name = "Letters";
  target.window = {0, 1200, 9000, 4000};
  host::ObjectDefinition body;
  body.name = "body";
  body.cls = host::ObjectClass::Field;
  body.geometry = {150, 150, 6000, 300};
  body.text = listedField(*session);
  target.objects.push_back(body);
  host::Host& h = session->host();
  auto form = h.openForm(target, host::hostPathOf(scratchDirectory() / "Letters.lxf"));
  host::FormEngine& forms = h.forms();
  forms.userClick(*form, *form->object("body"));
  host::UiObject& check = *session->form().object("b1");
  forms.userClick(session->form(), check);  // the dictionaries' indexes are read here
  if (session->checker().state.continuecheck != 0) {
    state.SkipWithError("the pass flagged a word");
    return;
  }
  for (auto _ : state) forms.userClick(session->form(), check);
  state.counters["chars"] = static_cast<double>(kFieldLength);
  state.counters["distinct"] = static_cast<double>(session->checker().state.formwordsarraysize);
}
BENCHMARK(BM_CheckPass15000)->Unit(benchmark::kMillisecond);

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

void BM_Suggest(benchmark::State& state) {
  std::vector<host::Text> words;
  std::string error;
  if (!dictionary::readDictionarySet(checkerDirectory(), scratchDirectory(), words, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const dictionary::Suggester suggester(words);
  static const std::array<host::Text, 12> kMisspelt = {
      U"recieve", U"teh",   U"definately", U"seperate",  U"accomodate",  U"occured",
      U"untill",  U"wierd", U"thier",      U"goverment", U"independant", U"tommorow"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(suggester.suggest(kMisspelt[i]));
    i = (i + 1) % kMisspelt.size();
  }
}
BENCHMARK(BM_Suggest)->Unit(benchmark::kMicrosecond);

void BM_SuggesterLoad(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<host::Text> words;
    std::string error;
    if (!dictionary::readDictionarySet(checkerDirectory(), scratchDirectory(), words, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const dictionary::Suggester suggester(words);
    benchmark::DoNotOptimize(suggester.size());
  }
}
BENCHMARK(BM_SuggesterLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace lexivet::bench
