#include "dictionary/dictionary_build.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/host_path.h"
#include "host/table_engine.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

TEST(DictionaryBuild, SplitsByLengthAndSkipsWhatIsNotAWord) {
  testing::TempDir dir;
  const auto list = dir.path() / "list.txt";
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
  std::string error;
  ASSERT_TRUE(buildDictionaries({list}, dir.path() / "out", diagnostics, report, error)) << error;
  EXPECT_EQ(report.shortWords, 4u);
  EXPECT_EQ(report.longWords, 2u);
  EXPECT_EQ(report.tooLong, 1u);
  EXPECT_EQ(report.duplicates, 1u);
  EXPECT_EQ(report.blank, 1u);
  EXPECT_EQ(report.invalid, 1u);
  EXPECT_NE(diagnostics.str().find("list.txt:6:"), std::string::npos) << diagnostics.str();

  host::TableEngine tables(dir.path(), {});
  host::Cursor words1, words2;
  ASSERT_TRUE(words1.open(tables, host::hostPathOf(dir.path() / "out" / "words1")));
  ASSERT_TRUE(words2.open(tables, host::hostPathOf(dir.path() / "out" / "words2")));
  for (const char32_t* w : {U"hello", U"Mark", U"mark", U"abcdefghijklmno"}) {
    EXPECT_TRUE(words1.qlocate(w)) << host::toUtf8(w);
  }
  EXPECT_FALSE(words1.qlocate(U"bad"));
  EXPECT_TRUE(words2.qlocate(U"abcdefghijklmnop"));
  EXPECT_TRUE(words2.qlocate(U"abcdefghijklmnopqrstuvwxyzabcd"));
  EXPECT_FALSE(words2.qlocate(U"abcdefghijklmnopqrstuvwxyzabcde"));
}

TEST(DictionaryBuild, AnUnreadableListIsAnError) {
  testing::TempDir dir;
  std::ostringstream diagnostics;
  BuildReport report;
  std::string error;
  EXPECT_FALSE(buildDictionaries({dir.path() / "missing"}, dir.path(), diagnostics, report, error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace lexivet::dictionary
