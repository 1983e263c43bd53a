/*
 * Reads word lists whose file extension is a level and answers how common a word is. Words are not
 * kept: each becomes one 64-bit entry, a hash above a low byte that holds the level, so two words
 * with equal hashes share a level. Adding only gathers entries; sealing builds the open-addressing
 * table that lookups read, so a word added later is not found until the next seal.
 */
#include "dictionary/commonness.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <vector>

#include "dictionary/word_list_lines.h"

namespace lexivet::dictionary {

namespace {

// LEVEL of a file named NAME.LEVEL; nullopt for any other name.
std::optional<int> levelOfList(const std::filesystem::path& file) {
  const std::string suffix = file.extension().string();
  if (suffix.size() < 2 || file.stem().empty()) return std::nullopt;
  int level = -1;
  const char* end = suffix.data() + suffix.size();
  const auto [at, ec] = std::from_chars(suffix.data() + 1, end, level);
  // A suffix such as ".7x" parses as 7 but stops before the end, so it is refused.
  if (ec != std::errc() || at != end || level < kMostCommonLevel || level > kRarestLevel) {
    return std::nullopt;
  }
  return level;
}

// A level has to fit in these eight bits, or it would spill into the hash.
constexpr std::uint64_t kLevelBits = 0xFF;

// FNV-1a over the UTF-8 bytes, its low byte left for the level; never 0, which marks a free
// slot. A text hashes as its UTF-8 does, without the copy.
class Hash {
 public:
  void byte(std::uint64_t b) {
    hash_ ^= b;
    hash_ *= 1099511628211ull;
  }
  // Must give the same bytes as real UTF-8, or words added by `addUtf8` would not be found: é
  // (0xE9) gives 0xC3, 0xA9.
  void codePoint(char32_t c) {
    if (c < 0x80) {
      byte(c);
    } else if (c < 0x800) {
      byte(0xC0 | (c >> 6));
      byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      byte(0xE0 | (c >> 12));
      byte(0x80 | ((c >> 6) & 0x3F));
      byte(0x80 | (c & 0x3F));
    } else {
      byte(0xF0 | (c >> 18));
      byte(0x80 | ((c >> 12) & 0x3F));
      byte(0x80 | ((c >> 6) & 0x3F));
      byte(0x80 | (c & 0x3F));
    }
  }
  [[nodiscard]] std::uint64_t value() const {
    const std::uint64_t h = hash_ & ~kLevelBits;
    return h == 0 ? kLevelBits + 1 : h;
  }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t hashOf(host::TextView word) {
  Hash hash;
  for (const char32_t c : word) hash.codePoint(c);
  return hash.value();
}

std::uint64_t hashOfUtf8(std::string_view word) {
  Hash hash;
  // Where char is signed, a byte from 0x80 up would otherwise widen with its high bits set and
  // change the hash.
  for (const char c : word) hash.byte(static_cast<unsigned char>(c));
  return hash.value();
}

std::uint64_t entry(std::uint64_t hash, int level) {
  return hash | static_cast<std::uint64_t>(std::clamp(level, kMostCommonLevel, kRarestLevel));
}

}  // namespace

void Commonness::add(host::TextView word, int level) {
  added_.push_back(entry(hashOf(word), level));
}

void Commonness::addUtf8(std::string_view word, int level) {
  added_.push_back(entry(hashOfUtf8(word), level));
}

void Commonness::seal() {
  // A power of two, so that `mask` can wrap the index, and at least twice the entries, so that a
  // probe always meets a free slot: 20 entries give 64 slots.
  std::size_t capacity = 16;
  while (capacity < 2 * added_.size()) capacity *= 2;
  slots_.assign(capacity, 0);
  sealedCount_ = 0;
  const std::size_t mask = capacity - 1;
  for (const std::uint64_t entry : added_) {
    const std::uint64_t hash = entry & ~kLevelBits;
    // The low byte of `hash` is zero, so without the shift the words would crowd onto every 256th
    // slot.
    for (std::size_t i = (hash >> 8) & mask;; i = (i + 1) & mask) {
      std::uint64_t& slot = slots_[i];
      if (slot == 0) {
        slot = entry;
        ++sealedCount_;
        break;
      }
      if ((slot & ~kLevelBits) == hash) {
        // The hash bits are equal, so comparing whole entries compares the levels.
        slot = std::min(slot, entry);  // the same hash: the lower level wins
        break;
      }
    }
  }
}

// Needs a sealed table: with no slots the mask would be meaningless.
std::optional<int> Commonness::exactLevel(host::TextView word) const {
  const std::uint64_t hash = hashOf(word);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = (hash >> 8) & mask; slots_[i] != 0; i = (i + 1) & mask) {
    if ((slots_[i] & ~kLevelBits) == hash) return static_cast<int>(slots_[i] & kLevelBits);
  }
  return std::nullopt;
}

std::optional<int> Commonness::level(host::TextView word) const {
  if (empty()) return std::nullopt;
  if (const auto exact = exactLevel(word)) return exact;
  // "House" at a sentence start finds "house", but "paris" does not find a listed "Paris".
  const host::Text lowered = host::lower(word);
  return lowered == word ? std::nullopt : exactLevel(lowered);
}

host::Result<void> readCommonnessLists(const std::filesystem::path& directory, Commonness& into,
                                       std::ostream& diagnostics) {
  std::vector<std::pair<std::filesystem::path, int>> lists;
  std::error_code ec;
  // If the directory cannot be opened the loop has no entries, and `ec` is reported after it.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    std::error_code unreadable;  // an entry that cannot be looked at is no list
    if (!entry.is_regular_file(unreadable)) continue;
    if (const auto level = levelOfList(entry.path())) lists.emplace_back(entry.path(), *level);
  }
  if (ec) return host::refused("cannot read " + directory.string() + ": " + ec.message());
  if (lists.empty()) {
    return host::refused(directory.string() + " holds no word list named NAME.LEVEL");
  }
  // In name order, so that the diagnostics come out the same each time.
  std::sort(lists.begin(), lists.end());
  for (const auto& [list, level] : lists) {
    std::ifstream in(list, std::ios::binary);
    // Words from earlier lists stay added but unsealed, so lookups still use the previous table.
    if (!in) return host::refused("cannot read " + list.string());
    // A plain copy, because C++17 lambdas cannot capture a structured binding.
    const int at = level;
    WordLineCounts counts;
    forEachWordLine(in, list, diagnostics, counts, [&](host::Text word) { into.add(word, at); });
  }
  into.seal();
  return {};
}

}  // namespace lexivet::dictionary
