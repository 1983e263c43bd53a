// A set of words, each stored once, in UTF-8, in one growing buffer: telling a word already seen
// from a new one costs one cheap hash and no allocation, where a set of strings allocates per
// word and holds four bytes a character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

class WordSet {
 public:
  // True when `word` was not in the set (it is then); the view need not outlive the call.
  bool insert(host::TextView word);
  // The same, setting `entry` to the word's number in the set, which stays its own until
  // `clear`: for a caller to keep marks of some words by, with no copy of them.
  bool insert(host::TextView word, std::uint32_t& entry);
  [[nodiscard]] std::size_t size() const { return count_; }
  void clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // 1 + where the word's entry starts in bytes_; 0: an empty slot
  };
  [[nodiscard]] std::string_view at(std::uint32_t entry) const;
  void grow();

  // Every word, one after another, each after its length in two bytes: a slot leads straight
  // to its word, with no table of starts to read on the way.
  std::string bytes_;
  std::vector<Slot> slots_ = std::vector<Slot>(64);  // open addressing, linear probing
  std::size_t count_ = 0;
  std::string probe_;  // the word being inserted, in UTF-8
};

}  // namespace lexivet::dictionary
