// The word automaton holds exactly its words and numbers them in their order, checked against
// the sorted list itself; a damaged one answers wrongly but never reads beyond its arcs.
#include "host/word_automaton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace lexivet::host {
namespace {

std::vector<Text> randomWords(std::mt19937& random, std::size_t count) {
  // Few letters, so that words share beginnings and endings; some beyond ASCII and the BMP.
  const Text letters = U"aeilnrst\u00e9\u0142\u017c\U0001F600";
  std::uniform_int_distribution<std::size_t> length(0, 9);
  std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
  std::set<Text> words;
  while (words.size() < count) {
    Text w;
    for (std::size_t n = length(random); n > 0; --n) w.push_back(letters[letter(random)]);
    words.insert(w);
  }
  return {words.begin(), words.end()};
}

TEST(WordAutomaton, HoldsItsWordsNumberedInTheirOrder) {
  std::mt19937 random(7);
  for (const auto lengths : {WordAutomaton::Lengths::Left, WordAutomaton::Lengths::Kept}) {
    for (const std::size_t count : {0, 1, 2, 50, 3000}) {
      SCOPED_TRACE(count);
      const std::vector<Text> words = randomWords(random, count);
      const WordAutomaton::Parts parts = WordAutomaton::build(words, lengths);
      const WordAutomaton automaton(parts);
      ASSERT_EQ(automaton.size(), words.size());
      Text back;
      std::string backUtf8;
      for (std::uint32_t i = 0; i < words.size(); ++i) {
        ASSERT_EQ(automaton.find(words[i]), i);
        ASSERT_EQ(automaton.find(toUtf8(words[i])), i);
        ASSERT_TRUE(automaton.wordAt(i, back));
        ASSERT_EQ(back, words[i]);
        ASSERT_TRUE(automaton.wordAt(i, backUtf8));
        ASSERT_EQ(backUtf8, toUtf8(words[i]));
      }
      EXPECT_FALSE(automaton.wordAt(static_cast<std::uint32_t>(words.size()), back));
      // Words one letter longer, shorter or other are found exactly when listed.
      for (const Text& w : words) {
        for (const Text& other : {w + U"a", w.substr(0, w.size() / 2), U"x" + w}) {
          const auto at = std::lower_bound(words.begin(), words.end(), other);
          const bool listed = at != words.end() && *at == other;
          EXPECT_EQ(automaton.find(other).has_value(), listed);
        }
      }
      // Sharing endings and packing the arcs is what makes it small: far fewer arcs than
      // letters, in fewer bytes than their fields' natural sizes.
      if (count == 3000) {
        std::size_t letters = 0;
        for (const Text& w : words) letters += w.size();
        EXPECT_LT(parts.shape.arcs, letters / 2);
        EXPECT_LT(parts.packed.size(), std::size_t{parts.shape.arcs} * 8);
      }
    }
  }
}

TEST(WordAutomaton, TakesWordsOnlyInIncreasingOrder) {
  WordAutomaton::Builder builder;
  EXPECT_TRUE(builder.add(U"beta"));
  EXPECT_FALSE(builder.add(U"beta"));
  EXPECT_FALSE(builder.add(U"alpha"));
  EXPECT_TRUE(builder.add(U"beta\u00e9"));
  EXPECT_TRUE(builder.add(U"gamma"));
  const WordAutomaton::Parts parts = builder.finish();
  const WordAutomaton automaton(parts);
  EXPECT_EQ(automaton.size(), 3u);
  EXPECT_EQ(automaton.find(U"gamma"), 2u);
  EXPECT_FALSE(automaton.find(U"alpha"));
  // Bytes that are no UTF-8 are no word.
  EXPECT_FALSE(automaton.find(std::string_view("beta\xc3", 5)));
}

TEST(WordAutomaton, ADamagedOneIsNeverReadBeyondItsArcs) {
  std::mt19937 random(11);
  const std::vector<Text> words = randomWords(random, 500);
  const WordAutomaton::Parts parts = WordAutomaton::build(words, WordAutomaton::Lengths::Kept);
  std::uniform_int_distribution<std::uint32_t> any;
  for (int round = 0; round < 200; ++round) {
    // Kept in a buffer of their own size, so that a read beyond them is one the sanitizer sees.
    std::vector<unsigned char> packed = parts.packed;
    for (int n = 0; n < 20; ++n)
      packed[any(random) % packed.size()] = static_cast<unsigned char>(any(random));
    WordAutomaton::Shape shape = parts.shape;
    if (round % 3 == 0) shape.root = any(random);
    if (round % 5 == 0) shape.rootArcs = any(random) % 100;
    if (round % 7 == 0) shape.targetBits = static_cast<std::uint8_t>(any(random) % 40);
    const WordAutomaton damaged(packed, parts.alphabet, shape);
    Text back;
    for (std::uint32_t i = 0; i < words.size(); i += 7) {
      static_cast<void>(damaged.find(words[i]));
      static_cast<void>(damaged.wordAt(i, back));
    }
  }
  // Arcs said to be more than the bytes hold are none.
  WordAutomaton::Shape tooMany = parts.shape;
  tooMany.arcs += 1000;
  EXPECT_EQ(WordAutomaton(parts.packed, parts.alphabet, tooMany).arcCount(), 0u);
}

}  // namespace
}  // namespace lexivet::host
