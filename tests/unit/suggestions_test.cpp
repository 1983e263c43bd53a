// Suggestions on a small word list of the test's own: the kinds of slip people make, the case
// of the typed word, how common the words are, slips of three edits, and `lexivet-cli suggest`
// over a checker directory, its commonness table and a custom word.
#include "dictionary/suggestions.h"

#include <gtest/gtest.h>

#include "checker_directory.h"
#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/spelling_distance.h"
#include "host/host_path.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;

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

// Words near "agin" and "wath", graded as Debian's scowl lists grade them.
const std::vector<std::string> kNearAgin = {"again", "agon", "ayin", "what", "watt", "wat"};
const std::vector<std::pair<std::string, int>> kNearAginLevels = {
    {"again", 10}, {"agon", 70}, {"ayin", 70}, {"what", 10}, {"watt", 35}, {"wat", 70}};

std::vector<host::Text> texts(const std::vector<std::string>& words) {
  std::vector<host::Text> out;
  for (const std::string& w : words) out.push_back(host::text(w));
  return out;
}

Commonness commonnessOf(const std::vector<std::pair<std::string, int>>& levels) {
  Commonness commonness;
  for (const auto& [word, level] : levels) commonness.add(host::text(word), level);
  commonness.seal();
  return commonness;
}

TEST(Suggester, PutsTheCommonerOfTwoNearWordsFirst) {
  const Suggester ungraded(texts(kNearAgin));
  const Suggester graded(texts(kNearAgin), commonnessOf(kNearAginLevels));
  struct Case {
    const char32_t* typed;
    const char* firstUngraded;  // the nearest by its letters alone
    const char* firstGraded;
  };
  const Case cases[] = {
      {U"agin", "agon", "again"},
      {U"wath", "watt", "what"},
      {U"ayin", "ayin", "ayin"},  // listed: the word itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joined(ungraded.suggest(c.typed, 1)), c.firstUngraded) << host::toUtf8(c.typed);
    EXPECT_EQ(joined(graded.suggest(c.typed, 1)), c.firstGraded) << host::toUtf8(c.typed);
  }
}

TEST(Suggester, KeepsAPlaceAmongTheFirstForAWordOneEditAway) {
  // "randy", one letter left out, is rarer than five words two edits away or more.
  const std::vector<std::pair<std::string, int>> levels = {
      {"ready", 10}, {"ride", 10}, {"radio", 10}, {"red", 10}, {"rid", 10}, {"road", 10}};
  std::vector<std::string> words = {"randy"};
  for (const auto& [word, level] : levels) words.push_back(word);
  const Suggester suggester(texts(words), commonnessOf(levels));
  const auto five = suggester.suggest(U"rady");
  EXPECT_EQ(five.size(), 5u);
  EXPECT_EQ(five.back(), U"randy") << joined(five);
  // One asked for is the best, whatever its distance.
  EXPECT_EQ(joined(suggester.suggest(U"rady", 1)), "ready");
}

TEST(Suggester, ACapitalTypedFirstAsksForTheCapitalisedWord) {
  const Suggester suggester(texts({"Mars", "mare"}));
  struct Case {
    const char32_t* typed;
    const char* first;
  };
  // x is a key beside s, so "Mars" is the nearer; a capital the typist did not ask for costs.
  const Case cases[] = {{U"marx", "mare"}, {U"Marx", "Mars"}, {U"MARX", "MARS"}};
  for (const Case& c : cases) {
    EXPECT_EQ(joined(suggester.suggest(c.typed, 1)), c.first) << host::toUtf8(c.typed);
  }
}

TEST(Suggester, SearchesAThirdEditWhenTwoBringTooLittle) {
  const Suggester suggester(texts({"develop", "algorithmic", "approximate", "suburban", "the"}));
  struct Case {
    const char32_t* typed;
    const char* suggested;
  };
  const Case cases[] = {
      {U"delevopp", "develop"},                              // two letters traded and one doubled
      {U"algohmic", "algorithmic"},                          // three letters left out
      {U"approproximate", "approximate"},                    // three put in
      {U"suburburban", "suburban"},       {U"xelevop", ""},  // a third edit keeps the first letter
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joined(suggester.suggest(c.typed)), c.suggested) << host::toUtf8(c.typed);
  }
}

TEST(Suggester, AWordLongerThanEveryListedOneIsNearOnlyWhenItsSlipsCostLittle) {
  const Suggester suggester(fixtureWords());  // the longest: "accommodate", 11 letters
  struct Case {
    host::Text typed;
    std::string suggested;
  };
  const Case cases[] = {
      {U"accommmmmmmmodate", "accommodate"},  // six letters more, each a doubling
      {U"accommodatexxxxxx", ""},
      {host::Text(20000, U'a'), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joined(suggester.suggest(c.typed, 1)), c.suggested) << c.typed.size();
  }
}

TEST(SpellingDistance, LikelySlipsCostLessThanAnyOtherEdit) {
  struct Case {
    const char32_t* typed;
    const char32_t* word;
  };
  // Each slip against an unrelated single edit of the same word; the last ones are two edits
  // or more of the plain distance.
  const Case slips[] = {{U"teh", U"the"},           {U"untill", U"until"},
                        {U"sepurate", U"separate"}, {U"hrllo", U"hello"},
                        {U"kat", U"cat"},           {U"dont", U"don't"},  // an apostrophe left out
                        {U"higer", U"higher"},                            // a consonant left out
                        {U"hekllo", U"hello"},     // a key beside its neighbour's struck too
                        {U"wich", U"which"},       // letters sounding alike
                        {U"munbers", U"numbers"},  // swapped over the letter between
                        {U"Ghandi", U"Gandhi"},    // a letter moved two places
                        {U"feromone", U"pheromone"}};
  for (const Case& c : slips) {
    EXPECT_LT(slipDistance(c.typed, c.word), 1.0) << host::toUtf8(c.typed);
  }
  EXPECT_DOUBLE_EQ(slipDistance(U"word", U"word"), 0.0);
  EXPECT_DOUBLE_EQ(slipDistance(U"wxrd", U"word"), 1.0);  // x is no neighbour of o
  // An apostrophe left out costs next to nothing, but for one that would make a plural of a
  // possessive.
  EXPECT_LT(slipDistance(U"dont", U"don't"), slipDistance(U"dont", U"dent"));
  EXPECT_GE(slipDistance(U"potatos", U"potato's"), slipDistance(U"potatos", U"potatoes"));
  EXPECT_EQ(soundKey(U"phone"), soundKey(U"fone"));
  EXPECT_EQ(soundKey(U"cat"), soundKey(U"kat"));
  EXPECT_EQ(soundKey(U"wich"), soundKey(U"which"));
  EXPECT_EQ(soundKey(U"ghost"), soundKey(U"gost"));
}

// Words run together, graded as scowl grades them: the letters' names at 40, "allot" at 35.
const std::vector<std::pair<std::string, int>> kRunTogetherLevels = {
    {"a", 10},    {"b", 40},      {"I", 10},       {"am", 10},     {"lot", 10},     {"allot", 35},
    {"each", 10}, {"other", 10},  {"even", 10},    {"though", 10}, {"gains", 10},   {"against", 10},
    {"hand", 10}, {"ledges", 50}, {"alleges", 35}, {"parent", 10}, {"apparent", 10}};

std::vector<std::string> wordsOf(const std::vector<std::pair<std::string, int>>& levels) {
  std::vector<std::string> out;
  for (const auto& [word, level] : levels) out.push_back(word);
  return out;
}

TEST(Suggester, OffersTwoCommonWordsRunTogetherAsBoth) {
  const Suggester suggester(texts(wordsOf(kRunTogetherLevels)), commonnessOf(kRunTogetherLevels));
  struct Case {
    const char32_t* typed;
    const char* suggested;
  };
  const Case cases[] = {
      {U"eachother", "each other"},
      {U"Eventhough", "Even though"},  // the typed word's case, on the first word
      {U"EACHOTHER", "EACH OTHER"},
      {U"iam", "I am, am"},                // the pronoun spelled as it is
      {U"alot", "allot, a lot"},           // two of the commonest words against a rarer one
      {U"aparent", "apparent, a parent"},  // a likely slip of a common word beats them
      {U"bhand", "hand"},                  // not a letter's name
      {U"aledges", "alleges, ledges"},     // nor a word rarer than the common ones
  };
  for (const Case& c : cases) {
    const auto got = suggester.suggest(c.typed, 2);
    std::string shown;
    for (const host::Text& w : got) shown += (shown.empty() ? "" : ", ") + host::toUtf8(w);
    EXPECT_EQ(shown, c.suggested) << host::toUtf8(c.typed);
  }
  // Without commonness, any two words of two letters or more.
  const Suggester ungraded(texts({"a", "hello", "world", "ahead"}));
  EXPECT_EQ(joined(ungraded.suggest(U"helloworld")), "hello world");
  const auto ahello = ungraded.suggest(U"ahello");
  EXPECT_EQ(std::find(ahello.begin(), ahello.end(), U"a hello"), ahello.end()) << joined(ahello);
}

TEST(Suggester, TakesContractionsAndThePronounIForWhatTheyAre) {
  const Suggester suggester(texts({"don't", "dent", "I'm", "in", "am", "I've", "ivy", "I", "a"}));
  struct Case {
    const char32_t* typed;
    const char* first;
  };
  const Case cases[] = {{U"dont", "don't"}, {U"Im", "I'm"}, {U"im", "I'm"}, {U"ive", "I've"}};
  for (const Case& c : cases) {
    EXPECT_EQ(joined(suggester.suggest(c.typed, 1)), c.first) << host::toUtf8(c.typed);
  }
}

TEST(Suggester, FindsAWordThatSoundsASoundAwayWhenNothingIsNear) {
  // Three edits and another first letter, but one sound apart: kwstnr against kstnr.
  const Suggester suggester(texts({"questionnaire", "question", "aquarium"}));
  EXPECT_EQ(joined(suggester.suggest(U"kwestionaire", 1)), "questionnaire");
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
  EXPECT_EQ(r.out, "the, tech\nLexivet\n\n");
}

TEST(SuggestCommand, RanksByTheCheckerDirectorysCommonnessWhenItHasOne) {
  testing::TempDir dir;
  const fs::path graded = dir.path() / "graded";
  const fs::path ungraded = dir.path() / "ungraded";
  testing::makeCheckerDirectory(graded, kNearAgin, kNearAginLevels);
  testing::makeCheckerDirectory(ungraded, kNearAgin);
  struct Case {
    fs::path checker;
    std::string out;
  };
  const Case cases[] = {{graded, "again\nwhat\n"}, {ungraded, "agon\nwatt\n"}};
  for (const Case& c : cases) {
    const auto r = testing::runCli({"suggest", "--most", "1", "--checker", c.checker.string(),
                                    "--private", (dir.path() / "private").string(), "agin", "wath"},
                                   dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.checker;
  }
}

TEST(SuggestCommand, ACommonnessTableWithoutLevelsIsAnError) {
  testing::TempDir dir;
  const fs::path checker = dir.path() / "checker";
  testing::makeCheckerDirectory(checker, kNearAgin);
  {
    host::TableEngine tables(checker, {});
    ASSERT_TRUE(tables.writeTable(host::hostPathOf(commonnessFile(checker)), {"Word"}, {{U"again"}},
                                  "Word", "create"));
  }
  const auto r = testing::runCli({"suggest", "--checker", checker.string(), "--private",
                                  (dir.path() / "private").string(), "agin"},
                                 dir.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("has no field Level"), std::string::npos) << r.err;
}

TEST(SuggestCommand, AWordLongerThanAnyTheCheckListsIsNeitherSuggestedNorNearOne) {
  testing::TempDir dir;
  const fs::path checker = dir.path() / "checker";
  const fs::path priv = dir.path() / "private";
  testing::makeCheckerDirectory(checker, kWords);
  {
    // ADD takes a flagged word as it is, however long; the check flags it all the same.
    host::TableEngine tables(priv, {});
    Dictionaries dictionaries(tables, host::hostPathOf(checker / ""));
    ASSERT_TRUE(dictionaries.open(MissingCustom::Create));
    ASSERT_TRUE(dictionaries.addFlaggedWord(U"supercalifragilisticexpialidocious"));
  }
  const auto r =
      testing::runCli({"suggest", "--checker", checker.string(), "--private", priv.string(),
                       "supercalifragilisticexpialidocius", std::string(20000, 'a')},
                      dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "\n\n");
}

}  // namespace
}  // namespace lexivet::dictionary
