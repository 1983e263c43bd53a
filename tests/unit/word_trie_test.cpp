// The trie search finds exactly the keys within the edits allowed, at their distances, as the
// whole distance table gives them, whatever it passes over on the way.
#include "dictionary/word_trie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace lexivet::dictionary {
namespace {

// Restricted Damerau-Levenshtein distance over the whole table.
int distance(host::TextView a, host::TextView b) {
  // Cell t[i][j] holds the distance between the first i letters of a and the first j of b. The
  // extra row and column stand for the empty prefix, reached by i deletions or j insertions.
  std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) t[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) t[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      t[i][j] = std::min(
          {t[i - 1][j] + 1, t[i][j - 1] + 1, t[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two neighbouring letters swapped cost one edit: "teh" against "the" gives t[1][1] + 1 = 1,
      // where substitutions alone would give 2. A swapped pair is not edited again, so "ca" to
      // "abc" stays 3.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        t[i][j] = std::min(t[i][j], t[i - 2][j - 2] + 1);
      }
    }
  }
  return t[a.size()][b.size()];
}

TEST(WordTrie, FindsEveryKeyWithinTheEditsAtItsDistance) {
  // Keys of many lengths sharing prefixes, a key that is a prefix of others, letters beyond
  // ASCII and a key longer than the lengths a node records.
  std::vector<host::Text> keys = {U"a",
                                  U"ab",
                                  U"abandon",
                                  U"abandoned",
                                  U"abandonment",
                                  U"abc",
                                  U"acre",
                                  U"actress",
                                  U"bacon",
                                  U"café",
                                  U"cafés",
                                  U"receive",
                                  U"recieve",
                                  U"relieve",
                                  U"straße",
                                  U"strasse",
                                  U"the",
                                  U"teh",
                                  U"hte",
                                  U"abcdefghijklmnopqrstuvwxyzabcdefghij",
                                  U"abcdefghijklmnopqrstuvwxyzabcdefghijk"};
  // The search reports keys by number, and the expected numbers below are indices into this
  // vector, so it must be in its final order before the trie is built.
  std::sort(keys.begin(), keys.end());
  const WordTrie::Parts parts = WordTrie::build(keys);
  const WordTrie trie(parts.nodes, parts.ends.bits, parts.ends.before);
  // The empty word reaches "a" at 1, "ab" at 2 and the three-letter keys at 3. The last word is
  // one swap away from the 37-letter key.
  const std::vector<host::Text> typed = {
      U"",           U"a",           U"ba",
      U"abandonned", U"abadnon",     U"recieve",
      U"rceieve",    U"acress",      U"cafe",
      U"strase",     U"eht",         U"abcdefghijklmnopqrstuvwxyzabcdefghi",
      U"xyz",        U"abandonmnet", U"abcdefghijklmnopqrstuvwxyzbacdefghijk"};
  for (const host::Text& word : typed) {
    for (const int edits : {1, 2, 3}) {
      for (const bool sameFirst : {false, true}) {
        std::map<std::uint32_t, int> expected;
        for (std::uint32_t k = 0; k < keys.size(); ++k) {
          // Emptiness is tested first because front() on an empty text is undefined. With this
          // option the empty word therefore matches nothing, and "ba" no longer finds "ab"
          // although it is one swap away.
          if (sameFirst && (word.empty() || keys[k].empty() || keys[k].front() != word.front())) {
            continue;
          }
          const int d = distance(word, keys[k]);
          if (d <= edits) expected[k] = d;
        }
        std::map<std::uint32_t, int> got;
        std::vector<std::uint32_t> order;
        trie.near(
            word, edits,
            [&](std::uint32_t key, int d) {
              // The map would silently drop a key reported twice, so the result of emplace is
              // checked here.
              EXPECT_TRUE(got.emplace(key, d).second) << "found twice";
              order.push_back(key);
            },
            sameFirst);
        // Comparing whole maps catches missing keys, extra keys and wrong distances alike.
        EXPECT_EQ(got, expected) << host::toUtf8(word) << " within " << edits
                                 << (sameFirst ? ", same first" : "");
        // The map sorts its keys itself, so the order of the reports is kept in a separate vector.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "keys in their order";
      }
    }
  }
}

}  // namespace
}  // namespace lexivet::dictionary
