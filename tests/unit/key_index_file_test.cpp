// The key index file beside a table: used while it matches the table file, ignored (the rows
// are read instead) when the table changed behind it, when it is broken or belongs to another
// table, and when the table is in write-ahead-log mode.
#include "host/key_index_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "checker_directory.h"
#include "host/host_path.h"
#include "host/sqlite_handle.h"
#include "host/table_engine.h"
#include "host/table_file.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

namespace fs = std::filesystem;

class KeyIndexFile : public ::testing::Test {
 protected:
  KeyIndexFile()
      : tables_(dir_.path() / "private", [this](const Failure& f) { failures_.push_back(f); }) {
    tables_.setNotices([this](const std::string& text) { notices_.push_back(text); });
  }

  fs::path file(const std::string& name) const { return dir_.path() / name; }

  // A word table with its index file, as `dict build` writes the main dictionaries (in key
  // order), or in rowid order.
  fs::path indexedTable(const std::string& name, const std::vector<Text>& words,
                        RowOrder order = RowOrder::Key) {
    std::vector<std::vector<Text>> rows;
    for (const Text& w : words) rows.push_back({w});
    const Text path = hostPathOf(file(name));
    EXPECT_TRUE(tables_.writeTable(path, {"Word"}, rows, "Word", "create", order));
    EXPECT_TRUE(tables_.writeKeyIndex(path, "create"));
    return file(name);
  }

  // Replaces the table's index by one that matches the table file as it is but holds only
  // `word`: a search that finds it was answered by the index file, not by the rows.
  static void lyingIndex(const fs::path& table, const std::string& word = "gamma") {
    sqlite::Connection db;
    ASSERT_TRUE(db.open(table, false));
    const auto stamp = readTableStamp(db.get());
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(writeKeyIndexFile(keyIndexFileOf(table), *stamp, "Word", {{word, 1}}));
  }

  // Whether a fresh cursor, in a new action, finds each word.
  std::vector<bool> found(const fs::path& table, const std::vector<Text>& words) {
    tables_.beginAction();
    Cursor cursor;
    EXPECT_TRUE(cursor.open(tables_, hostPathOf(table)));
    std::vector<bool> answers;
    for (const Text& w : words) answers.push_back(cursor.qlocate(w));
    return answers;
  }

  testing::TempDir dir_;
  TableEngine tables_;
  std::vector<Failure> failures_;
  std::vector<std::string> notices_;
};

using Answers = std::vector<bool>;

TEST_F(KeyIndexFile, SearchesAnswerFromTheIndexFileWhileItMatchesTheTable) {
  std::vector<Text> words;
  for (int i = 0; i < 5000; ++i) words.push_back(text("w" + std::to_string(i * 7)));
  words.push_back(U"cafe\u0301");  // stored decomposed, found in NFC
  const fs::path table = indexedTable("words1.db", words);
  ASSERT_TRUE(fs::exists(keyIndexFileOf(table)));
  EXPECT_EQ(found(table, {U"w0", U"w34993", U"w34994", U"w1", U"caf\u00e9", U"cafe\u0301", U""}),
            (Answers{true, true, false, false, true, true, false}));
  {
    Cursor cursor;
    ASSERT_TRUE(cursor.open(tables_, hostPathOf(table)));
    ASSERT_TRUE(cursor.qlocate(U"w70"));
    EXPECT_EQ(cursor.field("Word"), Text(U"w70"));  // the rowid in the index is the row's
  }
  lyingIndex(table);
  EXPECT_EQ(found(table, {U"gamma", U"w0"}), (Answers{true, false}));
  EXPECT_TRUE(failures_.empty());
}

// Rows written into the table file by another process, through SQLite.
void writeBehindTheIndex(const fs::path& table, const std::vector<std::string>& statements) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite::Connection db;
    bool ok = db.open(table, false).ok();
    for (const std::string& sql : statements) ok = ok && db.exec(sql);
    _exit(ok ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not write";
}

TEST_F(KeyIndexFile, AChangeBehindTheIndexIsSeenFromTheNextAction) {
  const fs::path table = indexedTable("words1.db", {U"alpha", U"beta"});
  lyingIndex(table);
  Cursor reader;
  ASSERT_TRUE(reader.open(tables_, hostPathOf(table)));
  tables_.beginAction();
  EXPECT_TRUE(reader.qlocate(U"gamma"));  // the index is in use
  writeBehindTheIndex(table, {"INSERT INTO records VALUES ('delta')"});
  EXPECT_TRUE(reader.qlocate(U"gamma")) << "within the action the index is trusted";
  tables_.beginAction();
  EXPECT_TRUE(reader.qlocate(U"delta"));
  EXPECT_TRUE(reader.qlocate(U"alpha"));
  EXPECT_FALSE(reader.qlocate(U"gamma"));
  // A fresh index, then a row deleted behind it.
  ASSERT_TRUE(tables_.writeKeyIndex(hostPathOf(table), "create"));
  writeBehindTheIndex(table, {"DELETE FROM records WHERE Word = 'alpha'"});
  tables_.beginAction();
  EXPECT_FALSE(reader.qlocate(U"alpha"));
  EXPECT_TRUE(reader.qlocate(U"delta"));
}

TEST_F(KeyIndexFile, ANewProcessSeesAWordAddedBehindTheIndex) {
  const fs::path checker = file("checker");
  testing::makeCheckerDirectory(checker, {"hello", "Paris"});
  for (const char* table : {"words1.db", "words2.db"}) {
    EXPECT_TRUE(fs::exists(keyIndexFileOf(checker / table))) << table;
  }
  const auto lookup = [&] {
    return testing::runCli({"dict", "lookup", "--checker", checker.string(), "--private",
                            file("private").string(), "hello", "zebra", "paris"},
                           dir_.path());
  };
  const auto before = lookup();
  EXPECT_EQ(before.out, "FOUND:  hello\nNOT FOUND\nFOUND:  Paris\n");
  EXPECT_EQ(before.err, "");
  writeBehindTheIndex(checker / "words1.db", {"INSERT INTO records VALUES ('zebra')"});
  const auto after = lookup();
  EXPECT_EQ(after.out, "FOUND:  hello\nFOUND:  zebra\nFOUND:  Paris\n");
  // Said once, however many words are looked up.
  EXPECT_EQ(after.err, "lexivet-cli: " + keyIndexFileOf(checker / "words1.db").string() +
                           " does not match words1.db: looking words up from the table (slower); "
                           "run lexivet-cli dict build to renew it\n");
}

TEST_F(KeyIndexFile, RowsPostedInThisProcessAreFoundAtOnce) {
  const fs::path table = indexedTable("words1.db", {U"alpha"});
  lyingIndex(table);
  Cursor reader, writer;
  ASSERT_TRUE(reader.open(tables_, hostPathOf(table)));
  ASSERT_TRUE(writer.open(tables_, hostPathOf(table)));
  EXPECT_TRUE(reader.qlocate(U"gamma"));
  ASSERT_TRUE(writer.edit());
  ASSERT_TRUE(writer.insertrecord());
  ASSERT_TRUE(writer.setField("Word", U"posted"));
  ASSERT_TRUE(writer.postrecord());
  EXPECT_TRUE(reader.qlocate(U"posted"));
  EXPECT_TRUE(reader.qlocate(U"alpha"));
  EXPECT_FALSE(reader.qlocate(U"gamma"));
  ASSERT_TRUE(writer.qlocate(U"alpha"));
  ASSERT_TRUE(writer.setField("Word", U"renamed"));
  ASSERT_TRUE(writer.postrecord());
  EXPECT_FALSE(reader.qlocate(U"alpha"));
  EXPECT_TRUE(reader.qlocate(U"renamed"));
}

TEST_F(KeyIndexFile, ARowInsertedInAnOpenTransactionIsFoundThoughTheFileDoesNotShowIt) {
  const fs::path table = indexedTable("words1.db", {U"alpha"});
  lyingIndex(table);
  Cursor reader;
  ASSERT_TRUE(reader.open(tables_, hostPathOf(table)));
  const auto shared = tables_.files().file(hostPathOf(table));
  ASSERT_TRUE(shared);
  sqlite::Connection& db = (*shared)->connection();
  ASSERT_TRUE(db.exec("BEGIN"));
  ASSERT_TRUE(db.exec("INSERT INTO records VALUES ('pending')"));
  (*shared)->rowInserted("pending", sqlite3_last_insert_rowid(db.get()));
  tables_.beginAction();
  EXPECT_TRUE(reader.qlocate(U"pending"));
  EXPECT_FALSE(reader.qlocate(U"gamma"));
  ASSERT_TRUE(db.exec("ROLLBACK"));
}

constexpr std::size_t kHeaderBytes = 344;

TEST_F(KeyIndexFile, ABrokenIndexFileIsIgnored) {
  const fs::path table = indexedTable("words1.db", {U"alpha"});
  lyingIndex(table);
  const fs::path index = keyIndexFileOf(table);
  const std::string whole = testing::fileContents(index);
  ASSERT_EQ(found(table, {U"gamma"}), Answers{true});
  struct Case {
    const char* what;
    std::string bytes;
  };
  const auto flipped = [&](std::size_t at) {
    std::string bytes = whole;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"a few bytes", whole.substr(0, 7)},
      {"the header only", whole.substr(0, kHeaderBytes)},
      {"one byte short", whole.substr(0, whole.size() - 1)},
      {"one byte more", whole + "x"},
      {"another magic", flipped(0)},
      {"another version", flipped(8)},
      {"another byte order", flipped(16)},
      {"another table header", flipped(24 + 24)},  // the change counter
      {"another key field", flipped(128)},
      {"another key count", flipped(212)},
      {"the checksum", flipped(336)},
      {"not an index", std::string(whole.size(), 'k')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(index, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(found(table, {U"alpha", U"gamma"}), (Answers{true, false}));
  }
  // A damaged body behind a sound header cannot be told from a sound one, but it must not
  // crash or hang a search: starts, lengths and entries anywhere.
  for (const char fill : {'\0', '\x7f', '\xff'}) {
    std::string bytes =
        whole.substr(0, kHeaderBytes) + std::string(whole.size() - kHeaderBytes, fill);
    std::ofstream(index, std::ios::binary | std::ios::trunc) << bytes;
    found(table, {U"alpha", U"gamma", U"a much longer word than any there"});
  }
  std::error_code ec;
  fs::remove(index, ec);
  EXPECT_EQ(found(table, {U"alpha", U"gamma"}), (Answers{true, false}));
}

// Bytes changed anywhere behind the header of a real index, with every section in use: wrong
// answers at worst, never a read outside the file (the sanitizer build would stop it).
TEST_F(KeyIndexFile, ADamagedBodyIsNeverReadOutOfBounds) {
  std::vector<Text> words;
  for (int i = 0; i < 2000; ++i) words.push_back(text("w" + std::to_string(i * 13) + "s"));
  words.push_back(U"cafe\u0301");  // found by its NFC form, from the section of such keys
  const fs::path table = indexedTable("words1.db", words, RowOrder::Rowid);
  const fs::path index = keyIndexFileOf(table);
  const std::string whole = testing::fileContents(index);
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> at(kHeaderBytes, whole.size() - 1);
  for (int round = 0; round < 60; ++round) {
    std::string bytes = whole;
    for (int n = 0; n < 40; ++n) bytes[at(random)] = static_cast<char>(random());
    std::ofstream(index, std::ios::binary | std::ios::trunc) << bytes;
    found(table, {U"w0s", U"w13s", U"w25987s", U"caf\u00e9", U"w1"});
  }
}

// Lengths and rowids are packed in as few bytes as they need: each at the edges of one, two
// and more bytes, and a rowid SQLite allows that is negative, comes back as it went in.
TEST_F(KeyIndexFile, KeysAndRowidsOfEveryPackedSizeComeBackWhole) {
  std::vector<std::pair<std::string, long long>> keys;
  for (const std::size_t length : {0, 1, 127, 128, 300, 16383, 16384, 70000}) {
    keys.emplace_back(std::string(length, 'k') + "/", static_cast<long long>(length));
  }
  for (const long long rowid : {0LL, 127LL, 128LL, 16383LL, 16384LL, 4294967295LL, 4294967296LL,
                                9223372036854775807LL, -1LL, -9223372036854775807LL - 1}) {
    keys.emplace_back("row" + std::to_string(rowid), rowid);
  }
  keys.emplace_back("row0", 99);  // a key given twice keeps its first row
  TableStamp stamp;
  stamp.fileSize = 1;
  const fs::path index = file("packed.keys");
  ASSERT_TRUE(writeKeyIndexFile(index, stamp, "Word", keys));
  const auto mapped = MappedKeyIndex::open(index, stamp, "Word");
  ASSERT_TRUE(mapped);
  for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
    SCOPED_TRACE(keys[k].first.substr(0, 20));
    EXPECT_EQ(mapped->find(keys[k].first), keys[k].second);
    // The same bytes one shorter or longer are other keys.
    EXPECT_FALSE(mapped->find(keys[k].first.substr(0, keys[k].first.size() - 1)));
    EXPECT_FALSE(mapped->find(keys[k].first + "/"));
  }
}

TEST_F(KeyIndexFile, AnIndexOfAnotherTableIsIgnored) {
  const fs::path table = indexedTable("words1.db", {U"alpha"});
  const fs::path twin = indexedTable("twin.db", {U"gamma"});  // alike in shape and size
  lyingIndex(twin, "delta");
  ASSERT_EQ(found(twin, {U"gamma", U"delta"}), (Answers{false, true}));
  fs::copy_file(keyIndexFileOf(twin), keyIndexFileOf(table), fs::copy_options::overwrite_existing);
  EXPECT_EQ(found(table, {U"alpha", U"delta"}), (Answers{true, false}));
  // Nor does another table put where the index's table was pass for it.
  lyingIndex(table, "delta");
  fs::copy_file(twin, table, fs::copy_options::overwrite_existing);
  EXPECT_EQ(found(table, {U"gamma", U"delta"}), (Answers{true, false}));
}

// However the table and its index are copied or installed, the copy holds what the index was
// made from: its index is used.
TEST_F(KeyIndexFile, ACopyOfTheTableWithItsIndexUsesTheIndex) {
  const fs::path table = indexedTable("words1.db", {U"alpha"});
  lyingIndex(table);
  struct Case {
    const char* how;
    std::vector<std::string> command;  // then the two files and the folder they go into
  };
  const Case cases[] = {
      {"cp -a", {"/bin/cp", "-a"}},
      {"cp", {"/bin/cp"}},
      {"install", {"/usr/bin/install", "-m", "0444"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const fs::path into = file(std::string("copy by ") + c.how);
    fs::create_directories(into);
    std::vector<std::string> args(c.command.begin() + 1, c.command.end());
    args.push_back(table.string());
    args.push_back(keyIndexFileOf(table).string());
    args.push_back(into.string());
    auto copying = testing::startProcess(c.command.front(), args, dir_.path());
    ASSERT_TRUE(copying.wait());
    ASSERT_EQ(copying.status(), 0) << testing::fileContents(copying.errFile());
    fs::permissions(into, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(found(into / "words1.db", {U"gamma", U"alpha"}), (Answers{true, false}));
    EXPECT_EQ(tables_.keyIndexUse(hostPathOf(into / "words1.db")), IndexUse::Used);
    fs::permissions(into, fs::perms::owner_all);
  }
  EXPECT_TRUE(notices_.empty());
}

// Every commit that changes the table, by whatever program in whatever journal mode, leaves the
// index unused from then on (its rows are searched instead), and that is told once.
TEST_F(KeyIndexFile, EveryCommittedWriteLeavesTheIndexUnused) {
  if (!fs::exists("/usr/bin/sqlite3")) GTEST_SKIP() << "no sqlite3 shell (package sqlite3)";
  struct Case {
    const char* what;
    std::string sql;  // run by the sqlite3 shell
    Answers rows;     // then found: alpha, beta, delta
  };
  const Answers inserted{true, true, true};
  const Answers unchanged{true, true, false};
  const Case cases[] = {
      {"an insert", "INSERT INTO records VALUES ('delta')", inserted},
      {"a delete", "DELETE FROM records WHERE Word = 'beta'", {true, false, false}},
      {"an update to the same value", "UPDATE records SET Word = Word", unchanged},
      {"a schema change", "CREATE INDEX byWord ON records (Word)", unchanged},
      {"the build id", "PRAGMA user_version = 7", unchanged},
      {"a vacuum", "VACUUM", unchanged},
      {"no journal", "PRAGMA journal_mode = OFF; INSERT INTO records VALUES ('delta')", inserted},
      {"a journal in memory", "PRAGMA journal_mode = MEMORY; INSERT INTO records VALUES ('delta')",
       inserted},
      {"exclusive locking, two commits",
       "PRAGMA locking_mode = EXCLUSIVE; INSERT INTO records VALUES ('delta');"
       "DELETE FROM records WHERE Word = 'delta'; INSERT INTO records VALUES ('delta')",
       inserted},
      {"a write-ahead log", "PRAGMA journal_mode = WAL; INSERT INTO records VALUES ('delta')",
       inserted},
      {"a write-ahead log and back",
       "PRAGMA journal_mode = WAL; INSERT INTO records VALUES ('delta'); "
       "PRAGMA journal_mode = DELETE",
       inserted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices_.clear();
    const fs::path table = indexedTable(std::string(c.what) + ".db", {U"alpha", U"beta"});
    lyingIndex(table);
    ASSERT_EQ(found(table, {U"gamma"}), Answers{true});
    auto shell = testing::startProcess("/usr/bin/sqlite3", {table.string(), c.sql}, dir_.path());
    ASSERT_TRUE(shell.wait());
    ASSERT_EQ(shell.status(), 0) << testing::fileContents(shell.errFile());
    EXPECT_EQ(found(table, {U"alpha", U"beta", U"delta"}), c.rows);
    EXPECT_EQ(found(table, {U"gamma"}), Answers{false});
    EXPECT_NE(tables_.keyIndexUse(hostPathOf(table)), IndexUse::Used);
    EXPECT_EQ(notices_,
              std::vector<std::string>{keyIndexFileOf(table).string() + " does not match " +
                                       c.what + ".db: looking words up from the table (slower)"});
  }
}

TEST_F(KeyIndexFile, AWriteAheadLogTableBypassesTheIndex) {
  const fs::path table = indexedTable("words1.db", {U"alpha"});
  sqlite::Connection other;
  ASSERT_TRUE(other.open(table, false));
  ASSERT_TRUE(other.exec("PRAGMA journal_mode = WAL"));
  sqlite::Connection probe;
  ASSERT_TRUE(probe.open(table, false));
  EXPECT_FALSE(readTableStamp(probe.get()));
  EXPECT_FALSE(tables_.writeKeyIndex(hostPathOf(table), "create"));
  // An index that matches the file byte for byte: a write into the log leaves the file as it
  // was, so only the mode can tell.
  TableStamp stamp;
  std::ifstream(table, std::ios::binary).read(reinterpret_cast<char*>(stamp.header.data()), 100);
  stamp.fileSize = fs::file_size(table);
  ASSERT_TRUE(writeKeyIndexFile(keyIndexFileOf(table), stamp, "Word", {{"gamma", 1}}));
  ASSERT_TRUE(other.exec("INSERT INTO records VALUES ('logged')"));
  EXPECT_EQ(found(table, {U"alpha", U"logged", U"gamma"}), (Answers{true, true, false}));
}

TEST_F(KeyIndexFile, AReadOnlyDirectoryIsSearchedWithOrWithoutItsIndex) {
  const fs::path dir = file("read-only");
  fs::create_directories(dir);
  const fs::path table = dir / "words1.db";
  std::vector<std::vector<Text>> rows{{U"alpha"}};
  ASSERT_TRUE(tables_.writeTable(hostPathOf(table), {"Word"}, rows, "Word", "create"));
  const auto readOnly = [&](bool yes) {
    const auto mode = yes ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all;
    fs::permissions(dir, mode);
    fs::permissions(table,
                    yes ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write);
  };
  for (bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "with an index" : "without one");
    if (indexed) lyingIndex(table);
    readOnly(true);
    EXPECT_EQ(found(table, {U"alpha", U"gamma"}), (Answers{!indexed, indexed}));
    readOnly(false);
  }
  EXPECT_TRUE(failures_.empty());
}

}  // namespace
}  // namespace lexivet::host
