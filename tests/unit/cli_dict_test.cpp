// `lexivet-cli dict` add, remove, list and lookup as a process; a locked custom dictionary
// through CustomDictionary, whose wait for the lock a test can shorten.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "checker_directory.h"
#include "dictionary/custom_dictionary.h"
#include "host/sqlite_handle.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary directory holding a checker with three words. The private
// directory is only named here, not made, so a test starts without a custom.db.
class DictCommand : public ::testing::Test {
 protected:
  DictCommand() {
    testing::makeCheckerDirectory(dir_.path() / "checker",
                                  {"hello", "Paris", "internationalization"});
  }

  // The options go between the command and the words, as in dict add --checker C --private P word.
  // Each call is a process of its own, so a later call sees only what an earlier one wrote to
  // disk.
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

  // The second zebra meets the one added earlier by the same command, so it is reported as already
  // there and the exit code stays 0. Apple and apple differ in case and count as two words. The
  // answers follow the order of the arguments.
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

  // Removal matches the exact case: ZEBRA does not take zebra away. Words that are not there are
  // reported without making the command fail, and apple is still removed.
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
  // The last literal is split because a hex escape takes in every hex digit that follows: unsplit,
  // the b of break would be read as part of \xA0. The bytes C2 A0 are a no-break space in UTF-8,
  // while a lone FF is not valid UTF-8.
  for (const std::string& word :
       {std::string("two words"), std::string("a,b"), std::string("x2"), std::string(" "), tooLong,
        std::string("bad\xFF"), std::string("'quoted'"), std::string("why?"),
        std::string("no\xC2\xA0"
                    "break")}) {
    // The good word comes before the bad one, so the command has to judge the whole list before it
    // writes: adding word by word would leave fine in the dictionary and print a line for it.
    const auto r = dict("add", {"fine", word});
    EXPECT_EQ(r.exitCode, 2) << word;
    EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << word;
  }
  EXPECT_EQ(dict("list").out, "keep\n");
}

TEST_F(DictCommand, LookupGivesTheWordFindersAnswer) {
  ASSERT_EQ(dict("add", {"Lexivet"}).exitCode, 0);
  // The answer is the dictionary's own spelling, not the one asked for: paris gives Paris and
  // HELLO gives hello. lexivet is found through the custom dictionary filled just above.
  auto r = dict("lookup", {"hello", "paris", "HELLO", "lexivet", "Internationalization"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "FOUND:  hello\nFOUND:  Paris\nFOUND:  hello\nFOUND:  Lexivet\n"
            "FOUND:  internationalization\n");
  // One word not found is enough for exit code 1, even beside a found one. NOT FOUND does not name
  // its word, so only the order of the lines tells which one it answers.
  r = dict("lookup", {"hello", "helo"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "FOUND:  hello\nNOT FOUND\n");
}

TEST_F(DictCommand, LookupAnswersFromTheDictionariesWhateverTheFormFileHolds) {
  // The word finder's answer comes from the dictionaries, never from the form's result field.
  const fs::path form = dir_.path() / "checker" / "lexivet.lxf";
  for (const char* text : {"{\"name\": \"Lexivet\", \"objects\": []}", "not a form"}) {
    SCOPED_TRACE(text);
    std::ofstream(form, std::ios::binary) << text;
    const auto r = dict("lookup", {"hello", "helo"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "FOUND:  hello\nNOT FOUND\n");
  }
}

// A dictionary the command must not write: it says why, exits 2, and the file keeps its bytes.
void expectRefused(const testing::CliResult& r, const std::string& why) {
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(DictCommand, CommandsThatOnlyReadWriteNothing) {
  // A missing custom dictionary is an empty one until the first add.
  fs::create_directories(privateDir());
  const fs::path text = dir_.path() / "text.txt";
  std::ofstream(text) << "hello wrold\n";
  const std::string checker = (dir_.path() / "checker").string();
  const std::string priv = privateDir().string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {{"check", "--checker", checker, "--private", priv, text.string()}, 1},
      {{"dict", "lookup", "--checker", checker, "--private", priv, "hello", "wrold"}, 1},
      {{"dict", "list", "--checker", checker, "--private", priv}, 0},
      {{"suggest", "--checker", checker, "--private", priv, "wrold"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const auto r = testing::runCli(c.args, dir_.path());
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_TRUE(fs::is_empty(privateDir()));
  }
}

TEST_F(DictCommand, AReadOnlyDictionaryIsReportedAndLeftAlone) {
  // The file's own read-only mark counts even for root, whom the system would let write.
  ASSERT_EQ(dict("add", {"kept"}).exitCode, 0);
  // This replaces the mode with 0444, taking the write permission from the owner too. It has to
  // come after the first add, which creates and writes the file.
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
  // The cases get one step further each time: bytes that are no database, a database without a
  // records table, and a records table without Word. A failed assertion inside a lambda leaves
  // only the lambda, which must return void for it.
  const Case cases[] = {
      {"garbage",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); },
       " is not a table"},
      {"another schema",
       [](const fs::path& f) {
         host::sqlite::Connection db;
         ASSERT_TRUE(db.open(f, true));
         ASSERT_TRUE(db.exec("CREATE TABLE things (Word TEXT)"));
       },
       " is not a table of this host"},
      {"no Word field",
       [](const fs::path& f) {
         host::sqlite::Connection db;
         ASSERT_TRUE(db.open(f, true));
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

TEST_F(DictCommand, ADictionaryWhoseKeyIsNotTheWordFieldIsRefusedOnceByEveryTool) {
  // Lookups search the key, and custom words are kept apart by it: without Word as the key,
  // an add could add a word twice and every lookup would fail.
  struct Table {
    const char* name;
    std::string file;  // in the checker's directory, or custom.db in the private one
    const char* create;
    std::string why;
  };
  const std::string checker = (dir_.path() / "checker").string();
  const Table tables[] = {
      {"custom.db without a key", "custom.db", "CREATE TABLE records (Word TEXT)",
       "not a dictionary: its Word field is not its key (it has no key)"},
      {"custom.db keyed by another field", "custom.db",
       "CREATE TABLE records (Word TEXT, Note TEXT PRIMARY KEY)",
       "not a dictionary: its Word field is not its key (its key is Note)"},
      {"custom.db keyed by Word and another field", "custom.db",
       "CREATE TABLE records (Word TEXT, Lang TEXT, PRIMARY KEY (Word, Lang))",
       "not a dictionary: its Word field is not its key (its key is Word and Lang together)"},
      {"words1 with another field and no key", "words1.db",
       "CREATE TABLE records (Word TEXT, Note TEXT)",
       "not a dictionary: its Word field is not its key (it has no key)"},
      {"words2 without a key", "words2.db", "CREATE TABLE records (Word TEXT)",
       "not a dictionary: its Word field is not its key (it has no key)"},
  };
  const fs::path text = dir_.path() / "text.txt";
  std::ofstream(text) << "hello word word\n";
  struct Command {
    std::vector<std::string> args;
    // False for commands that are run only against a broken custom.db; the loop skips them when
    // the broken table is words1 or words2.
    bool readsMainDictionaries;
  };
  const Command commands[] = {
      {{"dict", "add", "word", "word"}, false},
      {{"dict", "remove", "word"}, false},
      {{"dict", "list"}, false},
      {{"dict", "lookup", "word", "hello"}, true},
      {{"check", text.string()}, true},
      {{"suggest", "wrd", "helo"}, true},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    const bool custom = t.file == "custom.db";
    fs::remove_all(privateDir());
    fs::create_directories(privateDir());
    // The checker is filled again for each table, because an earlier round may have put a broken
    // words1.db there, which would otherwise spoil the round for words2.
    testing::makeCheckerDirectory(dir_.path() / "checker",
                                  {"hello", "Paris", "internationalization"});
    const fs::path file = custom ? privateDir() / t.file : dir_.path() / "checker" / t.file;
    fs::remove(file);
    {
      host::sqlite::Connection db;
      ASSERT_TRUE(db.open(file, true));
      ASSERT_TRUE(db.exec(t.create));
      // Both rows go in under each of the schemas, because none makes Word unique by itself.
      // SQLite allows NULL in a primary key of this kind and treats NULLs as distinct, so the
      // unset Note or Lang does not stop the second word.
      ASSERT_TRUE(db.exec("INSERT INTO records (Word) VALUES ('word'), ('word')"));
    }
    const std::string before = testing::fileContents(file);
    for (const Command& c : commands) {
      if (!custom && !c.readsMainDictionaries) continue;
      SCOPED_TRACE(c.args[c.args.front() == "dict" ? 1 : 0]);
      std::vector<std::string> args = c.args;
      // The options go in after the subcommand: at index 2 for dict, giving dict add --checker C
      // --private P word word, and at index 1 for the others, giving check --checker C --private P
      // text.txt.
      args.insert(args.begin() + (c.args.front() == "dict" ? 2 : 1),
                  {"--checker", checker, "--private", privateDir().string()});
      const auto r = testing::runCli(args, dir_.path());
      EXPECT_EQ(r.exitCode, 2) << r.err;
      EXPECT_EQ(r.out, "");
      // One message, naming the table and what is wrong with it.
      EXPECT_NE(r.err.find(t.why), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(custom ? "custom" : t.file.substr(0, 6)), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(testing::fileContents(file), before);
    }
  }
}

// Another program holding a lock on the custom dictionary, as the desktop host does while it
// writes.
class CustomDictionaryLock : public ::testing::Test {
 protected:
  CustomDictionary custom(std::chrono::milliseconds lockWait = host::kDefaultLockWait) {
    return CustomDictionary(tables_, host::Text(kCustomTable), lockWait);
  }
  [[nodiscard]] fs::path file() const { return dir_.path() / "custom.db"; }

  testing::TempDir dir_;
  // Built from dir_.path(), so it must stay declared after dir_: members are constructed in order
  // of declaration and destroyed in reverse, so the engine also goes before its directory.
  host::TableEngine tables_{dir_.path(), {}};
};

TEST_F(CustomDictionaryLock, ALockHeldPastTheWaitIsReportedAndChangesNothing) {
  std::vector<bool> changed;
  ASSERT_TRUE(custom().add({U"kept"}, changed));
  // BEGIN IMMEDIATE takes SQLite's write lock while others may still read; BEGIN EXCLUSIVE,
  // outside WAL mode, shuts readers out too. Either one must stop a change. The add above has made
  // the file that the second connection opens.
  for (const char* lock : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
    SCOPED_TRACE(lock);
    host::sqlite::Connection other;
    ASSERT_TRUE(other.open(file(), false));
    ASSERT_TRUE(other.exec(lock));
    CustomDictionary waiting = custom(std::chrono::milliseconds(20));
    for (bool adding : {true, false}) {
      const auto changing =
          adding ? waiting.add({U"new"}, changed) : waiting.remove({U"kept"}, changed);
      ASSERT_FALSE(changing);
      EXPECT_EQ(changing.why(), file().string() + " is locked by another program");
      // A failed call still has to set changed: one entry for the one word, false, in place of
      // what the earlier add left there.
      EXPECT_EQ(changed, std::vector<bool>{false});
    }
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  std::vector<host::Text> words;
  ASSERT_TRUE(custom().list(words));
  EXPECT_EQ(words, std::vector<host::Text>{U"kept"});
}

TEST_F(CustomDictionaryLock, ALockReleasedWithinTheWaitLetsTheChangeThrough) {
  std::vector<bool> changed;
  ASSERT_TRUE(custom().add({U"kept"}, changed));
  host::sqlite::Connection other;
  ASSERT_TRUE(other.open(file(), false));
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
  // The lock goes after about 100 ms while the add may wait 5 s, which leaves a wide margin on a
  // slow machine. The thread uses other by reference, and nothing else touches that connection
  // before the join.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.exec("COMMIT");
  });
  const auto added = custom(std::chrono::seconds(5)).add({U"new"}, changed);
  // Joined before the expectations and the end of the test: destroying a thread that is still
  // joinable ends the whole program through std::terminate.
  release.join();
  EXPECT_TRUE(added) << added.why();
  EXPECT_EQ(changed, std::vector<bool>{true});
}

}  // namespace
}  // namespace lexivet::dictionary
