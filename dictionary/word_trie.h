// A trie over sorted keys for the search of every key within a few edits of a typed word.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

class WordTrie {
 public:
  // `keys` sorted and distinct; a key's index there is what the search reports.
  explicit WordTrie(const std::vector<host::Text>& keys);

  // Every key within `maxEdits` insertions, deletions, substitutions or swaps of neighbours
  // (restricted Damerau-Levenshtein), with its distance; with `sameFirst`, only the keys that
  // begin with the typed word's first character, a far smaller search.
  void near(host::TextView typed, int maxEdits,
            const std::function<void(std::uint32_t key, int edits)>& found,
            bool sameFirst = false) const;

 private:
  static constexpr std::uint32_t kNoKey = UINT32_MAX;
  struct Node {
    char32_t ch = 0;
    std::uint32_t firstChild = 0;  // children are stored together, in character order
    std::uint32_t childCount = 0;
    std::uint32_t key = kNoKey;  // the key that ends here
  };
  struct Search;

  std::vector<Node> nodes_;  // the root first
};

}  // namespace lexivet::dictionary
