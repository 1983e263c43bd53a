#include "dictionary/word_trie.h"

#include <algorithm>
#include <deque>

namespace lexivet::dictionary {

std::vector<WordTrie::Node> WordTrie::build(const std::vector<host::Text>& keys) {
  // Breadth first over ranges of keys sharing a prefix, so that each node's children can be
  // laid out next to each other as they are made.
  struct Range {
    std::uint32_t node;
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
  };
  std::vector<Node> nodes;
  nodes.push_back({});
  std::deque<Range> pending{{0, 0, keys.size(), 0}};
  while (!pending.empty()) {
    const Range r = pending.front();
    pending.pop_front();
    std::size_t i = r.begin;
    if (i < r.end && keys[i].size() == r.depth) nodes[r.node].key = static_cast<std::uint32_t>(i++);
    nodes[r.node].firstChild = static_cast<std::uint32_t>(nodes.size());
    while (i < r.end) {
      const char32_t c = keys[i][r.depth];
      std::size_t j = i;
      while (j < r.end && keys[j][r.depth] == c) ++j;
      const auto child = static_cast<std::uint32_t>(nodes.size());
      nodes.push_back({c, 0, 0, kNoKey});
      ++nodes[r.node].childCount;
      pending.push_back({child, i, j, r.depth + 1});
      i = j;
    }
  }
  return nodes;
}

struct WordTrie::Search {
  const WordTrie& trie;
  host::TextView typed;
  int maxEdits;
  const std::function<void(std::uint32_t, int)>& found;
  bool sameFirst;
  std::vector<int> rows;  // one row of the distance table per depth
  host::Text path;

  [[nodiscard]] int* row(std::size_t depth) { return rows.data() + depth * (typed.size() + 1); }

  void descend(const Node& node, std::size_t depth) {
    const std::size_t m = typed.size();
    // Nodes read from a damaged file point nowhere beyond the others.
    if (node.firstChild > trie.nodes_.size() ||
        node.childCount > trie.nodes_.size() - node.firstChild) {
      return;
    }
    for (std::uint32_t k = 0; k < node.childCount; ++k) {
      const Node& child = trie.nodes_[node.firstChild + k];
      const std::size_t d = depth + 1;
      const char32_t c = child.ch;
      if (d == 1 && sameFirst && c != typed.front()) continue;
      path.resize(d);
      path[d - 1] = c;
      int* above = row(d - 1);
      int* here = row(d);
      here[0] = static_cast<int>(d);
      int least = here[0];
      // Only the band of cells within maxEdits of the diagonal can hold maxEdits or less; the
      // cells either side of it, which the next row reads, hold more than that, and so the
      // keys found and their distances are those of the whole table.
      const int beyond = maxEdits + 1;
      const std::size_t band = static_cast<std::size_t>(maxEdits);
      const std::size_t lo = d > band ? d - band : 1;
      const std::size_t hi = std::min(m, d + band);
      if (lo > 1 && lo - 1 <= m) here[lo - 1] = beyond;
      for (std::size_t j = lo; j <= hi; ++j) {
        int v =
            std::min({above[j] + 1, here[j - 1] + 1, above[j - 1] + (typed[j - 1] == c ? 0 : 1)});
        if (d > 1 && j > 1 && typed[j - 1] == path[d - 2] && typed[j - 2] == c) {
          v = std::min(v, row(d - 2)[j - 2] + 1);
        }
        here[j] = v;
        least = std::min(least, v);
      }
      if (hi + 1 <= m) here[hi + 1] = beyond;
      const int atEnd = m == 0 ? here[0] : (m >= lo && m <= hi ? here[m] : beyond);
      if (child.key != kNoKey && atEnd <= maxEdits) found(child.key, atEnd);
      if (least <= maxEdits && d < m + static_cast<std::size_t>(maxEdits)) descend(child, d);
    }
  }
};

void WordTrie::near(host::TextView typed, int maxEdits,
                    const std::function<void(std::uint32_t, int)>& found, bool sameFirst) const {
  if ((sameFirst && typed.empty()) || nodes_.empty()) return;
  Search search{*this, typed, maxEdits, found, sameFirst, {}, {}};
  const std::size_t depths = typed.size() + static_cast<std::size_t>(maxEdits) + 1;
  search.rows.assign(depths * (typed.size() + 1), 0);
  for (std::size_t j = 0; j <= typed.size(); ++j) search.row(0)[j] = static_cast<int>(j);
  if (nodes_.front().key != kNoKey && static_cast<int>(typed.size()) <= maxEdits) {
    found(nodes_.front().key, static_cast<int>(typed.size()));
  }
  search.descend(nodes_.front(), 0);
}

}  // namespace lexivet::dictionary
