#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "check/correction_commands.h"
#include "check/word_list.h"
#include "dictionary/word_rules.h"
#include "dictionary/word_set.h"

namespace lexivet::check {
namespace {

using Words = std::vector<host::Text>;

TEST(WordList, CutsAtTheDelimitersAndKeepsFirstOccurrences) {
  struct Case {
    std::u32string_view text;
    Words words;
  };
  const Case cases[] = {
      {U"Hello, world!", {U"Hello", U"world"}},
      {U"don't", {U"don't"}},
      {U"e-mail", {U"e", U"mail"}},
      {U"snake_case", {U"snake_case"}},
      {U"Why?", {U"Why"}},
      {U"R2D2", {U"R", U"D"}},
      {U"3rd", {U"rd"}},
      {U"C:\\path\\file.txt", {U"C", U"\\path\\file", U"txt"}},
      {U"café naïve", {U"café", U"naïve"}},
      {U"the cat, the hat\r\nthe end", {U"the", U"cat", U"hat", U"end"}},
      {U"Mark mark", {U"Mark", U"mark"}},
      {U"12 -- 34 ()", {}},
      // Control characters end words, as white space does, so none reaches a terminal in one.
      {U"hello\fworld", {U"hello", U"world"}},
      {U"a\u0001b\ac\bd\ve\x1B[31mf\x7Fg", {U"a", U"b", U"c", U"d", U"e", U"mf", U"g"}},
      {U"\f", {}},
      // A token of format characters alone shows nothing: no word. Inside a word they stay.
      {U"x \u2060 \uFEFF \u00AD \u2060\u00AD\uFEFF y", {U"x", U"y"}},
      {U"co\u00ADoperate \u2060word", {U"co\u00ADoperate", U"\u2060word"}},
      {U"x^y~z`w", {U"x^y~z`w"}},
      {U"a@b[c]d{e}f|g<h>i=j+k*l&m%n$o#p\"q",
       {U"a", U"b", U"c", U"d", U"e", U"f", U"g", U"h", U"i", U"j", U"k", U"l", U"m", U"n", U"o",
        U"p", U"q"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(distinctTokens(c.text), c.words) << host::toUtf8(c.text);
  }
}

// The set of words seen tells each word from every other however many it holds: words that are
// prefixes of one another, the empty word, characters beyond 16 bits, and enough words that its
// table grows many times over.
TEST(WordSet, HoldsEachWordOnceThroughItsGrowth) {
  dictionary::WordSet set;
  std::set<host::Text> reference;
  std::map<host::Text, std::uint32_t> entries;  // each word's entry when it came
  const host::Text letters = U"ab\u00E9\U0001F600z";
  for (int n = 0; n < 60000; ++n) {
    host::Text word;
    for (int k = n; k > 0; k /= 5) word.push_back(letters[std::size_t(k % 5)]);
    const bool isNew = reference.insert(word).second;
    std::uint32_t entry = 0;
    ASSERT_EQ(set.insert(word, entry), isNew) << n;
    if (isNew) entries.emplace(word, entry);
    ASSERT_FALSE(set.insert(word)) << n;
  }
  EXPECT_EQ(set.size(), reference.size());
  for (const host::Text& word : reference) EXPECT_FALSE(set.insert(word));
  // A word's entry is its own, and stays so however often the table grew after it came.
  std::set<std::uint32_t> distinct;
  for (const auto& [word, entry] : entries) {
    std::uint32_t now = 0;
    EXPECT_FALSE(set.insert(word, now));
    EXPECT_EQ(now, entry) << host::toUtf8(word);
    EXPECT_TRUE(distinct.insert(entry).second) << host::toUtf8(word);
  }
  EXPECT_TRUE(set.insert(U"never seen"));
  // Values beyond the characters are kept apart from them and from one another.
  EXPECT_TRUE(set.insert(host::Text(1, char32_t{0x00410000})));
  EXPECT_TRUE(set.insert(host::Text(1, char32_t{0x00010000})));
  EXPECT_FALSE(set.insert(host::Text(1, char32_t{0x00410000})));
  set.clear();
  EXPECT_EQ(set.size(), 0U);
  EXPECT_TRUE(set.insert(U""));
  EXPECT_TRUE(set.insert(U"a"));
  EXPECT_FALSE(set.insert(U""));
}

// The one rule that cuts text into words, for the word list, the highlighter, the commands and
// the batch tools.
TEST(WordRule, CutsWordsAsPeopleWriteThem) {
  struct Case {
    std::u32string_view text;
    Words words;
  };
  const Case cases[] = {
      {U"know?", {U"know"}},
      {U"\u00BFQu\u00E9? \u00A1Hola!", {U"Qu\u00E9", U"Hola"}},
      // Apostrophes inside words, quotation marks at their ends.
      {U"don't O'Brien rock'n'roll", {U"don't", U"O'Brien", U"rock'n'roll"}},
      {U"'About' students' 'tis", {U"About", U"students", U"tis"}},
      {U"it''s", {U"it", U"s"}},
      {U"'", {}},
      {U"''", {}},
      {U"don\u2019t \u2018Hi\u2019 \u02BCokina", {U"don\u2019t", U"Hi", U"okina"}},
      // Punctuation, white space, symbols and digits from 128 up end words.
      {U"\u201CHello\u201D", {U"Hello"}},
      {U"said\u2014it\u2019s", {U"said", U"it\u2019s"}},
      {U"hello\u00A0world thin\u2009space ideo\u3000graphic",
       {U"hello", U"world", U"thin", U"space", U"ideo", U"graphic"}},
      {U"line\u2028para\u2029end", {U"line", U"para", U"end"}},
      {U"wait\u2026what \u00ABoui\u00BB", {U"wait", U"what", U"oui"}},
      {U"\u20AC5 \u00A9Acme fun\U0001F600times", {U"Acme", U"fun", U"times"}},
      {U"a\u0663b", {U"a", U"b"}},
      // Format characters stay inside words: a soft hyphen, a zero-width non-joiner in Persian.
      {U"hy\u00ADphen", {U"hy\u00ADphen"}},
      {U"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
       {U"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"}},
      // But the zero-width space, which is there to let a line break between words.
      {U"zero\u200Bwidth", {U"zero", U"width"}},
      // Letters and combining marks belong to words, wherever they stand.
      {U"cafe\u0301", {U"cafe\u0301"}},
      {U" \u0301a", {U"\u0301a"}},
      {U"\U0001D49Clgebra", {U"\U0001D49Clgebra"}},
      {U"word", {U"word"}},
      // Words equal in NFC are one, spelt as at the first.
      {U"cafe\u0301 caf\u00E9", {U"cafe\u0301"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(distinctTokens(c.text), c.words) << host::toUtf8(c.text);
  }
}

TEST(WordRule, LooksWordsUpInNfcWithTheAsciiApostrophe) {
  EXPECT_EQ(dictionary::lookupForm(U"don\u2019t"), U"don't");
  EXPECT_EQ(dictionary::lookupForm(U"\u02BCokina"), U"'okina");
  EXPECT_EQ(dictionary::lookupForm(U"cafe\u0301"), U"caf\u00E9");
  EXPECT_EQ(dictionary::lookupForm(U"hy\u00ADphen"), U"hyphen");
}

TEST(WholeToken, IsFoundOnlyBetweenDelimitersOrEdges) {
  struct Case {
    std::u32string_view text, word;
    std::size_t from, at;
  };
  constexpr auto none = host::TextView::npos;
  const Case cases[] = {
      {U"impossible im", U"im", 0, 11},
      {U"im", U"im", 0, 0},
      {U"aim im", U"im", 0, 4},
      {U"imim", U"im", 0, none},
      {U"x.im\tim", U"im", 3, 5},
      {U"don't don", U"don", 0, 6},
      {U"q is q", U"q", 1, 5},
      // Never inside a word, never with its quotation marks.
      {U"'don' don", U"don", 0, 1},
      {U"don't don", U"don", 0, 6},
      {U"know? know", U"know", 0, 0},
      {U"cafe\u0301", U"caf\u00E9", 0, 0},
      {U"caf\u00E9", U"cafe\u0301", 0, 0},
  };
  for (const Case& c : cases) {
    const auto found = dictionary::findWord(c.text, c.word, c.from);
    EXPECT_EQ(found ? found->start : none, c.at) << host::toUtf8(c.text);
  }
  // The occurrence's own length, which another normal form changes.
  EXPECT_EQ(dictionary::findWord(U"x cafe\u0301", U"caf\u00E9")->length, 5u);
}

TEST(AnotherOccurrence, CountsAfterAnyDelimiterButNotInsideWordsOrItself) {
  struct Case {
    std::u32string_view remainder, word;
    bool follows;
  };
  const Case cases[] = {
      {U"s and your adress", U"adress", true},
      {U"s", U"adress", false},
      {U"s\nadress", U"adress", true},
      {U"s.adress", U"adress", true},
      {U"s adressed", U"adress", false},
      {U"q", U"q", false},  // the selected one-letter word itself
      {U"q q", U"q", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(anotherOccurrenceFollows(c.remainder, c.word), c.follows)
        << host::toUtf8(c.remainder);
  }
}

}  // namespace
}  // namespace lexivet::check
