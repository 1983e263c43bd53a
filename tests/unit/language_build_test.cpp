// Building a language's dictionaries: lists in other encodings, the language description with
// the letters of the list, the length classes counted in characters, and the dictionaries
// answering with the language of their directory.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "checker_directory.h"
#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_build.h"
#include "dictionary/language_file.h"
#include "dictionary/languages.h"
#include "dictionary/list_encoding.h"
#include "host/host_path.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;

// Builds `bytes` as the one list, as the build answers.
host::Result<void> build(const fs::path& dir, const std::string& bytes,
                         const ListLanguage& language, BuildReport& report) {
  std::ofstream(dir / "list.txt", std::ios::binary) << bytes;
  std::ostringstream diagnostics;
  return buildDictionaries({dir / "list.txt"}, {}, dir / "out", diagnostics, report, language);
}

Language german() {
  return findKnownLanguage("de-DE")->language;
}

TEST(LanguageBuild, ReadsAListInItsEncodingAndRefusesWhatIsNotInIt) {
  struct Case {
    const char* encoding;
    std::string bytes;
    bool builds;
    const char* wordOrError;
  };
  const Case cases[] = {
      {"ISO-8859-1", "k\xF6k\n\xE5r\n", true, "kök"},
      {"iso-8859-1", "\xE5r\n", true, "år"},
      {"UTF-8", "k\xC3\xB6k\n", true, "kök"},
      {"", "k\xC3\xB6k\n", true, "kök"},
      {"windows-1252", "\x80uro\n", true, "€uro"},
      {"US-ASCII", "ok\nk\xF6k\n", false, "byte 5 is not US-ASCII"},
      {"no-such-encoding", "word\n", false, "unknown encoding no-such-encoding"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    BuildReport report;
    const auto built = build(dir.path(), c.bytes, {.encoding = c.encoding}, report);
    ASSERT_EQ(built.ok(), c.builds) << c.encoding << ": " << built.why();
    if (!built) {
      EXPECT_NE(built.why().find(c.wordOrError), std::string::npos) << built.why();
      EXPECT_NE(built.why().find("list.txt"), std::string::npos) << built.why();
      continue;
    }
    host::TableEngine tables(dir.path(), {});
    host::Cursor words1;
    ASSERT_TRUE(words1.open(tables, host::hostPathOf(shortWordsFile(dir.path() / "out"))));
    EXPECT_TRUE(words1.qlocate(host::text(c.wordOrError))) << c.encoding;
  }
}

TEST(LanguageBuild, DescribesTheLanguageWithTheLettersOfItsListInBothCases) {
  testing::TempDir dir;
  BuildReport report;
  // ß has no capital of its own in simple case mapping; Ä comes from ä, Ö stands as listed;
  // digits, the apostrophe and ASCII letters are no letters beyond A-Z.
  const auto built = build(dir.path(),
                           "Stra\xC3\x9F"
                           "e\n\xC3\xA4pfel\n\xC3\x96l\nO'Neil\nB2B\n",
                           {.language = german(), .lettersFromWords = true}, report);
  ASSERT_TRUE(built) << built.why();
  const auto described = readLanguageOf(dir.path() / "out");
  ASSERT_TRUE(described) << described.why();
  EXPECT_EQ(described->tag, "de-DE");
  EXPECT_EQ(described->name, "German (Germany)");
  EXPECT_EQ(described->keyboard, Keyboard::Qwertz);
  EXPECT_FALSE(described->englishSounds);
  EXPECT_TRUE(described->elisions.empty());
  EXPECT_EQ(host::toUtf8(described->letters), "ÄÖßäö");

  // en-US keeps the ASCII letters alone, whatever its list is written with; a build without a
  // language takes away a description left there, which would describe other words.
  const Language english = findKnownLanguage("en-US")->language;
  const auto builtEnglish = build(dir.path(), "caf\xC3\xA9\n", {.language = english}, report);
  ASSERT_TRUE(builtEnglish) << builtEnglish.why();
  const auto american = readLanguageOf(dir.path() / "out");
  ASSERT_TRUE(american) << american.why();
  EXPECT_EQ(languageJson(*american), languageJson(defaultLanguage()));
  const auto builtPlain = build(dir.path(), "word\n", {}, report);
  ASSERT_TRUE(builtPlain) << builtPlain.why();
  EXPECT_FALSE(fs::exists(languageFile(dir.path() / "out")));
}

TEST(LanguageFile, ReadsWhatItWritesAndNamesTheKeyAtFault) {
  Language french = findKnownLanguage("fr-FR")->language;
  french.letters = host::text("Çàç");
  const auto back = parseLanguageJson(languageJson(french));
  ASSERT_TRUE(back) << back.why();
  EXPECT_EQ(back->tag, "fr-FR");
  EXPECT_EQ(back->keyboard, Keyboard::Azerty);
  EXPECT_EQ(back->letters, french.letters);
  EXPECT_EQ(back->elisions, french.elisions);
  EXPECT_NE(std::find(back->elisions.begin(), back->elisions.end(), host::text("qu'")),
            back->elisions.end());

  const std::pair<const char*, const char*> faulty[] = {
      {"[1, 2]", "not a JSON object"},
      {"{\"tag\": 7}", "tag: not a string"},
      {R"({"tag": "x", "name": "X", "keyboard": "dvorak", "letters": ""})", "keyboard: \"dvorak\""},
      {R"({"tag": "x", "name": "X", "keyboard": "qwerty", "letters": "", "elisions": []})",
       "englishSounds: missing"},
      {R"({"tag": "x", "name": "X", "keyboard": "qwerty", "letters": "", "englishSounds": 1,
           "elisions": []})",
       "englishSounds: not true or false"},
      {R"({"tag": "x", "name": "X", "keyboard": "qwerty", "letters": "", "englishSounds": true,
           "elisions": ["l'", 3]})",
       "elisions[1]"},
  };
  for (const auto& [json, why] : faulty) {
    const auto parsed = parseLanguageJson(json);
    EXPECT_FALSE(parsed) << json;
    EXPECT_NE(parsed.why().find(why), std::string::npos) << json << ": " << parsed.why();
  }
}

// The 15- and 30-character classes count characters, code points in NFC, not bytes: German
// compounds of 16 to 30 letters with umlauts land in words2 and are found there.
TEST(LanguageBuild, TheLengthClassesCountCharactersInNfc) {
  struct Case {
    const char* word;
    const char* table;  // where the build puts it; nullptr: left out
  };
  const Case cases[] = {
      {"Übergrößenträger", "words2"},                // 16 characters, 22 bytes
      {"Größenträger", "words1"},                    // 12 characters
      {"Fußgängerüberwegsbeleuchtungsö", "words2"},  // 30 characters, 35 bytes
      {"Fußgängerüberwegsbeleuchtungsöl", nullptr},  // 31 characters
      // 30 in NFC, 33 as listed with combining diaereses
      {"Fu\xC3\x9F"
       "ga\xCC\x88ngeru\xCC\x88"
       "berwegsbeleuchtungsa\xCC\x88",
       "words2"},
      {"abcdefghijklmo\xCC\x88", "words1"},  // 15 in NFC, 16 as listed
  };
  testing::TempDir dir;
  std::string list;
  for (const Case& c : cases) list += std::string(c.word) + "\n";
  const fs::path out = dir.path() / "out";
  testing::makeCheckerDirectory(out, {});
  BuildReport report;
  const auto built = build(dir.path(), list, {}, report);
  ASSERT_TRUE(built) << built.why();
  EXPECT_EQ(report.tooLong, 1u);
  host::TableEngine tables(dir.path() / "private", {});
  host::Cursor words1, words2;
  ASSERT_TRUE(words1.open(tables, host::hostPathOf(shortWordsFile(out))));
  ASSERT_TRUE(words2.open(tables, host::hostPathOf(longWordsFile(out))));
  Dictionaries dictionaries(tables, host::hostPathOf(out / ""));
  ASSERT_TRUE(dictionaries.open(MissingCustom::TakeAsEmpty));
  for (const Case& c : cases) {
    const host::Text word = host::nfc(host::text(c.word));
    const std::string table = c.table == nullptr ? "" : c.table;
    EXPECT_EQ(words1.qlocate(word), table == "words1") << c.word;
    EXPECT_EQ(words2.qlocate(word), table == "words2") << c.word;
    // The check and the word finder find it, however the text writes its accents.
    EXPECT_EQ(dictionaries.isListed(host::text(c.word)), c.table != nullptr) << c.word;
    EXPECT_EQ(dictionaries.isListed(word), c.table != nullptr) << c.word;
    EXPECT_EQ(dictionaries.findSpelling(host::text(c.word)).has_value(), c.table != nullptr)
        << c.word;
  }
}

TEST(LanguageOfDictionaries, IsTheDescriptionBesideThemOrTheDefault) {
  testing::TempDir dir;
  const fs::path checker = dir.path() / "checker";
  testing::makeCheckerDirectory(checker, {"Straße"});
  std::vector<std::string> failures;
  host::TableEngine tables(dir.path() / "private",
                           [&](const host::Failure& f) { failures.push_back(host::describe(f)); });
  const auto opened = [&] {
    Dictionaries dictionaries(tables, host::hostPathOf(checker / ""));
    const bool ok = dictionaries.open(MissingCustom::TakeAsEmpty).ok();
    return std::pair{ok, dictionaries.language()};
  };

  auto [ok, language] = opened();
  EXPECT_TRUE(ok);
  EXPECT_EQ(languageJson(language), languageJson(defaultLanguage()));

  Language described = german();
  described.letters = host::text("ß");
  const auto written = writeLanguageFile(checker, described);
  ASSERT_TRUE(written) << written.why();
  std::tie(ok, language) = opened();
  EXPECT_TRUE(ok);
  EXPECT_EQ(languageJson(language), languageJson(described));
  // Suggesting reads it as well, without the dictionaries opened first.
  Dictionaries suggesting(tables, host::hostPathOf(checker / ""));
  EXPECT_TRUE(suggesting.loadSuggestions());
  EXPECT_EQ(suggesting.language().tag, "de-DE");

  // One that is no description is told, and the dictionaries still open with the default.
  std::ofstream(languageFile(checker), std::ios::binary) << "{\"tag\": \"de-DE\"}";
  std::tie(ok, language) = opened();
  EXPECT_FALSE(ok);
  EXPECT_EQ(language.tag, "en-US");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("language.json: not a language description: name: missing"),
            std::string::npos)
      << failures[0];
}

}  // namespace
}  // namespace lexivet::dictionary
