// Suggestion quality on a list of common misspellings: how often the meant word comes first,
// and how often it is among the first five, for our suggestions and Hunspell's on the same
// word list. Usage: lexivet-suggestion-quality MISSPELLINGS.json [HUNSPELL-PREFIX]; without the
// prefix only ours are scored, which is quick enough to tune the ranking by.
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench_inputs.h"
#include "dictionary/headless_checker.h"
#include "dictionary/suggestions.h"

namespace {

using lexivet::host::Text;

struct Tally {
  std::size_t first = 0;
  std::size_t topFive = 0;
  std::chrono::duration<double> time{};

  template <typename Suggest>
  void score(const Text& typed, const std::vector<Text>& meant, Suggest&& suggest) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Text> got = suggest(typed);
    time += std::chrono::steady_clock::now() - start;
    auto isMeant = [&](const Text& s) {
      return std::find(meant.begin(), meant.end(), s) != meant.end();
    };
    if (!got.empty() && isMeant(got.front())) ++first;
    if (std::any_of(got.begin(), got.begin() + std::min<std::ptrdiff_t>(5, got.size()), isMeant)) {
      ++topFive;
    }
  }
  void print(const char* name, std::size_t cases) const {
    auto percent = [&](std::size_t n) {
      return 100.0 * static_cast<double>(n) / static_cast<double>(cases);
    };
    std::cout << std::left << std::setw(10) << name << std::right << std::fixed
              << std::setprecision(1) << "  top-1 " << std::setw(5) << percent(first) << "%  top-5 "
              << std::setw(5) << percent(topFive) << "%  " << std::setprecision(2)
              << 1000.0 * time.count() / static_cast<double>(cases) << " ms a word\n";
  }
};

std::vector<Text> meantWords(const std::string& corrections) {
  std::vector<Text> out;
  std::string::size_type at = 0;
  while (at <= corrections.size()) {
    const auto comma = std::min(corrections.find(',', at), corrections.size());
    std::string one = corrections.substr(at, comma - at);
    one.erase(0, one.find_first_not_of(' '));
    one.erase(one.find_last_not_of(' ') + 1);
    if (!one.empty()) out.push_back(lexivet::host::text(one));
    at = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: lexivet-suggestion-quality MISSPELLINGS.json [HUNSPELL-PREFIX]\n";
    return 2;
  }
  namespace bench = lexivet::bench;
  namespace dictionary = lexivet::dictionary;
  std::ifstream in(argv[1]);
  const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (!list.is_object()) {
    std::cerr << argv[1] << ": not a JSON object of misspelling: correction\n";
    return 2;
  }
  std::string error;
  auto session = dictionary::HeadlessChecker::start(bench::checkerDirectory(),
                                                    bench::scratchDirectory(), error);
  std::vector<Text> words;
  if (!session || !dictionary::readDictionarySet(bench::checkerDirectory(),
                                                 bench::scratchDirectory(), words, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  session->host().tables().beginAction();
  const dictionary::Suggester suggester(words);
  std::unique_ptr<Hunspell> hunspell;
  if (argc == 3) {
    const std::string prefix = argv[2];
    hunspell = std::make_unique<Hunspell>((prefix + ".aff").c_str(), (prefix + ".dic").c_str());
  }

  Tally ours;
  Tally theirs;
  std::size_t cases = 0;
  std::size_t skipped = 0;
  for (const auto& [misspelt, corrections] : list.items()) {
    const Text typed = lexivet::host::text(misspelt);
    std::vector<Text> meant = meantWords(corrections.get<std::string>());
    std::erase_if(meant, [&](const Text& w) { return !session->isListed(w); });
    // Only a misspelling that the check flags and whose correction is listed can be scored.
    if (session->isListed(typed) || meant.empty()) {
      ++skipped;
      continue;
    }
    ++cases;
    ours.score(typed, meant, [&](const Text& t) { return suggester.suggest(t); });
    if (!hunspell) continue;
    theirs.score(typed, meant, [&](const Text& t) {
      std::vector<Text> out;
      for (const std::string& s : hunspell->suggest(lexivet::host::toUtf8(t))) {
        out.push_back(lexivet::host::text(s));
      }
      return out;
    });
  }
  std::cout << cases << " misspellings scored (" << skipped
            << " left out: listed, or no listed correction)\n";
  ours.print("lexivet", cases);
  if (hunspell) theirs.print("hunspell", cases);
  return 0;
}
