// The search finds exactly the words within the edits allowed, at their distances, as the whole
// distance table gives them, whatever it passes over on the way.
#include "dictionary/near_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace lexivet::dictionary {
namespace {

// Restricted Damerau-Levenshtein distance over the whole table.
int distance(host::TextView a, host::TextView b) {
  std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) t[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) t[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      t[i][j] = std::min(
          {t[i - 1][j] + 1, t[i][j - 1] + 1, t[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        t[i][j] = std::min(t[i][j], t[i - 2][j - 2] + 1);
      }
    }
  }
  return t[a.size()][b.size()];
}

// Every word of `keys` near each of `typed`, against the distance over the whole table.
void expectTheWholeTablesAnswers(std::vector<host::Text> keys,
                                 const std::vector<host::Text>& typed) {
  std::sort(keys.begin(), keys.end());
  const host::WordAutomaton::Parts parts =
      host::WordAutomaton::build(keys, host::WordAutomaton::Lengths::Kept);
  const host::WordAutomaton automaton(parts);
  for (const host::Text& word : typed) {
    for (const int edits : {1, 2, 3}) {
      for (const bool sameFirst : {false, true}) {
        std::map<std::uint32_t, int> expected;
        for (std::uint32_t k = 0; k < keys.size(); ++k) {
          if (sameFirst && (word.empty() || keys[k].empty() || keys[k].front() != word.front())) {
            continue;
          }
          const int d = distance(word, keys[k]);
          if (d <= edits) expected[k] = d;
        }
        std::map<std::uint32_t, int> got;
        std::vector<std::uint32_t> order;
        nearWords(
            automaton, word, edits,
            [&](std::uint32_t key, int d, host::TextView found) {
              EXPECT_TRUE(got.emplace(key, d).second) << "found twice";
              EXPECT_EQ(found, keys[key]);
              order.push_back(key);
            },
            sameFirst);
        EXPECT_EQ(got, expected) << host::toUtf8(word) << " within " << edits
                                 << (sameFirst ? ", same first" : "");
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "keys in their order";
      }
    }
  }
}

TEST(NearWords, FindsEveryKeyWithinTheEditsAtItsDistance) {
  // Keys of many lengths sharing prefixes, a key that is a prefix of others, letters beyond
  // ASCII, keys sharing their endings and a key longer than the lengths an arc records.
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
                                  U"talked",
                                  U"talking",
                                  U"walked",
                                  U"walking",
                                  U"stalked",
                                  U"abcdefghijklmnopqrstuvwxyzabcdefghij",
                                  U"abcdefghijklmnopqrstuvwxyzabcdefghijk"};
  expectTheWholeTablesAnswers(
      keys, {U"", U"a", U"ba", U"abandonned", U"abadnon", U"recieve", U"rceieve", U"acress",
             U"cafe", U"strase", U"eht", U"abcdefghijklmnopqrstuvwxyzabcdefghi", U"xyz",
             U"abandonmnet", U"abcdefghijklmnopqrstuvwxyzbacdefghijk", U"wlaked", U"stalkng"});
}

// Many words over few letters share their beginnings and endings: every path is searched.
TEST(NearWords, FindsWhatTheWholeTableFindsAmongWordsOfFewLetters) {
  std::mt19937 random(3);
  std::uniform_int_distribution<std::size_t> length(1, 8);
  std::uniform_int_distribution<int> letter(0, 3);
  const auto word = [&] {
    host::Text w;
    for (std::size_t n = length(random); n > 0; --n) w.push_back(U"abcé"[letter(random)]);
    return w;
  };
  std::set<host::Text> keys;
  while (keys.size() < 400) keys.insert(word());
  std::vector<host::Text> typed;
  for (int i = 0; i < 40; ++i) typed.push_back(word());
  expectTheWholeTablesAnswers({keys.begin(), keys.end()}, typed);
}

}  // namespace
}  // namespace lexivet::dictionary
