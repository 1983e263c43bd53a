// A set of words, each stored once, in UTF-8, in one growing buffer: telling a word already seen
// from a new one costs one cheap hash and no allocation, where a set of strings allocates per
// word and holds four bytes a character.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/byte_hash.h"
#include "host/text.h"

namespace lexivet::dictionary {

class WordSet {
 public:
  // True when `word` was not in the set (it is then); the view need not outlive the call.
  bool insert(host::TextView word);
  // The same, setting `entry` to the word's number in the set, which stays its own until
  // `clear`: for a caller to keep marks of some words by, with no copy of them.
  bool insert(host::TextView word, std::uint32_t& entry);
  // The same for a word given in UTF-8 (well formed), as the set keeps it: no conversion at all,
  // and a word seen before, as nearly every word of a text is, found without a call.
  [[gnu::always_inline]] bool insertUtf8(std::string_view word, std::uint32_t& entry) {
    const auto hash = static_cast<std::uint32_t>(host::hashBytes(word.data(), word.size()));
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (; slots_[i].entry != 0; i = (i + 1) & mask) {
      if (slots_[i].hash == hash && holds(slots_[i].entry, word)) {
        entry = slots_[i].entry;
        return false;
      }
    }
    entry = add(word, hash, i);
    return true;
  }
  [[nodiscard]] std::size_t size() const { return count_; }
  void clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // 1 + where the word's entry starts in bytes_; 0: an empty slot
  };
  // The two bytes of a length that does not fit them: four bytes after them hold it.
  static constexpr std::uint16_t kLongWord = 0xFFFF;

  [[nodiscard]] std::string_view at(std::uint32_t entry) const;
  [[nodiscard]] bool holds(std::uint32_t entry, std::string_view word) const {
    const char* start = bytes_.data() + entry - 1;
    std::uint16_t length = 0;
    std::memcpy(&length, start, sizeof length);
    if (length == kLongWord) return at(entry) == word;
    return length == word.size() && sameBytes(start + sizeof length, word.data(), length);
  }
  // Short runs compared a word at a time, overlapping, as the hash reads them.
  static bool sameBytes(const char* a, const char* b, std::size_t size) {
    const auto load = [](const char* p, auto word) {
      std::memcpy(&word, p, sizeof word);
      return word;
    };
    if (size >= 8) {
      for (; size > 8; size -= 8, a += 8, b += 8) {
        if (load(a, std::uint64_t{}) != load(b, std::uint64_t{})) return false;
      }
      return load(a + size - 8, std::uint64_t{}) == load(b + size - 8, std::uint64_t{});
    }
    if (size >= 4) {
      return load(a, std::uint32_t{}) == load(b, std::uint32_t{}) &&
             load(a + size - 4, std::uint32_t{}) == load(b + size - 4, std::uint32_t{});
    }
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  // Puts a new word into the empty slot `slot`; its entry.
  std::uint32_t add(std::string_view word, std::uint32_t hash, std::size_t slot);
  void grow();

  // Every word, one after another, each after its length in two bytes: a slot leads straight
  // to its word, with no table of starts to read on the way.
  std::string bytes_;
  std::vector<Slot> slots_ = std::vector<Slot>(64);  // open addressing, linear probing
  std::size_t count_ = 0;
  std::string probe_;  // the word being inserted, in UTF-8
};

}  // namespace lexivet::dictionary
