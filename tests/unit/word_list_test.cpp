#include <gtest/gtest.h>

#include "check/correction_commands.h"
#include "check/delimiters.h"
#include "check/word_list.h"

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
      {U"Why?", {U"Why?"}},
      {U"R2D2", {U"R", U"D"}},
      {U"3rd", {U"rd"}},
      {U"C:\\path\\file.txt", {U"C", U"\\path\\file", U"txt"}},
      {U"café naïve", {U"café", U"naïve"}},
      {U"the cat, the hat\r\nthe end", {U"the", U"cat", U"hat", U"end"}},
      {U"Mark mark", {U"Mark", U"mark"}},
      {U"12 -- 34 ()", {}},
      {U"a\fb", {U"a\fb"}},
      {U"\f", {}},  // white space outside the delimiters is blank on its own
      {U"x^y~z`w", {U"x^y~z`w"}},
      {U"a@b[c]d{e}f|g<h>i=j+k*l&m%n$o#p\"q",
       {U"a", U"b", U"c", U"d", U"e", U"f", U"g", U"h", U"i", U"j", U"k", U"l", U"m", U"n", U"o",
        U"p", U"q"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(distinctTokens(c.text), c.words) << host::toUtf8(c.text);
  }
}

TEST(WholeToken, IsFoundOnlyBetweenDelimitersOrEdges) {
  struct Case {
    std::u32string_view text, word;
    std::size_t from, at;
  };
  constexpr auto none = host::TextView::npos;
  const Case cases[] = {
      {U"impossible im", U"im", 0, 11}, {U"im", U"im", 0, 0},       {U"aim im", U"im", 0, 4},
      {U"imim", U"im", 0, none},        {U"x.im\tim", U"im", 3, 5}, {U"don't don", U"don", 0, 6},
      {U"q is q", U"q", 1, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findWholeToken(c.text, c.word, c.from), c.at) << host::toUtf8(c.text);
  }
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
