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
  [[nodiscard]] std::size_t size() const { return starts_.size() - 1; }
  void clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t word = 0;  // 1 + the word's index; 0: an empty slot
  };
  [[nodiscard]] std::string_view at(std::uint32_t index) const;
  void grow();

  std::string bytes_;                                // every word, one after another
  std::vector<std::size_t> starts_{0};               // word i is bytes_[starts_[i], starts_[i + 1])
  std::vector<Slot> slots_ = std::vector<Slot>(64);  // open addressing, linear probing
  std::string probe_;                                // the word being inserted, in UTF-8
};

}  // namespace lexivet::dictionary
