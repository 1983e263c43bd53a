// Languages made of Hunspell dictionaries: the forms that the affix rules make of each stem, those
// that the dictionary accepts alone kept for the tables (asked through nuspell), and the rules
// beside the tables of a language that joins words, which the lookup asks for its compounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_build.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/hunspell_affixes.h"
#include "dictionary/hunspell_source.h"
#include "host/host_path.h"
#include "host/table_engine.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;

std::set<std::string> formsOf(const std::string& aff, const std::string& dic) {
  HunspellAffixes affixes;
  affixes.readAffixFile(aff);
  affixes.readDictionaryFile(dic);
  std::set<std::string> forms;
  affixes.forEachForm([&](const host::Text& form, int, bool) { forms.insert(host::toUtf8(form)); });
  return forms;
}

TEST(HunspellAffixes, MakesTheFormsOfEachRuleThatFitsAStem) {
  struct Case {
    const char* what;
    std::string aff;
    std::string dic;
    std::set<std::string> forms;
  };
  const Case cases[] = {
      {"a suffix's strip and condition",
       "SFX A Y 2\nSFX A y ies [^aeiou]y\nSFX A 0 s [aeiou]y\n",
       "2\nfly/A\nday/A\n",
       {"fly", "flies", "day", "days"}},
      {"a prefix crossed with a suffix, both allowing it",
       "PFX B Y 1\nPFX B 0 re .\nSFX A Y 1\nSFX A 0 s .\n",
       "1\ndo/AB\n",
       {"do", "dos", "redo", "redos"}},
      {"no cross where one of them does not allow it",
       "PFX B N 1\nPFX B 0 re .\nSFX A Y 1\nSFX A 0 s .\n",
       "1\ndo/AB\n",
       {"do", "dos", "redo"}},
      {"a second suffix that the first one's continuation allows",
       "SFX A Y 1\nSFX A 0 ung/B .\nSFX B Y 1\nSFX B 0 en .\n",
       "1\nhoff/A\n",
       {"hoff", "hoffung", "hoffungen"}},
      {"long flags",
       "FLAG long\nSFX Aa Y 1\nSFX Aa 0 s .\nSFX Bb Y 1\nSFX Bb 0 x .\n",
       "1\ncat/Aa\n",
       {"cat", "cats"}},
      {"numbers for flags, through an alias",
       "FLAG num\nAF 1\nAF 12,7\nSFX 12 Y 1\nSFX 12 0 s .\nSFX 7 Y 1\nSFX 7 0 ful .\n",
       "1\nhand/1\n",
       {"hand", "hands", "handful"}},
      {"comments, an escaped slash and a word's morphology left aside",
       "# a comment\nSFX A Y 1\nSFX A 0 s .\n",
       "3\nand\\/or\ncat/A po:noun\n\tthis line is a comment\n",
       {"and/or", "cat", "cats"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formsOf(c.aff, c.dic), c.forms) << c.what;
  }
}

TEST(HunspellAffixes, TellsWhetherItJoinsWords) {
  HunspellAffixes joining;
  joining.readAffixFile("COMPOUNDBEGIN x\nCOMPOUNDEND z\nTRY esianrt\n");
  EXPECT_TRUE(joining.compounds());
  EXPECT_EQ(joining.tryLetters(), U"esianrt");
  HunspellAffixes plain;
  plain.readAffixFile("SFX A Y 1\nSFX A 0 s .\n");
  EXPECT_FALSE(plain.compounds());
}

TEST(HunspellAffixes, ForCompoundsKeepsTheStemsThatCanStandInOne) {
  struct Case {
    const char* what;
    std::string aff;
    std::string dic;
    std::string kept;
  };
  const Case cases[] = {
      {"a flag that joins, on the stem", "COMPOUNDFLAG c\nSFX A Y 1\nSFX A 0 e .\n",
       "3\nhaus/c\ngrand/A\nboot/Ac\n", "2\nhaus/c\nboot/Ac\n"},
      {"an affix going on to a flag that joins, two affixes deep",
       "COMPOUNDBEGIN x\nSFX A Y 1\nSFX A 0 ung/B .\nSFX B Y 1\nSFX B 0 s/x .\nSFX C Y 1\nSFX C 0 "
       "e .\n",
       "3\nhoff/A\nrot/C\nzeit\n", "1\nhoff/A\n"},
      {"a flag COMPOUNDRULE names, a forbidden word, one only in compounds, a comment",
       "COMPOUNDRULE 1\nCOMPOUNDRULE ab\nFORBIDDENWORD !\nONLYINCOMPOUND o\n",
       "5\none/a\ntwo/b\nthree\nKg/!\nfugen/o\n\tcomment\n",
       "5\none/a\ntwo/b\nKg/!\nfugen/o\n\tcomment\n"},
      {"flags by alias; a flag that only lets an affix stand inside a compound joins nothing",
       "FLAG long\nAF 2\nAF Aa\nAF Bb\nCOMPOUNDFLAG Cc\nCOMPOUNDPERMITFLAG Pp\n"
       "SFX Aa Y 1\nSFX Aa 0 s/Cc .\nSFX Bb Y 1\nSFX Bb 0 s/Pp .\n",
       "2\nkat/1\nhond/2\n", "1\nkat/1\n"},
      {"no count first, a line ending in a carriage return", "COMPOUNDFLAG c\n",
       "haus/c\r\nboot\r\n", "1\nhaus/c\r\n"},
  };
  for (const Case& c : cases) {
    HunspellAffixes affixes;
    affixes.readAffixFile(c.aff);
    EXPECT_EQ(affixes.compoundStemLines(c.dic), c.kept) << c.what;
    EXPECT_FALSE(affixes.comparesCompounds()) << c.what;
  }
  HunspellAffixes comparing;
  comparing.readAffixFile("COMPOUNDFLAG c\nCHECKCOMPOUNDREP\nREP 1\nREP ss ß\n");
  EXPECT_TRUE(comparing.comparesCompounds());
}

// A small dictionary, written in ISO-8859-1 as its SET says: an adjective with its forms, a
// stem that needs an affix, a word with a hyphen, nouns that join into compounds.
class SmallHunspell : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = dir_.path() / "xx_XX";
    std::ofstream(fs::path(base_) += ".aff", std::ios::binary) << "SET ISO8859-1\n"
                                                                  "TRY e\xE9n\n"
                                                                  "NEEDAFFIX h\n"
                                                                  "COMPOUNDFLAG c\n"
                                                                  "COMPOUNDMIN 3\n"
                                                                  "SFX A Y 2\n"
                                                                  "SFX A 0 e .\n"
                                                                  "SFX A 0 es .\n"
                                                                  "SFX N Y 1\n"
                                                                  "SFX N 0 s .\n";
    std::ofstream(fs::path(base_) += ".dic", std::ios::binary)
        << "6\ngrand/A\npetit/hA\ncaf\xE9/N\nporte-cl\xE9/N\nhaus/Nc\nboot/c\n";
  }

  testing::TempDir dir_;
  fs::path base_;
};

TEST_F(SmallHunspell, KeepsTheFormsTheDictionaryAcceptsAloneAndTheCheckCanLookUp) {
  HunspellFiles files;
  const auto found = findHunspellDictionary(base_.string(), files);
  ASSERT_TRUE(found) << found.why();
  HunspellWords read;
  const auto formed = readHunspellWords(files, {}, read);
  ASSERT_TRUE(formed) << formed.why();
  const std::set<host::Text> words(read.words.begin(), read.words.end());
  // petit needs an affix; porte-clé is cut at its hyphen by the check.
  const std::set<host::Text> expected = {U"grand", U"grande", U"grandes", U"petite", U"petites",
                                         U"café",  U"cafés",  U"haus",    U"hauss",  U"boot"};
  EXPECT_EQ(words, expected);
  EXPECT_EQ(read.rejected, 1u);
  EXPECT_EQ(read.uncuttable, 2u);
  EXPECT_TRUE(read.compounds);
  EXPECT_EQ(read.tryLetters, U"eén");
  EXPECT_FALSE(read.capped);
  // Its tables hold every form, so its rules need only the stems that join, and those with a
  // hyphen, which the tables leave out and the suggestions offer.
  EXPECT_TRUE(read.compoundStemsOnly);
  EXPECT_EQ(read.dicUtf8, "3\nporte-cl\u00e9/N\nhaus/Nc\nboot/c\n");
}

TEST_F(SmallHunspell, BeyondTheMostFormsKeepsTheStemsFirstAndTheShortestForms) {
  HunspellFiles files;
  const auto found = findHunspellDictionary(base_.string(), files);
  ASSERT_TRUE(found) << found.why();
  HunspellWords read;
  // The five stems the check can use take five of the seven places; of the forms of one affix,
  // those of five letters (cafés, hauss) fill the rest.
  const auto formed = readHunspellWords(files, {}, read, 7);
  ASSERT_TRUE(formed) << formed.why();
  const std::set<host::Text> words(read.words.begin(), read.words.end());
  EXPECT_EQ(words, (std::set<host::Text>{U"grand", U"café", U"haus", U"boot", U"cafés", U"hauss"}));
  EXPECT_TRUE(read.capped);
}

TEST_F(SmallHunspell, ElidedFormsAreLeftToTheElisionsOfTheLookup) {
  std::ofstream(fs::path(base_) += ".aff", std::ios::binary | std::ios::app)
      << "PFX L Y 1\nPFX L 0 l' .\n";
  std::ofstream(fs::path(base_) += ".dic", std::ios::binary) << "1\nami/L\n";
  HunspellFiles files;
  const auto found = findHunspellDictionary(base_.string(), files);
  ASSERT_TRUE(found) << found.why();
  HunspellWords read;
  const auto formed = readHunspellWords(files, {U"l'"}, read);
  ASSERT_TRUE(formed) << formed.why();
  EXPECT_EQ(read.words, std::vector<host::Text>{U"ami"});
  EXPECT_EQ(read.elided, 1u);
}

TEST_F(SmallHunspell, ALanguageThatJoinsWordsPassesItsCompoundsAndFlagsAMisspeltOneWhole) {
  const fs::path out = dir_.path() / "out";
  ListLanguage language;
  language.hunspell = HunspellFiles{fs::path(base_) += ".aff", fs::path(base_) += ".dic"};
  std::ostringstream diagnostics;
  BuildReport report;
  const auto built = buildDictionaries({}, {}, out, diagnostics, report, language);
  ASSERT_TRUE(built) << built.why();
  EXPECT_TRUE(report.rules);
  EXPECT_TRUE(fs::exists(rulesAffixFile(out)));
  EXPECT_TRUE(fs::exists(rulesWordsFile(out)));

  host::TableEngine tables(dir_.path() / "private", {});
  Dictionaries dictionaries(tables, host::hostPathOf(out / ""));
  ASSERT_TRUE(dictionaries.open(MissingCustom::TakeAsEmpty));
  struct Case {
    const char32_t* word;
    bool listed;
  };
  const Case cases[] = {
      {U"grandes", true},                            // from the tables
      {U"hausboot", true},                           // a compound of two words that join
      {U"boothaus", true},                           //
      {U"Hausboot", true},                           // capitalised, as a sentence begins
      {U"hausbooot", false},                         // misspelt: flagged whole
      {U"grandboot", false},                         // grand does not join
      {U"hausboothausboothausboothausboot", false},  // 32 characters: never looked up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dictionaries.isListed(c.word), c.listed) << host::toUtf8(c.word);
  }
  EXPECT_EQ(dictionaries.findSpelling(U"hausboot"), std::optional<host::Text>(U"hausboot"));

  // Built again from a list, the rules, which would describe other words, go.
  const fs::path list = dir_.path() / "list.txt";
  std::ofstream(list) << "word\n";
  const auto rebuilt = buildDictionaries({list}, {}, out, diagnostics, report);
  ASSERT_TRUE(rebuilt) << rebuilt.why();
  EXPECT_FALSE(fs::exists(rulesAffixFile(out)));
  EXPECT_FALSE(report.rules);
}

TEST_F(SmallHunspell, SuggestsTheCompoundsAndTheWordsWithAHyphenThatTheRulesMake) {
  std::ofstream(fs::path(base_) += ".dic", std::ios::binary)
      << "9\ngrand/A\ncaf\xE9/N\nporte-cl\xE9/N\nhaus/Nc\nboot/c\narc\nen\nciel\narc-en-ciel\n";
  const fs::path out = dir_.path() / "out";
  ListLanguage language;
  language.hunspell = HunspellFiles{fs::path(base_) += ".aff", fs::path(base_) += ".dic"};
  std::ostringstream diagnostics;
  BuildReport report;
  const auto built = buildDictionaries({}, {}, out, diagnostics, report, language);
  ASSERT_TRUE(built) << built.why();
  host::TableEngine tables(dir_.path() / "private", {});
  Dictionaries dictionaries(tables, host::hostPathOf(out / ""));
  ASSERT_TRUE(dictionaries.open(MissingCustom::TakeAsEmpty));
  struct Case {
    const char32_t* typed;
    const char32_t* first;  // nullptr: none of the suggestions may be `never`
    const char32_t* never;
  };
  const Case cases[] = {
      {U"hauzboot", U"hausboot", nullptr},      // one part a slip of a word that joins
      {U"Bootjaus", U"Boothaus", nullptr},      // the later one, in the typed case
      {U"porteclé", U"porte-clé", nullptr},     // a hyphen the rules write, left out
      {U"porteclés", U"porte-clés", nullptr},   // in a form of it
      {U"arcenciel", U"arc-en-ciel", nullptr},  // three words with two hyphens
      // Words the rules take only when they cut them at the hyphen, and words that do not join.
      {U"grandcafé", nullptr, U"grand-café"},
      {U"grandboot", nullptr, U"grandboot"},
  };
  for (const Case& c : cases) {
    const std::vector<host::Text> got = dictionaries.suggest(c.typed);
    if (c.first != nullptr) {
      ASSERT_FALSE(got.empty()) << host::toUtf8(c.typed);
      EXPECT_EQ(got.front(), c.first) << host::toUtf8(c.typed);
    }
    if (c.never != nullptr) {
      EXPECT_EQ(std::count(got.begin(), got.end(), host::Text(c.never)), 0)
          << host::toUtf8(c.typed);
    }
  }
}

TEST(HunspellDictionary, AWordItForbidsAsWrittenIsFlaggedThoughAnotherCaseIsListed) {
  testing::TempDir dir;
  const fs::path base = dir.path() / "xx_XX";
  std::ofstream(fs::path(base) += ".aff") << "FORBIDDENWORD X\nSFX S Y 1\nSFX S 0 s .\n";
  // foo is forbidden in one homonym and listed in the other: it stands.
  std::ofstream(fs::path(base) += ".dic") << "5\nkg\nKg/X\nKG/X\nfoo/S\nfoo/X\n";
  const fs::path out = dir.path() / "out";
  ListLanguage language;
  language.hunspell = HunspellFiles{fs::path(base) += ".aff", fs::path(base) += ".dic"};
  std::ostringstream diagnostics;
  BuildReport report;
  const auto built = buildDictionaries({}, {}, out, diagnostics, report, language);
  ASSERT_TRUE(built) << built.why();
  ASSERT_TRUE(fs::exists(forbiddenWordsFile(out)));

  host::TableEngine tables(dir.path() / "private", {});
  Dictionaries dictionaries(tables, host::hostPathOf(out / ""));
  ASSERT_TRUE(dictionaries.open(MissingCustom::TakeAsEmpty));
  const std::pair<const char32_t*, bool> cases[] = {
      {U"kg", true},  {U"Kg", false}, {U"KG", false},
      {U"foo", true}, {U"Foo", true}, {U"foos", true},
  };
  for (const auto& [word, listed] : cases) {
    EXPECT_EQ(dictionaries.isListed(word), listed) << host::toUtf8(word);
  }
  EXPECT_EQ(dictionaries.findSpelling(U"KG"), std::nullopt);
  dictionaries.close();

  // Built again from a list, the forbidden words, which would describe other words, go.
  const fs::path list = dir.path() / "list.txt";
  std::ofstream(list) << "word\n";
  const auto rebuilt = buildDictionaries({list}, {}, out, diagnostics, report);
  ASSERT_TRUE(rebuilt) << rebuilt.why();
  EXPECT_FALSE(fs::exists(forbiddenWordsFile(out)));
}

TEST(HunspellDictionary, ABareNameIsLookedForWhereDebianPutsThem) {
  HunspellFiles files;
  const auto bare = findHunspellDictionary("xx_NOWHERE", files);
  EXPECT_FALSE(bare);
  EXPECT_NE(bare.why().find("/usr/share/hunspell"), std::string::npos) << bare.why();
  const auto path = findHunspellDictionary("/nowhere/xx_XX", files);
  EXPECT_FALSE(path);
  EXPECT_NE(path.why().find("/nowhere/xx_XX"), std::string::npos) << path.why();
}

}  // namespace
}  // namespace lexivet::dictionary
