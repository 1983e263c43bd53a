// Suggestions on a small word list of the test's own: the kinds of slip people make, the case
// of the typed word, and `lexivet-cli suggest` over a checker directory and a custom word.
#include "dictionary/suggestions.h"

#include <gtest/gtest.h>

#include "checker_directory.h"
#include "dictionary/spelling_distance.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

const std::vector<std::string> kWords = {
    "the",     "then",      "ten",    "tea",        "tech",      "eh",          "receive",
    "relieve", "recipe",    "weird",  "wired",      "word",      "separate",    "desperate",
    "their",   "there",     "tier",   "friend",     "fiend",     "Paris",       "parish",
    "phone",   "fine",      "until",  "till",       "tomorrow",  "Tuesday",     "necessary",
    "address", "addresses", "adders", "definitely", "defiantly", "accommodate", "I",
    "a",       "an",        "and",    "ant",        "hello",     "cat",         "kat",
};

std::vector<host::Text> fixtureWords() {
  std::vector<host::Text> out;
  for (const std::string& w : kWords) out.push_back(host::text(w));
  return out;
}

std::string joined(const std::vector<host::Text>& words) {
  std::string out;
  for (const host::Text& w : words) out += (out.empty() ? "" : " ") + host::toUtf8(w);
  return out;
}

TEST(Suggester, PutsTheLikelySlipFirst) {
  const Suggester suggester(fixtureWords());
  struct Case {
    const char32_t* typed;
    const char* first;
  };
  const Case cases[] = {
      {U"teh", "the"},          // neighbours swapped
      {U"recieve", "receive"},  // swapped vowels
      {U"wierd", "weird"},
      {U"thier", "their"},
      {U"seperate", "separate"},  // a vowel for a vowel
      {U"untill", "until"},       // a letter doubled
      {U"adress", "address"},     // a doubled letter single
      {U"tommorow", "tomorrow"},  // both at once
      {U"freind", "friend"},
      {U"definately", "definitely"},
      {U"accomodate", "accommodate"},
      {U"hrllo", "hello"},  // a key next to the right one
      {U"paris", "Paris"},  // the listed spelling's capital
  };
  for (const Case& c : cases) {
    const auto got = suggester.suggest(c.typed);
    ASSERT_FALSE(got.empty()) << host::toUtf8(c.typed);
    EXPECT_EQ(host::toUtf8(got.front()), c.first)
        << host::toUtf8(c.typed) << " gave: " << joined(got);
  }
  // Two edits away but sounding alike: among the suggestions, if not first ("fine" is nearer).
  const auto fone = suggester.suggest(U"fone");
  EXPECT_NE(std::find(fone.begin(), fone.end(), U"phone"), fone.end()) << joined(fone);
}

TEST(Suggester, GivesAtMostTheAskedNumberOfDistinctWordsInTheTypedCase) {
  const Suggester suggester(fixtureWords());
  const auto five = suggester.suggest(U"tehn");
  EXPECT_EQ(five.size(), 5u) << joined(five);
  EXPECT_EQ(suggester.suggest(U"tehn", 2).size(), 2u);
  EXPECT_EQ(joined(suggester.suggest(U"Teh", 1)), "The");
  EXPECT_EQ(joined(suggester.suggest(U"TEH", 1)), "THE");
  // "cat" and "Cat" both come out as "Cat" for a capitalised word: once.
  const auto cats = suggester.suggest(U"Cta");
  EXPECT_EQ(std::count(cats.begin(), cats.end(), U"Cat"), 1) << joined(cats);
  // Nothing near: no suggestion at all.
  EXPECT_TRUE(suggester.suggest(U"xqzvbw").empty());
}

TEST(SpellingDistance, LikelySlipsCostLessThanAnyOtherEdit) {
  struct Case {
    const char32_t* typed;
    const char32_t* word;
  };
  // Each slip against an unrelated single edit of the same word.
  const Case slips[] = {{U"teh", U"the"},
                        {U"untill", U"until"},
                        {U"sepurate", U"separate"},
                        {U"hrllo", U"hello"},
                        {U"kat", U"cat"}};
  for (const Case& c : slips) {
    EXPECT_LT(slipDistance(c.typed, c.word), 1.0) << host::toUtf8(c.typed);
  }
  EXPECT_DOUBLE_EQ(slipDistance(U"word", U"word"), 0.0);
  EXPECT_DOUBLE_EQ(slipDistance(U"wxrd", U"word"), 1.0);  // x is no neighbour of o
  EXPECT_EQ(soundKey(U"phone"), soundKey(U"fone"));
  EXPECT_EQ(soundKey(U"cat"), soundKey(U"kat"));
}

TEST(SuggestCommand, SuggestsFromTheDictionarySetIncludingCustomWords) {
  testing::TempDir dir;
  testing::makeCheckerDirectory(dir.path() / "checker", kWords);
  const std::vector<std::string> where{"--checker", (dir.path() / "checker").string(), "--private",
                                       (dir.path() / "private").string()};
  auto args = [&](std::vector<std::string> front) {
    front.insert(front.end(), where.begin(), where.end());
    return front;
  };
  ASSERT_EQ(testing::runCli(args({"dict", "add", "Lexivet"}), dir.path()).exitCode, 0);
  const auto r =
      testing::runCli(args({"suggest", "--most", "2", "teh", "lexivat", "xqzvbw"}), dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "the tea\nLexivet\n\n");
}

}  // namespace
}  // namespace lexivet::dictionary
