// Suggestion quality on lists of real misspellings and on slips made by rule: how often the
// meant word comes first, and how often it is among the first five, for ours beside Aspell's,
// Hunspell's and nuspell's on the same word list and the same cases, and for other languages
// beside Hunspell with Debian's dictionary of the language.
//
// The ranking is tuned on the tuning half of the Wikipedia list alone (see misspelling_cases.h);
// its other half and every other set are held out, run only for the figures.
//
// Usage: lexivet-suggestion-quality MISSPELLINGS.json [--codespell FILE] [--cspell FILE]
//          [--synthetic WORDS] [--aspell MASTER] [--hunspell PREFIX] [--nuspell AFF]
//          [--language TAG CHECKER HUNSPELL-PREFIX]... [--figures FILE]
//          [--tuning-only [--misses]]
// --tuning-only scores ours on the tuning half alone (and, with --synthetic, on single slips made
// with another seed than the held-out ones), quick enough to tune by; --misses then lists the
// cases whose meant word did not come first. --figures writes every figure as JSON.
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <nuspell/dictionary.hxx>
#include <set>
#include <sstream>
#include <thread>

#include "aspell_pipe.h"
#include "bench_inputs.h"
#include "dictionary/dictionaries.h"
#include "dictionary/languages.h"
#include "dictionary/word_list_lines.h"
#include "host/host_path.h"
#include "misspelling_cases.h"
#include "slip_cases.h"

namespace {

namespace bench = lexivet::bench;
namespace dictionary = lexivet::dictionary;
namespace fs = std::filesystem;
using bench::Half;
using bench::MisspellingCase;
using lexivet::host::Text;
using lexivet::host::toUtf8;
using Suggest = std::function<std::vector<Text>(const Text&)>;

// Samples of about a thousand cases each, so that the slowest of the peers gets through them
// in minutes; fixed seeds, so that every run asks the same.
constexpr unsigned kCodespellOneIn = 28;
constexpr unsigned kCspellOneIn = 48;
constexpr std::uint32_t kSyntheticSeed = 20240229;
constexpr std::uint32_t kSyntheticTuningSeed = 1;
constexpr std::size_t kSyntheticCount = 1000;
constexpr std::uint32_t kLanguageSeed = 1789;
constexpr std::size_t kLanguageCount = 300;

struct Score {
  std::size_t cases = 0;
  std::size_t first = 0;
  std::size_t topFive = 0;
  std::chrono::duration<double> time{};

  [[nodiscard]] double percent(std::size_t n) const {
    return cases == 0 ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(cases);
  }
  [[nodiscard]] double msAWord() const {
    return cases == 0 ? 0.0 : 1000.0 * time.count() / static_cast<double>(cases);
  }
};

struct CaseSet {
  std::string name;  // as the figures name it
  std::string what;  // as the table shows it
  std::string language;
  std::vector<MisspellingCase> cases;
  bool tuning = false;
};

// One program's suggestions, asked on one thread: a slow one on a thread of its own, so that
// the peers that take tens of milliseconds a word go side by side.
struct Contender {
  enum class Thread { Shared, OwnThread };
  Contender(std::string named, std::string of, Suggest asking, Thread thread = Thread::Shared)
      : name(std::move(named)),
        language(std::move(of)),
        suggest(std::move(asking)),
        ownThread(thread == Thread::OwnThread) {}

  std::string name;
  std::string language;  // empty for English
  Suggest suggest;
  bool ownThread;
  std::map<std::string, Score> bySet;

  // Whether the meant word came first.
  bool score(const CaseSet& set, const MisspellingCase& c) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Text> got = suggest(c.typed);
    Score& s = bySet[set.name];
    s.time += std::chrono::steady_clock::now() - start;
    ++s.cases;
    auto isMeant = [&](const Text& w) {
      return std::find(c.meant.begin(), c.meant.end(), w) != c.meant.end();
    };
    const bool first = !got.empty() && isMeant(got.front());
    if (first) ++s.first;
    if (std::any_of(got.begin(), got.begin() + std::min<std::ptrdiff_t>(5, got.size()), isMeant)) {
      ++s.topFive;
    }
    return first;
  }
};

std::string joined(const std::vector<Text>& words, const char* between = " ") {
  std::string out;
  for (const Text& w : words) out += (out.empty() ? "" : between) + toUtf8(w);
  return out;
}

std::vector<Text> fromHunspell(const std::vector<std::string>& suggestions) {
  std::vector<Text> out;
  for (const std::string& s : suggestions) out.push_back(lexivet::host::text(s));
  return out;
}

std::vector<Text> readWords(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<Text> words;
  std::ostringstream diagnostics;
  dictionary::WordLineCounts counts;
  dictionary::forEachWordLine(in, file, diagnostics, counts,
                              [&](Text w) { words.push_back(std::move(w)); });
  return words;
}

// Our dictionary set of one checker directory, with a private directory of its own.
struct Ours {
  lexivet::host::TableEngine tables;
  dictionary::Dictionaries dictionaries;

  Ours(const fs::path& checker, const fs::path& scratch)
      : tables((fs::create_directories(scratch), scratch), {}),
        dictionaries(tables, lexivet::host::hostPathOf(checker / "")) {}

  lexivet::host::Result<void> open(const fs::path& checker) {
    if (!dictionaries.open(dictionary::MissingCustom::TakeAsEmpty)) {
      return lexivet::host::refused("cannot open the dictionaries of " + checker.string());
    }
    if (auto loaded = dictionaries.loadSuggestions(); !loaded) return loaded;
    tables.beginAction();
    return {};
  }

  // Each word of a correction of two words listed on its own, as the check would pass them.
  bool lists(const Text& correction) {
    const std::vector<Text> words = lexivet::host::breakapart(correction, U" ");
    return std::all_of(words.begin(), words.end(),
                       [&](const Text& w) { return !w.empty() && dictionaries.isListed(w); });
  }
};

// Keeps the cases the check flags whose corrections it lists (and, given `peer`, which that
// peer flags and whose correction it lists too), dropping the corrections it does not.
std::vector<MisspellingCase> scorable(std::vector<MisspellingCase> cases, Ours& ours,
                                      Hunspell* peer = nullptr) {
  auto peerLists = [&](const Text& w) { return peer == nullptr || peer->spell(toUtf8(w)); };
  std::erase_if(cases, [&](MisspellingCase& c) {
    std::erase_if(c.meant, [&](const Text& w) {
      return !ours.lists(w) || !std::ranges::all_of(lexivet::host::breakapart(w, U" "), peerLists);
    });
    return c.meant.empty() || ours.dictionaries.isListed(c.typed) ||
           (peer != nullptr && peer->spell(toUtf8(c.typed)));
  });
  return cases;
}

std::set<Text> typedOf(const std::vector<MisspellingCase>& cases) {
  std::set<Text> out;
  for (const MisspellingCase& c : cases) out.insert(lexivet::host::lower(c.typed));
  return out;
}

void leaveOut(std::vector<MisspellingCase>& cases, const std::set<Text>& others) {
  std::erase_if(cases, [&](const MisspellingCase& c) {
    return others.contains(lexivet::host::lower(c.typed));
  });
}

void keepSample(std::vector<MisspellingCase>& cases, unsigned oneIn) {
  std::erase_if(cases, [&](const MisspellingCase& c) { return !bench::inSample(c.typed, oneIn); });
}

bool hasTwoWords(const MisspellingCase& c) {
  return std::any_of(c.meant.begin(), c.meant.end(),
                     [](const Text& w) { return w.find(U' ') != Text::npos; });
}

// Over every case of the sets of its language, each once.
double msAWord(const Contender& c) {
  Score all;
  for (const auto& [name, s] : c.bySet) {
    if (name.starts_with("wikipedia-two-word")) continue;  // its cases are counted in the halves
    all.cases += s.cases;
    all.time += s.time;
  }
  return all.msAWord();
}

void printTable(const std::vector<CaseSet>& sets, const std::vector<Contender>& contenders) {
  std::cout << std::left << std::setw(48) << "top-1 / top-5 %";
  for (const Contender& c : contenders) {
    if (c.language.empty()) std::cout << std::setw(15) << c.name;
  }
  std::cout << "\n";
  for (const CaseSet& set : sets) {
    std::ostringstream label;
    label << set.what << " (" << set.cases.size() << ")";
    std::cout << std::left << std::setw(48) << label.str() << std::right << std::fixed
              << std::setprecision(1);
    for (const Contender& c : contenders) {
      if (c.language != set.language) continue;
      const auto found = c.bySet.find(set.name);
      if (found == c.bySet.end()) continue;
      std::ostringstream cell;
      if (!set.language.empty()) cell << c.name << " ";
      cell << std::fixed << std::setprecision(1) << found->second.percent(found->second.first)
           << " / " << found->second.percent(found->second.topFive);
      std::cout << std::left << std::setw(set.language.empty() ? 15 : 23) << cell.str();
    }
    std::cout << "\n";
  }
  std::cout << "ms a word over every English case:";
  for (const Contender& c : contenders) {
    if (c.language.empty()) std::cout << " " << c.name << " " << std::setprecision(3) << msAWord(c);
  }
  std::cout << "\n";
}

nlohmann::json figures(const std::vector<CaseSet>& sets, const std::vector<Contender>& contenders) {
  nlohmann::json out = nlohmann::json::object();
  for (const Contender& c : contenders) {
    out["ms a word"][c.language.empty() ? c.name : c.name + " " + c.language] = msAWord(c);
  }
  for (const CaseSet& set : sets) {
    nlohmann::json& s = out[set.name];
    s["cases"] = set.cases.size();
    s["tuned on"] = set.tuning;
    for (const Contender& c : contenders) {
      const auto found = c.bySet.find(set.name);
      if (c.language != set.language || found == c.bySet.end()) continue;
      s[c.name] = {{"top1", found->second.percent(found->second.first)},
                   {"top5", found->second.percent(found->second.topFive)},
                   {"ms", found->second.msAWord()}};
    }
  }
  return out;
}

int usage() {
  std::cerr << "usage: lexivet-suggestion-quality MISSPELLINGS.json [--codespell FILE] "
               "[--cspell FILE] [--synthetic WORDS] [--aspell MASTER] [--hunspell PREFIX] "
               "[--nuspell AFF] [--language TAG CHECKER HUNSPELL-PREFIX]... [--figures FILE] "
               "[--tuning-only [--misses]]\n";
  return 2;
}

struct LanguageRun {
  std::string tag;
  fs::path checker;
  std::string hunspellPrefix;
};

struct Options {
  fs::path wikipedia, codespell, cspell, synthetic, figures;
  std::string aspellMaster, hunspellPrefix, nuspellAff;
  std::vector<LanguageRun> languages;
  bool tuningOnly = false;
  bool misses = false;
};

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  if (argc < 2) return std::nullopt;
  o.wikipedia = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--codespell" && hasValue) {
      o.codespell = argv[++i];
    } else if (option == "--cspell" && hasValue) {
      o.cspell = argv[++i];
    } else if (option == "--synthetic" && hasValue) {
      o.synthetic = argv[++i];
    } else if (option == "--aspell" && hasValue) {
      o.aspellMaster = argv[++i];
    } else if (option == "--hunspell" && hasValue) {
      o.hunspellPrefix = argv[++i];
    } else if (option == "--nuspell" && hasValue) {
      o.nuspellAff = argv[++i];
    } else if (option == "--figures" && hasValue) {
      o.figures = argv[++i];
    } else if (option == "--language" && i + 3 < argc) {
      o.languages.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
      i += 3;
    } else if (option == "--tuning-only") {
      o.tuningOnly = true;
    } else if (option == "--misses") {
      o.misses = true;
    } else {
      return std::nullopt;
    }
  }
  // The held-out sets' misses are not to be seen, and their figures are for bench/run.
  if (o.misses && !o.tuningOnly) return std::nullopt;
  return o;
}
// The slips of another language are drawn from Debian's plain list of its words, the same cases
// whatever the language is built from now (its Hunspell dictionary has no list of words to draw
// from, and its forms would change the cases with every dictionary's release).
std::filesystem::path slipSource(const dictionary::KnownLanguage& known) {
  static const std::map<std::string, std::filesystem::path> lists = {
      {"de-DE", "/usr/share/dict/ngerman"},
      {"fr-FR", "/usr/share/dict/french"},
      {"es-ES", "/usr/share/dict/spanish"}};
  const auto list = lists.find(known.language.tag);
  return list != lists.end() ? list->second : known.wordList;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) return usage();
  const Options& o = *options;
  auto failed = [](const std::string& why) {
    std::cerr << "lexivet-suggestion-quality: " << why << "\n";
    return 2;
  };

  std::string error;
  auto wikipedia = bench::readMisspellings(o.wikipedia, error);
  if (!wikipedia) return failed(error);
  Ours english(bench::checkerDirectory(), bench::scratchDirectory() / "en-US");
  if (auto opened = english.open(bench::checkerDirectory()); !opened) return failed(opened.why());

  std::vector<CaseSet> sets;
  const std::size_t listed = wikipedia->size();
  std::vector<MisspellingCase> scored = scorable(*wikipedia, english);
  std::cout << scored.size() << " of the Wikipedia list's " << listed
            << " misspellings scored (the others listed, or no correction listed)\n";
  for (const Half half : {Half::Tuning, Half::HeldOut}) {
    if (o.tuningOnly && half == Half::HeldOut) continue;
    CaseSet set{half == Half::Tuning ? "wikipedia-tuning" : "wikipedia-held-out",
                half == Half::Tuning ? "Wikipedia, tuning half" : "Wikipedia, held-out half",
                "",
                {},
                half == Half::Tuning};
    std::copy_if(scored.begin(), scored.end(), std::back_inserter(set.cases),
                 [&](const MisspellingCase& c) { return c.half == half; });
    sets.push_back(std::move(set));
  }
  {
    CaseSet twoWords{"wikipedia-two-word", "Wikipedia, corrections of two words", "", {}, false};
    std::copy_if(scored.begin(), scored.end(), std::back_inserter(twoWords.cases),
                 [&](const MisspellingCase& c) {
                   return hasTwoWords(c) && (!o.tuningOnly || c.half == Half::Tuning);
                 });
    if (o.tuningOnly) {
      twoWords.name = "wikipedia-two-word-tuning";
      twoWords.what = "Wikipedia, two words, tuning half";
      twoWords.tuning = true;
    }
    sets.push_back(std::move(twoWords));
  }
  // Each further list without the words of the lists before it, so that no case counts twice.
  std::set<Text> seen = typedOf(*wikipedia);
  if (!o.tuningOnly && !o.codespell.empty()) {
    auto list = bench::readCodespellList(o.codespell, error);
    if (!list) return failed(error);
    leaveOut(*list, seen);
    const std::set<Text> theseTyped = typedOf(*list);
    keepSample(*list, kCodespellOneIn);
    seen.insert(theseTyped.begin(), theseTyped.end());
    sets.push_back(
        {"codespell", "codespell's dictionary, a sample", "", scorable(*list, english), false});
  }
  if (!o.tuningOnly && !o.cspell.empty()) {
    auto list = bench::readCspellList(o.cspell, error);
    if (!list) return failed(error);
    leaveOut(*list, seen);
    keepSample(*list, kCspellOneIn);
    sets.push_back(
        {"cspell", "cspell's common misspellings, a sample", "", scorable(*list, english), false});
  }
  if (!o.synthetic.empty()) {
    // The held-out slips, and slips of the same kinds made with another seed to tune by, none
    // of them typed as one of the held-out ones.
    const std::vector<Text> words = readWords(o.synthetic);
    std::vector<MisspellingCase> heldOut =
        bench::singleSlipCases(words, kSyntheticSeed, kSyntheticCount);
    if (o.tuningOnly) {
      std::vector<MisspellingCase> tuning =
          bench::singleSlipCases(words, kSyntheticTuningSeed, kSyntheticCount);
      leaveOut(tuning, typedOf(heldOut));
      sets.push_back({"synthetic-tuning", "single slips, another seed, to tune by", "",
                      scorable(std::move(tuning), english), true});
    } else {
      sets.push_back({"synthetic", "single slips of american-english", "",
                      scorable(std::move(heldOut), english), false});
    }
  }

  std::vector<Contender> contenders;
  contenders.push_back(
      {"lexivet", "", [&](const Text& t) { return english.dictionaries.suggest(t); }});
  std::unique_ptr<bench::AspellPipe> aspell;
  if (!o.aspellMaster.empty() && !o.tuningOnly) {
    aspell = std::make_unique<bench::AspellPipe>(o.aspellMaster);
    if (!aspell->ok()) return failed("aspell -a --master=" + o.aspellMaster + " does not answer");
    contenders.push_back({"aspell", "", [&](const Text& t) { return aspell->suggest(t); }});
  }
  std::vector<std::unique_ptr<Hunspell>> hunspells;
  if (!o.hunspellPrefix.empty() && !o.tuningOnly) {
    Hunspell& h = *hunspells.emplace_back(std::make_unique<Hunspell>(
        (o.hunspellPrefix + ".aff").c_str(), (o.hunspellPrefix + ".dic").c_str()));
    contenders.push_back({"hunspell", "",
                          [&h](const Text& t) { return fromHunspell(h.suggest(toUtf8(t))); },
                          Contender::Thread::OwnThread});
  }
  std::unique_ptr<nuspell::Dictionary> nuspellDictionary;
  if (!o.nuspellAff.empty() && !o.tuningOnly) {
    nuspellDictionary = std::make_unique<nuspell::Dictionary>();
    try {
      nuspellDictionary->load_aff_dic(o.nuspellAff);
    } catch (const std::exception& e) {
      return failed("nuspell cannot load " + o.nuspellAff + ": " + e.what());
    }
    contenders.push_back({"nuspell", "",
                          [d = nuspellDictionary.get()](const Text& t) {
                            std::vector<std::string> got;
                            d->suggest(toUtf8(t), got);
                            return fromHunspell(got);
                          },
                          Contender::Thread::OwnThread});
  }

  // Other languages: ours from the language's checker directory, Hunspell with its own.
  std::vector<std::unique_ptr<Ours>> others;
  for (const LanguageRun& run : o.tuningOnly ? std::vector<LanguageRun>{} : o.languages) {
    const dictionary::KnownLanguage* known = dictionary::findKnownLanguage(run.tag);
    if (known == nullptr) return failed("no language " + run.tag);
    Ours& ours = *others.emplace_back(
        std::make_unique<Ours>(run.checker, bench::scratchDirectory() / run.tag));
    if (auto opened = ours.open(run.checker); !opened) return failed(opened.why());
    Hunspell& h = *hunspells.emplace_back(std::make_unique<Hunspell>(
        (run.hunspellPrefix + ".aff").c_str(), (run.hunspellPrefix + ".dic").c_str()));
    sets.push_back({run.tag, known->language.name + ", slips", run.tag,
                    scorable(bench::languageSlipCases(readWords(slipSource(*known)), run.tag,
                                                      kLanguageSeed, kLanguageCount),
                             ours, &h),
                    false});
    contenders.push_back(
        {"lexivet", run.tag, [&ours](const Text& t) { return ours.dictionaries.suggest(t); }});
    contenders.push_back({"hunspell", run.tag,
                          [&h](const Text& t) { return fromHunspell(h.suggest(toUtf8(t))); },
                          Contender::Thread::OwnThread});
  }

  // The slow ones each on a thread; the others take turns on each case, so that each one's
  // caches are cooled by the others'.
  auto setsOf = [&](const Contender& c) {
    std::vector<const CaseSet*> out;
    for (const CaseSet& s : sets) {
      if (s.language == c.language) out.push_back(&s);
    }
    return out;
  };
  std::vector<std::thread> threads;
  for (Contender& c : contenders) {
    if (!c.ownThread) continue;
    threads.emplace_back([&c, mine = setsOf(c)] {
      for (const CaseSet* s : mine) {
        for (const MisspellingCase& one : s->cases) static_cast<void>(c.score(*s, one));
      }
    });
  }
  for (const CaseSet& set : sets) {
    for (const MisspellingCase& c : set.cases) {
      for (Contender& contender : contenders) {
        if (contender.ownThread || contender.language != set.language) continue;
        const bool first = contender.score(set, c);
        if (!first && o.misses && &contender == &contenders.front() && set.tuning &&
            set.name != "wikipedia-two-word-tuning") {
          std::cout << toUtf8(c.typed) << " -> " << joined(c.meant, ", ") << ": "
                    << joined(english.dictionaries.suggest(c.typed), ", ") << "\n";
        }
      }
    }
  }
  for (std::thread& t : threads) t.join();
  if (aspell && !aspell->ok()) return failed("aspell stopped answering");

  printTable(sets, contenders);
  if (!o.figures.empty()) {
    std::ofstream out(o.figures);
    out << figures(sets, contenders).dump(2) << "\n";
    if (!out) return failed("cannot write " + o.figures.string());
  }
  return 0;
}
