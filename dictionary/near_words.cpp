#include "dictionary/near_words.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lexivet::dictionary {

namespace {

// Up to this many edits a search passes over children that cannot keep within them.
constexpr std::size_t kMostFilteredEdits = 3;

using Arc = host::WordAutomaton::Arc;

struct Search {
  const host::WordAutomaton& words;
  host::TextView typed;
  int maxEdits;
  const NearWordFound& found;
  bool sameFirst;
  std::vector<int> rows;  // one row of the distance table per depth
  // The first and last column of each row whose cell holds maxEdits or less; first > last when
  // none does.
  std::vector<std::size_t> firstColumn, lastColumn;
  host::Text path;  // the labels down to the arc looked at

  [[nodiscard]] int* row(std::size_t depth) { return rows.data() + depth * (typed.size() + 1); }

  // Only the cells that can hold maxEdits or less are computed: those of the band within
  // maxEdits of the diagonal, from the first column of the row above that holds so little to
  // one past its last, and on to the right for as long as the cells keep within maxEdits. A
  // cell beside them that the next row reads is marked as beyond maxEdits. Every cell of
  // maxEdits or less then holds its distance, and every other one more than maxEdits, so the
  // keys found and their distances are those of the whole table. The arcs are those of
  // `state`, whose first word is numbered `number` (the one ending there when `ends`), reached
  // by `parentChar` at `depth`.
  void descend(std::uint32_t state, bool ends, std::uint32_t number, std::size_t depth,
               char32_t parentChar) {
    const std::size_t m = typed.size();
    const std::size_t d = depth + 1;
    const std::uint32_t first = number + (ends ? 1 : 0);
    const int* above = row(d - 1);
    int* here = row(d);
    const int* twoAbove = d > 1 ? row(d - 2) : nullptr;
    const std::size_t twoFirst = d > 1 ? firstColumn[d - 2] : 1;
    const std::size_t twoLast = d > 1 ? lastColumn[d - 2] : 0;
    const int beyond = maxEdits + 1;
    const std::size_t band = static_cast<std::size_t>(maxEdits);
    const std::size_t lo = std::max<std::size_t>({d > band ? d - band : 1, firstColumn[d - 1], 1});
    const std::size_t hi = std::min(m, d + band);
    const std::size_t hiAbove = std::min(hi, lastColumn[d - 1] + 1);
    const int edge = static_cast<int>(d);  // the cell of column 0
    // When no cell of the row above holds less than maxEdits, a cell here keeps within it only
    // by matching the character after such a cell, or by a swap: every other child's row is all
    // beyond, and the child is passed over without it.
    std::array<char32_t, 2 * (2 * kMostFilteredEdits + 1)> allowed{};
    std::size_t allowedCount = 0;
    bool filtered = band <= kMostFilteredEdits;
    for (std::size_t k = firstColumn[d - 1]; filtered && k <= lastColumn[d - 1]; ++k) {
      filtered = above[k] >= maxEdits;
    }
    if (filtered) {
      for (std::size_t k = firstColumn[d - 1]; k <= lastColumn[d - 1] && k < m; ++k) {
        if (above[k] == maxEdits) allowed[allowedCount++] = typed[k];
      }
      for (std::size_t j = std::max<std::size_t>(lo, 2); j <= hiAbove; ++j) {
        if (typed[j - 1] == parentChar && j - 2 >= twoFirst && j - 2 <= twoLast &&
            twoAbove[j - 2] < maxEdits) {
          allowed[allowedCount++] = typed[j - 2];
        }
      }
    }
    // The children lie in the order of their characters: past the last one that may be
    // followed, the rest are not looked at.
    char32_t lastWanted = U'\U0010FFFF';
    if (filtered) {
      if (allowedCount == 0) return;
      lastWanted = *std::max_element(allowed.begin(), allowed.begin() + allowedCount);
    }
    const bool onlyFirst = d == 1 && sameFirst;
    if (onlyFirst) lastWanted = std::min(lastWanted, typed.front());
    // A damaged file's arcs are read no further than they go, and its cycles no deeper than
    // the typed word allows.
    for (std::uint32_t at = state; at < words.arcCount(); ++at) {
      const Arc child = words.arc(at);
      const bool lastArc = child.last;
      const char32_t c = child.label;
      if (c > lastWanted) return;
      if ((onlyFirst && c != typed.front()) ||
          (filtered && std::find(allowed.begin(), allowed.begin() + allowedCount, c) ==
                           allowed.begin() + allowedCount)) {
        if (lastArc) return;
        continue;
      }
      const std::uint32_t childNumber = first + child.before;
      path[d - 1] = c;
      here[0] = edge;
      std::size_t firstHere = edge <= maxEdits ? 0 : SIZE_MAX;
      std::size_t lastHere = 0;
      bool any = edge <= maxEdits;
      if (lo > 1 && lo - 1 <= m) here[lo - 1] = beyond;
      std::size_t j = lo;
      for (; j <= hiAbove; ++j) {
        int v = std::min(std::min(above[j], here[j - 1]) + 1,
                         above[j - 1] + (typed[j - 1] == c ? 0 : 1));
        if (typed[j - 1] == parentChar && j > 1 && typed[j - 2] == c && j - 2 >= twoFirst &&
            j - 2 <= twoLast) {
          v = std::min(v, twoAbove[j - 2] + 1);
        }
        here[j] = v;
        if (v <= maxEdits) {
          if (!any) firstHere = j;
          lastHere = j;
          any = true;
        }
      }
      // Beyond the row above's reach only an insertion can keep a cell within maxEdits.
      for (; j <= hi && here[j - 1] < maxEdits; ++j) {
        here[j] = here[j - 1] + 1;
        if (!any) firstHere = j;
        lastHere = j;
        any = true;
      }
      if (j <= m) here[j] = beyond;
      const int atEnd =
          m == 0 ? here[0] : (any && m >= firstHere && m <= lastHere ? here[m] : beyond);
      if (child.targetEnds && atEnd <= maxEdits) found(childNumber, atEnd, {path.data(), d});
      // A key below adds `fewest` to `most` characters, and the cells it goes through from
      // column j on cost at least the difference between that and the m - j left to match:
      // a subtree none of whose keys can come within maxEdits is passed over.
      const auto most = static_cast<std::size_t>(child.mostBelow);
      if (any && most > 0 && d < m + band) {
        const auto fewest =
            static_cast<std::ptrdiff_t>(std::max<std::uint32_t>(1, child.fewestBelow));
        // A length of kLengthCap or more below stands for any.
        const auto longest = most >= host::WordAutomaton::kLengthCap
                                 ? PTRDIFF_MAX / 2
                                 : static_cast<std::ptrdiff_t>(most);
        bool reachable = false;
        for (std::size_t k = firstHere; k <= lastHere && !reachable; ++k) {
          const auto left = static_cast<std::ptrdiff_t>(m - k);
          const std::ptrdiff_t cost = here[k] + std::max<std::ptrdiff_t>(fewest - left, 0) +
                                      std::max<std::ptrdiff_t>(left - longest, 0);
          reachable = cost <= maxEdits;
        }
        if (reachable) {
          firstColumn[d] = firstHere;
          lastColumn[d] = lastHere;
          descend(child.target, child.targetEnds, childNumber, d, c);
        }
      }
      if (lastArc) return;
    }
  }
};

}  // namespace

void nearWords(const host::WordAutomaton& words, host::TextView typed, int maxEdits,
               const NearWordFound& found, bool sameFirst) {
  if (sameFirst && typed.empty()) return;
  const host::WordAutomaton::Shape& shape = words.shape();
  Search search{words, typed, maxEdits, found, sameFirst, {}, {}, {}, {}};
  const std::size_t depths = typed.size() + static_cast<std::size_t>(maxEdits) + 1;
  search.path.assign(depths, 0);
  search.rows.assign(depths * (typed.size() + 1), 0);
  search.firstColumn.assign(depths, 0);
  search.lastColumn.assign(depths, std::min(typed.size(), static_cast<std::size_t>(maxEdits)));
  for (std::size_t j = 0; j <= typed.size(); ++j) search.row(0)[j] = static_cast<int>(j);
  if (shape.rootEnds && static_cast<int>(typed.size()) <= maxEdits) {
    found(0, static_cast<int>(typed.size()), {});
  }
  search.descend(shape.root, shape.rootEnds, 0, 0, 0);
}

}  // namespace lexivet::dictionary
