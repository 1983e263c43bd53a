// A set of words, each stored once in one growing buffer: telling a word already seen from a new
// one costs one cheap hash and, mostly, no allocation, where a set of strings allocates per word.
#pragma once

#include <cstdint>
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
  [[nodiscard]] host::TextView at(std::uint32_t index) const;
  void grow();

  std::vector<char32_t> letters_;       // every word, one after another
  std::vector<std::size_t> starts_{0};  // word i is letters_[starts_[i], starts_[i + 1])
  std::vector<Slot> slots_ = std::vector<Slot>(64);  // open addressing, linear probing
};

}  // namespace lexivet::dictionary
