/*
 * Builds dictionaries from small word lists in a temporary folder and checks the result from both
 * sides: the counts and diagnostics the build reports, and the rows or files it leaves on disk.
 * Tables are read back through a TableEngine and a Cursor, once the build has returned. The cases
 * cover sorting words by length, the size of the tables, commonness grades from optional graded
 * lists, and input that makes a build fail. An empty path as the second argument of
 * buildDictionaries means that there are no graded lists.
 */
#include "dictionary/dictionary_build.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/host_path.h"
#include "host/table_engine.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

// Lengths 15 and 16 lie on either side of the border between the two tables, and 30 and 31 on
// either side of the longest word kept. The ten lines each end in exactly one count: 4 short, 2
// long, 1 too long, 1 duplicate, 1 blank and 1 invalid.
TEST(DictionaryBuild, SplitsByLengthAndSkipsWhatIsNotAWord) {
  testing::TempDir dir;
  const auto list = dir.path() / "list.txt";
  // Binary mode keeps the "\r\n" and the byte 0xFF as written. The stream is a temporary, so the
  // file is closed at the end of this statement, before the build reads it.
  std::ofstream(list, std::ios::binary) << "hello\n"
                                           "\n"
                                           "Mark\r\n"
                                           "mark\n"
                                           "hello\n"
                                           "bad\xFFline\n"
                                           "abcdefghijklmno\n"                   // 15
                                           "abcdefghijklmnop\n"                  // 16
                                           "abcdefghijklmnopqrstuvwxyzabcd\n"    // 30
                                           "abcdefghijklmnopqrstuvwxyzabcde\n";  // 31
  std::ostringstream diagnostics;
  BuildReport report;
  const auto built = buildDictionaries({list}, {}, dir.path() / "out", diagnostics, report);
  ASSERT_TRUE(built) << built.why();
  EXPECT_EQ(report.shortWords, 4u);
  EXPECT_EQ(report.longWords, 2u);
  EXPECT_EQ(report.tooLong, 1u);
  EXPECT_EQ(report.duplicates, 1u);
  EXPECT_EQ(report.blank, 1u);
  EXPECT_EQ(report.invalid, 1u);
  // The bad line is the sixth of the file, so the reported number counts the blank and the
  // repeated line before it.
  EXPECT_NE(diagnostics.str().find("list.txt:6:"), std::string::npos) << diagnostics.str();

  host::TableEngine tables(dir.path(), {});
  host::Cursor words1, words2;
  ASSERT_TRUE(words1.open(tables, host::hostPathOf(dir.path() / "out" / "words1")));
  ASSERT_TRUE(words2.open(tables, host::hostPathOf(dir.path() / "out" / "words2")));
  // Finding "Mark" shows that the carriage return was dropped from its line. It and "mark" count
  // as two words, not as a duplicate.
  for (const char32_t* w : {U"hello", U"Mark", U"mark", U"abcdefghijklmno"}) {
    EXPECT_TRUE(words1.qlocate(w)) << host::toUtf8(w);
  }
  // An invalid line is dropped whole; its readable start must not become a word.
  EXPECT_FALSE(words1.qlocate(U"bad"));
  EXPECT_TRUE(words2.qlocate(U"abcdefghijklmnop"));
  EXPECT_TRUE(words2.qlocate(U"abcdefghijklmnopqrstuvwxyzabcd"));
  EXPECT_FALSE(words2.qlocate(U"abcdefghijklmnopqrstuvwxyzabcde"));
}

// Each word is stored once, in the table's own tree, and a build over a larger earlier one
// leaves the files no larger than a build into an empty directory.
TEST(DictionaryBuild, TablesTakeTheRoomOfTheirWordsAlone) {
  testing::TempDir dir;
  // The multiples of 7 give distinct words, from "word0" to at most "word139993". That is 10
  // characters, so they all belong in words1. The small list is also the start of the large one.
  const auto write = [&](const char* name, int words) {
    std::ofstream list(dir.path() / name, std::ios::binary);
    for (int i = 0; i < words; ++i) list << "word" << i * 7 << "\n";
  };
  write("large.txt", 20000);
  write("small.txt", 300);
  std::ostringstream diagnostics;
  BuildReport report;
  // The order matters: "over" must hold the large build before the small one replaces it, while
  // "fresh" sees the small list alone.
  for (const auto& [list, out] : {std::pair{"large.txt", "over"}, std::pair{"small.txt", "over"},
                                  std::pair{"small.txt", "fresh"}}) {
    const auto built =
        buildDictionaries({dir.path() / list}, {}, dir.path() / out, diagnostics, report);
    ASSERT_TRUE(built) << built.why();
  }
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::file_size(dir.path() / "over" / "words1.db"),
            fs::file_size(dir.path() / "fresh" / "words1.db"));
  // Not twice the words' bytes, as a table with a separate index of its key would take.
  const auto built =
      buildDictionaries({dir.path() / "large.txt"}, {}, dir.path() / "large", diagnostics, report);
  ASSERT_TRUE(built) << built.why();
  // large.txt has 204125 bytes, newlines included, so the table must stay below 408250.
  EXPECT_LT(fs::file_size(dir.path() / "large" / "words1.db"),
            fs::file_size(dir.path() / "large.txt") * 2);
}

// The number at the end of a graded list's name is the level of its words, and the lowest wins:
// "again" is in the lists 10 and 35 and gets 10. README has no such number, so "Lexivet" in it
// grades nothing and stays the one unranked word of seven.
TEST(DictionaryBuild, GradesEachWordByTheCommonestListThatHoldsIt) {
  testing::TempDir dir;
  const auto list = dir.path() / "list.txt";
  std::ofstream(list, std::ios::binary) << "always\nallays\nagain\nParis\nMark\nmark\nLexivet\n";
  const auto graded = dir.path() / "graded";
  std::filesystem::create_directories(graded);
  std::ofstream(graded / "english-words.10", std::ios::binary) << "always\nagain\n";
  std::ofstream(graded / "english-words.35", std::ios::binary) << "allays\nagain\nmark\n";
  std::ofstream(graded / "american-upper.50", std::ios::binary) << "Paris\nbad\xFF\n";
  std::ofstream(graded / "README", std::ios::binary) << "Lexivet\n";  // not a list
  const auto out = dir.path() / "out";
  std::ostringstream diagnostics;
  BuildReport report;
  const auto built = buildDictionaries({list}, graded, out, diagnostics, report);
  ASSERT_TRUE(built) << built.why();
  EXPECT_TRUE(report.graded);
  EXPECT_EQ(report.ranked, 6u);
  EXPECT_EQ(report.unranked, 1u);
  // A bad line in a graded list is reported with its file and line, but the build still succeeds.
  EXPECT_NE(diagnostics.str().find("american-upper.50:2:"), std::string::npos) << diagnostics.str();

  host::TableEngine tables(dir.path(), {});
  host::Cursor levels;
  ASSERT_TRUE(levels.open(tables, host::hostPathOf(commonnessFile(out))));
  struct Case {
    const char32_t* word;
    const char* level;  // nullptr: no row
  };
  const Case cases[] = {
      {U"always", "10"}, {U"again", "10"},  // the commonest of its lists
      {U"allays", "35"}, {U"Paris", "50"},
      {U"Mark", "35"},  // a capitalised word as its lower case is graded
      {U"mark", "35"},   {U"Lexivet", nullptr},
  };
  for (const Case& c : cases) {
    // This must be an ASSERT: field() below reads the row that qlocate has just found, so going on
    // after a failed search would compare something else.
    ASSERT_EQ(levels.qlocate(c.word), c.level != nullptr) << host::toUtf8(c.word);
    if (c.level != nullptr) {
      EXPECT_EQ(levels.field(kLevelField), host::text(c.level)) << host::toUtf8(c.word);
    }
  }
  // Closed before the next build, which has to remove this very table.
  levels.close();

  // Built again without graded lists, it keeps no grades of words it may no longer hold.
  const auto rebuilt = buildDictionaries({list}, {}, out, diagnostics, report);
  ASSERT_TRUE(rebuilt) << rebuilt.why();
  EXPECT_FALSE(std::filesystem::exists(commonnessFile(out)));
}

// Both ways of having no graded list must fail: a folder that does not exist, and one whose only
// file, words.txt, has no level in its name. The message has to name the folder.
TEST(DictionaryBuild, GradedListsThatAreNotThereAreAnError) {
  testing::TempDir dir;
  const auto list = dir.path() / "list.txt";
  std::ofstream(list, std::ios::binary) << "hello\n";
  std::filesystem::create_directories(dir.path() / "empty");
  std::ofstream(dir.path() / "empty" / "words.txt", std::ios::binary) << "hello\n";
  for (const auto& graded : {dir.path() / "missing", dir.path() / "empty"}) {
    std::ostringstream diagnostics;
    BuildReport report;
    const auto built = buildDictionaries({list}, graded, dir.path() / "out", diagnostics, report);
    EXPECT_FALSE(built);
    EXPECT_NE(built.why().find(graded.filename().string()), std::string::npos) << built.why();
  }
  // Both refused builds shared this output folder, and neither may leave a table of short words in
  // it, although the word list itself was good.
  EXPECT_FALSE(std::filesystem::exists(shortWordsFile(dir.path() / "out")));
}

TEST(DictionaryBuild, AnUnreadableListIsAnError) {
  testing::TempDir dir;
  std::ostringstream diagnostics;
  BuildReport report;
  const auto built =
      buildDictionaries({dir.path() / "missing"}, {}, dir.path(), diagnostics, report);
  EXPECT_FALSE(built);
  EXPECT_NE(built.why().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace lexivet::dictionary
