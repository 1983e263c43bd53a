// A trie over sorted keys for the search of every key within a few edits of a typed word.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

class WordTrie {
 public:
  static constexpr std::uint32_t kNoKey = UINT32_MAX;
  // Fixed in size and free of pointers, so that the nodes can be kept in a file and searched
  // where it is mapped.
  struct Node {
    char32_t ch = 0;
    std::uint32_t firstChild = 0;  // children are stored together, in character order
    std::uint32_t childCount = 0;
    std::uint32_t key = kNoKey;  // the key that ends here
  };
  static_assert(sizeof(Node) == 16);

  // The nodes of the trie over `keys`, sorted and distinct; a key's index there is what the
  // search reports.
  [[nodiscard]] static std::vector<Node> build(const std::vector<host::Text>& keys);
  // Searches `nodes` (the root first, as build made them), which must outlive it.
  explicit WordTrie(std::span<const Node> nodes) : nodes_(nodes) {}

  // Every key within `maxEdits` insertions, deletions, substitutions or swaps of neighbours
  // (restricted Damerau-Levenshtein), with its distance; with `sameFirst`, only the keys that
  // begin with the typed word's first character, a far smaller search.
  void near(host::TextView typed, int maxEdits,
            const std::function<void(std::uint32_t key, int edits)>& found,
            bool sameFirst = false) const;

 private:
  struct Search;

  std::span<const Node> nodes_;  // the root first
};

}  // namespace lexivet::dictionary
