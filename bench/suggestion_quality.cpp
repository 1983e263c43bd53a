// Suggestion quality on a list of common misspellings: how often the meant word comes first,
// and how often it is among the first five, for ours, Aspell's and Hunspell's on the same word
// list and the same cases. The cases fall in two fixed halves (see misspelling_cases.h): the
// ranking is tuned on one, and the other, never looked at while tuning, tells how it does.
//
// Usage: lexivet-suggestion-quality MISSPELLINGS.json [--aspell MASTER] [--hunspell PREFIX]
//                                   [--tuning-only [--misses]]
// --tuning-only scores ours on the tuning half alone, quick enough to tune by; --misses then
// lists the cases whose meant word did not come first.
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>

#include "aspell_pipe.h"
#include "bench_inputs.h"
#include "dictionary/dictionaries.h"
#include "host/host_path.h"
#include "misspelling_cases.h"

namespace {

using lexivet::bench::Half;
using lexivet::bench::MisspellingCase;
using lexivet::host::Text;
using Suggest = std::function<std::vector<Text>(const Text&)>;

struct Score {
  std::size_t cases = 0;
  std::size_t first = 0;
  std::size_t topFive = 0;
};

struct Contender {
  std::string name;
  Suggest suggest;
  std::array<Score, 2> byHalf{};  // Half::Tuning, Half::HeldOut
  std::chrono::duration<double> time{};
  std::size_t asked = 0;

  // Whether the meant word came first.
  bool score(const MisspellingCase& c) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Text> got = suggest(c.typed);
    time += std::chrono::steady_clock::now() - start;
    ++asked;
    auto isMeant = [&](const Text& s) {
      return std::find(c.meant.begin(), c.meant.end(), s) != c.meant.end();
    };
    Score& s = byHalf[static_cast<std::size_t>(c.half)];
    ++s.cases;
    const bool first = !got.empty() && isMeant(got.front());
    if (first) ++s.first;
    if (std::any_of(got.begin(), got.begin() + std::min<std::ptrdiff_t>(5, got.size()), isMeant)) {
      ++s.topFive;
    }
    return first;
  }

  void print(bool tuningOnly) const {
    auto percent = [](std::size_t n, std::size_t of) {
      return of == 0 ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(of);
    };
    std::cout << std::left << std::setw(10) << name << std::right << std::fixed
              << std::setprecision(1);
    for (const Half half : {Half::Tuning, Half::HeldOut}) {
      if (tuningOnly && half == Half::HeldOut) continue;
      const Score& s = byHalf[static_cast<std::size_t>(half)];
      std::cout << "  top-1 " << std::setw(5) << percent(s.first, s.cases) << "%  top-5 "
                << std::setw(5) << percent(s.topFive, s.cases) << "%";
    }
    std::cout << std::setprecision(2) << "   "
              << (asked == 0 ? 0.0 : 1000.0 * time.count() / static_cast<double>(asked))
              << " ms a word\n";
  }
};

std::string joined(const std::vector<Text>& words) {
  std::string out;
  for (const Text& w : words) out += (out.empty() ? "" : " ") + lexivet::host::toUtf8(w);
  return out;
}

int usage() {
  std::cerr << "usage: lexivet-suggestion-quality MISSPELLINGS.json [--aspell MASTER] "
               "[--hunspell PREFIX] [--tuning-only [--misses]]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace bench = lexivet::bench;
  namespace dictionary = lexivet::dictionary;
  if (argc < 2) return usage();
  std::string aspellMaster;
  std::string hunspellPrefix;
  bool tuningOnly = false;
  bool misses = false;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--aspell" && i + 1 < argc) {
      aspellMaster = argv[++i];
    } else if (option == "--hunspell" && i + 1 < argc) {
      hunspellPrefix = argv[++i];
    } else if (option == "--tuning-only") {
      tuningOnly = true;
    } else if (option == "--misses") {
      misses = true;
    } else {
      return usage();
    }
  }
  if (misses && !tuningOnly) return usage();  // the held-out half's misses are not to be seen

  std::string error;
  auto cases = bench::readMisspellings(argv[1], error);
  if (!cases) {
    std::cerr << error << "\n";
    return 2;
  }
  lexivet::host::TableEngine tables(bench::scratchDirectory(), {});
  dictionary::Dictionaries dictionaries(tables,
                                        lexivet::host::hostPathOf(bench::checkerDirectory() / ""));
  if (!dictionaries.open(dictionary::MissingCustom::TakeAsEmpty)) {
    std::cerr << "cannot open the dictionaries of " << bench::checkerDirectory().string() << "\n";
    return 2;
  }
  if (auto loaded = dictionaries.loadSuggestions(); !loaded) {
    std::cerr << loaded.why() << "\n";
    return 2;
  }
  tables.beginAction();

  std::vector<Contender> contenders;
  contenders.push_back({"lexivet", [&](const Text& t) { return dictionaries.suggest(t); }});
  std::unique_ptr<bench::AspellPipe> aspell;
  if (!aspellMaster.empty() && !tuningOnly) {
    aspell = std::make_unique<bench::AspellPipe>(aspellMaster);
    if (!aspell->ok()) {
      std::cerr << "aspell -a --master=" << aspellMaster << " does not answer\n";
      return 2;
    }
    contenders.push_back({"aspell", [&](const Text& t) { return aspell->suggest(t); }});
  }
  std::unique_ptr<Hunspell> hunspell;
  if (!hunspellPrefix.empty() && !tuningOnly) {
    hunspell = std::make_unique<Hunspell>((hunspellPrefix + ".aff").c_str(),
                                          (hunspellPrefix + ".dic").c_str());
    contenders.push_back({"hunspell", [&](const Text& t) {
                            std::vector<Text> out;
                            for (const std::string& s :
                                 hunspell->suggest(lexivet::host::toUtf8(t))) {
                              out.push_back(lexivet::host::text(s));
                            }
                            return out;
                          }});
  }

  std::array<std::size_t, 2> scored{};
  std::size_t skipped = 0;
  for (MisspellingCase& c : *cases) {
    std::erase_if(c.meant, [&](const Text& w) { return !dictionaries.isListed(w); });
    // Only a misspelling that the check flags and whose correction is listed can be scored.
    if (dictionaries.isListed(c.typed) || c.meant.empty()) {
      ++skipped;
      continue;
    }
    if (tuningOnly && c.half == Half::HeldOut) continue;
    ++scored[static_cast<std::size_t>(c.half)];
    for (Contender& contender : contenders) {
      if (!contender.score(c) && misses && &contender == &contenders.front()) {
        std::cout << lexivet::host::toUtf8(c.typed) << " -> " << joined(c.meant) << ": "
                  << joined(dictionaries.suggest(c.typed)) << "\n";
      }
    }
  }
  if (aspell && !aspell->ok()) {
    std::cerr << "aspell stopped answering\n";
    return 2;
  }
  std::cout << scored[0] + scored[1] << " misspellings scored (" << skipped
            << " left out: listed, or no listed correction); by a hash of the misspelling, "
            << scored[0] << " in the tuning half";
  if (!tuningOnly) std::cout << ", " << scored[1] << " held out";
  std::cout << "\n" << std::left << std::setw(10) << "" << std::setw(28) << "  tuning half";
  if (!tuningOnly) std::cout << std::setw(28) << "  held-out half";
  std::cout << "   time\n" << std::right;
  for (const Contender& contender : contenders) contender.print(tuningOnly);
  return 0;
}
