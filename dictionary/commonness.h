// How common a word is, as word lists graded by commonness give it: a level from 0 up, the
// lower the commoner (Debian's scowl lists run from 10, "always", to 95).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/result.h"
#include "host/text.h"

namespace lexivet::dictionary {

inline constexpr int kMostCommonLevel = 0;
inline constexpr int kRarestLevel = 100;

// Words are kept by a 56-bit hash of their UTF-8 alone, each packed with its level into one slot
// of an open-addressed table: small, and quick to build and to ask for a whole dictionary. Two
// words of a list sharing a hash (about one chance in 10^6 for 200,000 words) would share a
// level, which only ever reorders suggestions.
class Commonness {
 public:
  void add(host::TextView word, int level);
  void addUtf8(std::string_view word, int level);  // well-formed UTF-8
  // Makes the table of what was added, each word keeping its commonest level; lookups see only
  // what was added before the last seal.
  void seal();

  // The word's level; else, for a word with capitals, its lower case's; else nullopt.
  [[nodiscard]] std::optional<int> level(host::TextView word) const;

  [[nodiscard]] std::size_t size() const { return sealedCount_; }
  [[nodiscard]] bool empty() const { return sealedCount_ == 0; }

 private:
  [[nodiscard]] std::optional<int> exactLevel(host::TextView word) const;

  std::vector<std::uint64_t> added_;  // hash and level in one, as in slots_
  std::vector<std::uint64_t> slots_;  // 0 for a free slot; a power of two long
  std::size_t sealedCount_ = 0;
};

// Reads the lists in `directory` named NAME.LEVEL (LEVEL from 0 to 100; other files are not
// lists and are passed over), one word a line, UTF-8, stored in NFC. A line that is not UTF-8
// goes to `diagnostics` and is skipped. Refused when the directory cannot be read or holds no
// such list.
[[nodiscard]] host::Result<void> readCommonnessLists(const std::filesystem::path& directory,
                                                     Commonness& into, std::ostream& diagnostics);

}  // namespace lexivet::dictionary
