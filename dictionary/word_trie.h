// A trie over sorted keys for the search of every key within a few edits of a typed word.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

class WordTrie {
 public:
  // Eight bytes and free of pointers, so that the nodes can be kept in a file and searched where
  // it is mapped. They lie in depth-first order, each followed by its subtree: a search goes
  // down into neighbouring memory, and passes over a subtree in one step.
  struct Node {
    std::uint32_t packed = 0;  // the character, whether a key ends here, the lengths below
    std::uint32_t next = 0;    // the node after this one's subtree

    static constexpr std::uint32_t kCharBits = 21;
    static constexpr std::uint32_t kLengthCap = 31;  // a length of 31 or more below
    [[nodiscard]] char32_t ch() const { return packed & ((1U << kCharBits) - 1); }
    [[nodiscard]] bool endsKey() const { return ((packed >> kCharBits) & 1U) != 0; }
    // The most and the fewest characters a key below this node adds to it (0 for this node's
    // own key), capped at kLengthCap: the most then stands for any number from there up.
    [[nodiscard]] std::uint32_t mostBelow() const { return (packed >> 22) & kLengthCap; }
    [[nodiscard]] std::uint32_t fewestBelow() const { return (packed >> 27) & kLengthCap; }
  };
  static_assert(sizeof(Node) == 8);

  // Which nodes end a key, a bit a node, with the keys ending before each word of 64 bits: the
  // keys are numbered in the order their nodes lie, which is the keys' own order.
  struct KeyEnds {
    std::vector<std::uint64_t> bits;
    std::vector<std::uint32_t> before;
  };
  struct Parts {
    std::vector<Node> nodes;
    KeyEnds ends;
  };

  // The trie over `keys`, sorted and distinct; a key's index there is what the search reports.
  [[nodiscard]] static Parts build(const std::vector<host::Text>& keys);
  // Searches `nodes` (the root first, as build made them) and their `endBits` and `endsBefore`,
  // which must outlive it.
  WordTrie(std::span<const Node> nodes, std::span<const std::uint64_t> endBits,
           std::span<const std::uint32_t> endsBefore)
      : nodes_(nodes), endBits_(endBits), endsBefore_(endsBefore) {}

  // Every key within `maxEdits` insertions, deletions, substitutions or swaps of neighbours
  // (restricted Damerau-Levenshtein), with its distance; with `sameFirst`, only the keys that
  // begin with the typed word's first character, a far smaller search.
  void near(host::TextView typed, int maxEdits,
            const std::function<void(std::uint32_t key, int edits)>& found,
            bool sameFirst = false) const;

 private:
  struct Search;
  // The index of the key that ends at node `at`.
  [[nodiscard]] std::uint32_t keyAt(std::uint32_t at) const {
    const std::uint32_t word = at / 64;
    if (word >= endBits_.size() || word >= endsBefore_.size()) return UINT32_MAX;
    const std::uint64_t below = (std::uint64_t{1} << (at % 64)) - 1;
    return endsBefore_[word] + static_cast<std::uint32_t>(std::popcount(endBits_[word] & below));
  }

  std::span<const Node> nodes_;  // the root first
  std::span<const std::uint64_t> endBits_;
  std::span<const std::uint32_t> endsBefore_;
};

}  // namespace lexivet::dictionary
