/*
 * Turns a JSON object of misspellings into scoring cases, each with its accepted corrections and
 * its half. The half depends on the key's bytes alone, so adding or removing entries never moves
 * another case across.
 */
#include "misspelling_cases.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

namespace lexivet::bench {

namespace {

std::vector<host::Text> meantWords(const std::string& corrections) {
  std::vector<host::Text> out;
  std::string::size_type at = 0;
  while (at <= corrections.size()) {
    // Without a further comma this is the string's end, so at becomes size + 1 and the loop ends:
    // "their, there" gives commas at 5 and 12.
    const auto comma = std::min(corrections.find(',', at), corrections.size());
    std::string one = corrections.substr(at, comma - at);
    one.erase(0, one.find_first_not_of(' '));
    one.erase(one.find_last_not_of(' ') + 1);
    if (!one.empty()) out.push_back(host::text(one));
    at = comma + 1;
  }
  return out;
}

}  // namespace

Half halfOf(const std::string& misspelt) {
  // FNV-1a, 64 bits: fixed by its definition, unlike std::hash.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : misspelt) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Bit 32 decides, not bit 0: multiplying by an odd number leaves bit 0 a mere parity of the
  // bytes' lowest bits.
  return (hash >> 32) % 2 == 0 ? Half::Tuning : Half::HeldOut;
}

std::optional<std::vector<MisspellingCase>> readMisspellings(const std::filesystem::path& file,
                                                             std::string& error) {
  std::ifstream in(file);
  // With exceptions off, an unreadable file or broken JSON gives a discarded value, which fails
  // the is_object test below.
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

}  // namespace lexivet::bench
