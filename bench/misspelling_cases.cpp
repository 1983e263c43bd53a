/*
 * Reads three forms of misspelling list into one shape, a typed word with the corrections that
 * count as right. The two readers of arrow lines share arrowCase and hold every case out, while
 * the reader of the JSON object gives each entry its half by hash. A file that cannot be used at
 * all ends in nullopt and `error`; a single entry of the wrong shape is passed over.
 */
#include "misspelling_cases.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

namespace lexivet::bench {

namespace {

std::string trimmed(std::string s) {
  // For a string of spaces alone the search gives npos and this erases everything; below, npos + 1
  // wraps to 0, which is harmless on the empty string.
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::vector<host::Text> meantWords(const std::string& corrections) {
  std::vector<host::Text> out;
  std::string::size_type at = 0;
  while (at <= corrections.size()) {
    // Without a further comma the piece runs to the end, and `at` then passes size() and ends the
    // loop. "class, name" gives "class" from 0 to 5, then "name" from 6 to 11. The empty piece
    // after a closing comma is dropped.
    const auto comma = std::min(corrections.find(',', at), corrections.size());
    const std::string one = trimmed(corrections.substr(at, comma - at));
    if (!one.empty()) out.push_back(host::text(one));
    at = comma + 1;
  }
  return out;
}

// "misspelling->correction, correction"; nullopt for a line of another shape or not UTF-8.
std::optional<MisspellingCase> arrowCase(const std::string& line, bool reasonAfterLastComma) {
  const auto arrow = line.find("->");
  if (arrow == std::string::npos || arrow == 0) return std::nullopt;
  std::string corrections = line.substr(arrow + 2);
  // "clas->class, name clash" is cut to "class". A lone correction without a comma stays, and so
  // does a list that ends with one.
  if (reasonAfterLastComma && !corrections.empty() && corrections.back() != ',' &&
      corrections.find(',') != std::string::npos) {
    corrections.erase(corrections.rfind(','));
  }
  const std::string misspelt = trimmed(line.substr(0, arrow));
  auto typed = host::fromUtf8(misspelt);
  // The corrections are tested here because meantWords has no way to report bad bytes.
  if (!typed || host::fromUtf8(corrections) == std::nullopt) return std::nullopt;
  return MisspellingCase{std::move(*typed), meantWords(corrections), Half::HeldOut};
}

}  // namespace

std::uint64_t stableHash(const std::string& utf8) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : utf8) {
    // Where char is signed, a byte such as 0xC3 would otherwise widen with its high bits set and
    // change the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

Half halfOf(const std::string& misspelt) {
  // Bit 32 of the hash decides: 0 is tuning, 1 is held out.
  return (stableHash(misspelt) >> 32) % 2 == 0 ? Half::Tuning : Half::HeldOut;
}

// An `n` of 0 or 1 takes every word, and testing that first also avoids a remainder by zero.
bool inSample(const host::Text& misspelt, unsigned n) {
  // Other bits than the halves' own, so that a sample is not one half.
  return n <= 1 || (stableHash(host::toUtf8(misspelt)) >> 40) % n == 0;
}

std::optional<std::vector<MisspellingCase>> readMisspellings(const std::filesystem::path& file,
                                                             std::string& error) {
  std::ifstream in(file);
  // With exceptions off, a missing file or broken JSON gives a discarded value, which the object
  // test below turns away as well.
  const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (!list.is_object()) {
    error = file.string() + ": not a JSON object of misspelling: correction";
    return std::nullopt;
  }
  std::vector<MisspellingCase> cases;
  for (const auto& [misspelt, corrections] : list.items()) {
    if (!corrections.is_string()) continue;
    cases.push_back(
        {host::text(misspelt), meantWords(corrections.get<std::string>()), halfOf(misspelt)});
  }
  return cases;
}

std::optional<std::vector<MisspellingCase>> readCodespellList(const std::filesystem::path& file,
                                                              std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::vector<MisspellingCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (auto c = arrowCase(line, true)) cases.push_back(std::move(*c));
  }
  return cases;
}

std::optional<std::vector<MisspellingCase>> readCspellList(const std::filesystem::path& file,
                                                           std::string& error) {
  std::ifstream in(file);
  const nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
  const auto definitions =
      description.is_object() ? description.find("dictionaryDefinitions") : description.end();
  // The order matters: `definitions` is dereferenced only once it is known not to be end().
  if (!description.is_object() || definitions == description.end() || !definitions->is_array()) {
    error = file.string() + ": not cspell's dictionary definitions";
    return std::nullopt;
  }
  std::vector<MisspellingCase> cases;
  for (const nlohmann::json& definition : *definitions) {
    for (const char* key : {"suggestWords", "flagWords"}) {
      // On a definition that is not an object find() gives end(), so it is passed over too.
      const auto words = definition.find(key);
      if (words == definition.end() || !words->is_array()) continue;
      for (const nlohmann::json& w : *words) {
        if (!w.is_string()) continue;
        if (auto c = arrowCase(w.get<std::string>(), false)) cases.push_back(std::move(*c));
      }
    }
  }
  return cases;
}

}  // namespace lexivet::bench
