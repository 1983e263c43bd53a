// `lexivet-cli dict` add, remove, list and lookup as a process; a locked custom dictionary
// through CustomDictionaryFile, whose wait for the lock a test can shorten.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "checker_directory.h"
#include "dictionary/custom_dictionary_tools.h"
#include "host/sqlite_handle.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;

class DictCommand : public ::testing::Test {
 protected:
  DictCommand() {
    testing::makeCheckerDirectory(dir_.path() / "checker",
                                  {"hello", "Paris", "internationalization"});
  }

  testing::CliResult dict(const std::string& command, std::vector<std::string> words = {}) {
    std::vector<std::string> args{"dict",      command,
                                  "--checker", (dir_.path() / "checker").string(),
                                  "--private", privateDir().string()};
    args.insert(args.end(), words.begin(), words.end());
    return testing::runCli(args, dir_.path());
  }

  [[nodiscard]] fs::path privateDir() const { return dir_.path() / "private"; }
  [[nodiscard]] fs::path custom() const { return privateDir() / "custom.db"; }

  testing::TempDir dir_;
};

TEST_F(DictCommand, AddsRemovesAndListsReportingWordsAlreadyThereOrNotThere) {
  // A missing custom dictionary lists as empty and is made by the first add.
  auto r = dict("list");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");

  r = dict("add", {"zebra", "Apple", "apple", "zebra", "caf\xC3\xA9"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "added zebra\nadded Apple\nadded apple\nzebra is already in the custom dictionary\n"
            "added caf\xC3\xA9\n");
  r = dict("add", {"apple"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "apple is already in the custom dictionary\n");

  r = dict("list");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Apple\napple\ncaf\xC3\xA9\nzebra\n");  // code point order

  r = dict("remove", {"apple", "pear", "ZEBRA"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "removed apple\npear is not in the custom dictionary\n"
            "ZEBRA is not in the custom dictionary\n");
  EXPECT_EQ(dict("list").out, "Apple\ncaf\xC3\xA9\nzebra\n");
}

TEST_F(DictCommand, RefusesAWordTheCheckCouldNeverLookUpAndChangesNothing) {
  ASSERT_EQ(dict("add", {"keep"}).exitCode, 0);
  const std::string tooLong(31, 'a');
  for (const std::string& word : {std::string("two words"), std::string("a,b"), std::string("x2"),
                                  std::string(" "), tooLong, std::string("bad\xFF")}) {
    const auto r = dict("add", {"fine", word});
    EXPECT_EQ(r.exitCode, 2) << word;
    EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << word;
  }
  EXPECT_EQ(dict("list").out, "keep\n");
}

TEST_F(DictCommand, LookupGivesTheWordFindersAnswer) {
  ASSERT_EQ(dict("add", {"Lexivet"}).exitCode, 0);
  auto r = dict("lookup", {"hello", "paris", "HELLO", "lexivet", "Internationalization"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "FOUND:  hello\nFOUND:  Paris\nFOUND:  hello\nFOUND:  Lexivet\n"
            "FOUND:  internationalization\n");
  r = dict("lookup", {"hello", "helo"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "FOUND:  hello\nNOT FOUND\n");
}

// A dictionary the command must not write: it says why, exits 2, and the file keeps its bytes.
void expectRefused(const testing::CliResult& r, const std::string& why) {
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(DictCommand, AReadOnlyDictionaryIsReportedAndLeftAlone) {
  // The file's own read-only mark counts even for root, whom the system would let write.
  ASSERT_EQ(dict("add", {"kept"}).exitCode, 0);
  fs::permissions(custom(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = testing::fileContents(custom());
  expectRefused(dict("add", {"more"}), custom().string() + " is read only");
  expectRefused(dict("remove", {"kept"}), custom().string() + " is read only");
  EXPECT_EQ(testing::fileContents(custom()), before);
  const auto r = dict("list");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "kept\n");
}

TEST_F(DictCommand, AFileThatIsNotADictionaryIsReportedAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string why;
  };
  const Case cases[] = {
      {"garbage",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); },
       " is not a table"},
      {"another schema",
       [](const fs::path& f) {
         host::sqlite::Connection db;
         ASSERT_FALSE(db.open(f, true));
         ASSERT_TRUE(db.exec("CREATE TABLE things (Word TEXT)"));
       },
       " is not a table of this host"},
      {"no Word field",
       [](const fs::path& f) {
         host::sqlite::Connection db;
         ASSERT_FALSE(db.open(f, true));
         ASSERT_TRUE(db.exec("CREATE TABLE records (Name TEXT PRIMARY KEY)"));
       },
       " is not a dictionary: it has no Word field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(privateDir());
    fs::create_directories(privateDir());
    c.make(custom());
    const std::string before = testing::fileContents(custom());
    expectRefused(dict("add", {"word"}), c.why);
    expectRefused(dict("remove", {"word"}), c.why);
    const auto r = dict("list");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_EQ(testing::fileContents(custom()), before);
  }
}

// Another program holding a lock on the custom dictionary, as the desktop host does while it
// writes.
TEST(CustomDictionaryLock, ALockHeldPastTheWaitIsReportedAndChangesNothing) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "custom.db";
  std::vector<bool> changed;
  ASSERT_FALSE(CustomDictionaryFile(file).add({"kept"}, changed));
  for (const char* lock : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
    SCOPED_TRACE(lock);
    host::sqlite::Connection other;
    ASSERT_FALSE(other.open(file, false));
    ASSERT_TRUE(other.exec(lock));
    CustomDictionaryFile custom(file, std::chrono::milliseconds(20));
    for (bool adding : {true, false}) {
      const auto error = adding ? custom.add({"new"}, changed) : custom.remove({"kept"}, changed);
      ASSERT_TRUE(error);
      EXPECT_EQ(*error, file.string() + " is locked by another program");
      EXPECT_EQ(changed, std::vector<bool>{false});
    }
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  std::vector<std::string> words;
  ASSERT_FALSE(CustomDictionaryFile(file).list(words));
  EXPECT_EQ(words, std::vector<std::string>{"kept"});
}

TEST(CustomDictionaryLock, ALockReleasedWithinTheWaitLetsTheChangeThrough) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "custom.db";
  std::vector<bool> changed;
  ASSERT_FALSE(CustomDictionaryFile(file).add({"kept"}, changed));
  host::sqlite::Connection other;
  ASSERT_FALSE(other.open(file, false));
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.exec("COMMIT");
  });
  const auto error = CustomDictionaryFile(file, std::chrono::seconds(5)).add({"new"}, changed);
  release.join();
  EXPECT_FALSE(error) << *error;
  EXPECT_EQ(changed, std::vector<bool>{true});
}

}  // namespace
}  // namespace lexivet::dictionary
