/*
 * Runs the table engine and its cursors against real SQLite files in a temporary directory of each
 * test's own. Most tests create a table through the fixture, open one or more cursors on it, and
 * then post rows in a fixed order: edit mode, insert, set the field, post. Searches by key are
 * then checked for exactness and for freshness, with rows written through the same engine, a
 * second engine or a forked process. Rows from the same engine must be found at once, those of
 * others after beginAction. Refusals arrive through a callback that collects them in the fixture,
 * where tests count them.
 */
#include "host/table_engine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "host/host_path.h"
#include "host/sqlite_handle.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

class TableEngineTest : public ::testing::Test {
 protected:
  // The callback holds a pointer to the fixture, so engine and list must stay members of the same
  // object. Engines that tests make themselves get an empty callback, and their refusals show only
  // in return values.
  TableEngineTest()
      : tables_(dir_.path() / "private", [this](const Failure& f) { failures_.push_back(f); }) {}

  Text path(const std::string& name) const { return hostPathOf(dir_.path() / name); }

  // A word table like the shipped dictionaries, holding `words`.
  Text wordTable(const std::string& name, const std::vector<Text>& words) {
    // Each word becomes a row of one cell, and Word is the key, so a word given twice would clash.
    // Calling this again with the same name replaces the table's rows.
    std::vector<std::vector<Text>> rows;
    for (const Text& w : words) rows.push_back({w});
    EXPECT_TRUE(tables_.writeTable(path(name), {"Word"}, rows, "Word", "create"));
    return path(name);
  }

  // Declared before the engine because the engine is built from its path; members are destroyed in
  // reverse, so the directory also outlasts the engine.
  testing::TempDir dir_;
  TableEngine tables_;
  // Nothing empties this during a test, so an expected size counts every refusal since the test
  // began.
  std::vector<Failure> failures_;
};

TEST_F(TableEngineTest, NameWithAndWithoutDbIsOneTable) {
  wordTable("words1.db", {U"hello"});
  EXPECT_TRUE(tables_.isTable(path("words1")));
  EXPECT_TRUE(tables_.isTable(path("words1.db")));
  Cursor bare, suffixed;
  ASSERT_TRUE(bare.open(tables_, path("words1")));
  ASSERT_TRUE(suffixed.open(tables_, path("words1.db")));
  EXPECT_TRUE(bare.qlocate(U"hello"));
  EXPECT_TRUE(suffixed.qlocate(U"hello"));
}

TEST_F(TableEngineTest, PrivAliasIsThePrivateDirectory) {
  Cursor words2;
  // This empty table serves only as the pattern whose field the new custom table takes over.
  ASSERT_TRUE(words2.open(tables_, wordTable("words2.db", {})));
  EXPECT_FALSE(tables_.isTable(U":PRIV:custom.db"));
  ASSERT_TRUE(words2.createLike(U":PRIV:custom.db", "Word"));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "private" / "custom.db"));
  EXPECT_TRUE(tables_.isTable(U":PRIV:custom"));
  Cursor custom;
  ASSERT_TRUE(custom.open(tables_, U":PRIV:custom"));
  EXPECT_EQ(custom.fieldNames(), std::vector<std::string>{"Word"});
  // Creating over an existing table would lose its rows.
  EXPECT_FALSE(words2.createLike(U":PRIV:custom.db", "Word"));
  EXPECT_FALSE(failures_.empty());
}

TEST_F(TableEngineTest, MissingTableIsReportedByName) {
  Cursor cursor;
  EXPECT_FALSE(cursor.open(tables_, path("nowhere")));
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].operation, "open");
  EXPECT_NE(failures_[0].subject.find("nowhere"), std::string::npos);
  // A cursor that failed to open can still be asked and simply finds nothing.
  EXPECT_FALSE(cursor.qlocate(U"x"));
}

TEST_F(TableEngineTest, EditModeLastsAcrossPostsAndOtherCursorsSeeRowsAtOnce) {
  const Text table = wordTable("custom.db", {});
  Cursor writer, reader;
  ASSERT_TRUE(writer.open(tables_, table));
  ASSERT_TRUE(reader.open(tables_, table));
  // Called once for both rows: the second insert below works only if posting does not end edit
  // mode.
  ASSERT_TRUE(writer.edit());
  for (const Text& word : {Text(U"Lexivet"), Text(U"adress")}) {
    ASSERT_TRUE(writer.insertrecord());
    ASSERT_TRUE(writer.setField("word", word));  // any letter case names the field
    ASSERT_TRUE(writer.postrecord());
    EXPECT_TRUE(reader.qlocate(word));
    EXPECT_EQ(reader.field("WORD"), word);
  }
  EXPECT_TRUE(failures_.empty());
}

TEST_F(TableEngineTest, InsertNeedsEditMode) {
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, wordTable("custom.db", {})));
  // The cursor is open but edit() was not called, so the insert must be refused and reported once.
  EXPECT_FALSE(cursor.insertrecord());
  EXPECT_EQ(failures_.size(), 1u);
}

TEST_F(TableEngineTest, QlocateIsExactWhateverTheLocateSetting) {
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, wordTable("words1.db", {U"Mark", U"mark", U"NASA"})));
  // Switched on after the cursor was opened, this must leave key searches alone: "MARK" is still
  // not found although "Mark" and "mark" are both there.
  tables_.ignoreCaseInLocate();
  struct Case {
    std::u32string_view key;
    bool found;
  };
  const Case cases[] = {{U"Mark", true},  {U"mark", true}, {U"MARK", false},
                        {U"nasa", false}, {U"NASA", true}, {U"Mar", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(cursor.qlocate(c.key), c.found) << toUtf8(c.key);
    if (c.found) {
      // Finding some row is not enough: a search for "mark" that landed on "Mark" would fail here.
      EXPECT_EQ(cursor.field("Word"), Text(c.key));
    }
  }
}

TEST_F(TableEngineTest, KeysHoldingQuotesAndSqlAreStoredAsTheyAre) {
  // The values hold what would break a statement pasted together from text, the wildcards of LIKE,
  // a backslash and a key of 200 letters.
  const std::vector<Text> words = {U"O'Brien", U"say \"hi\"", U"x'); DROP TABLE records; --", U"%",
                                   U"_",       U"a\\b",       std::u32string(200, U'z')};
  const Text table = wordTable("custom.db", {});
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, table));
  ASSERT_TRUE(cursor.edit());
  for (const Text& w : words) {
    ASSERT_TRUE(cursor.insertrecord());
    ASSERT_TRUE(cursor.setField("Word", w));
    ASSERT_TRUE(cursor.postrecord()) << toUtf8(w);
  }
  // Searched only after all are posted, so a value that ran as SQL and harmed the table would show
  // in the others too.
  for (const Text& w : words) EXPECT_TRUE(cursor.qlocate(w)) << toUtf8(w);
  EXPECT_FALSE(cursor.qlocate(U"O"));  // no pattern matching
  // As a LIKE pattern this would match every row; as a key it matches none.
  EXPECT_FALSE(cursor.qlocate(U"%%"));
}

TEST_F(TableEngineTest, RefusedPostIsReportedAndTheNextInsertStartsClean) {
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, wordTable("custom.db", {U"twice"})));
  ASSERT_TRUE(cursor.edit());
  ASSERT_TRUE(cursor.insertrecord());
  // The table already holds this key, so setting the field succeeds and only the post is refused.
  ASSERT_TRUE(cursor.setField("Word", U"twice"));
  EXPECT_FALSE(cursor.postrecord());
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].operation, "postrecord");
  // There is no new edit() here: the refusal must leave edit mode on and drop the pending row, or
  // "twice" would get in the way of "once".
  ASSERT_TRUE(cursor.insertrecord());
  ASSERT_TRUE(cursor.setField("Word", U"once"));
  EXPECT_TRUE(cursor.postrecord());
}

TEST_F(TableEngineTest, LocatenextAfterHomeLandsOnEachMatchInTableOrder) {
  const Text inventory = path("findobs.db");
  ASSERT_TRUE(tables_.writeTable(
      inventory, {"ObjectName", "ObjectClass"},
      {{U"name", U"Field"}, {U"logo", U"Bitmap"}, {U"city", U"Field"}, {U"note", U"Field"}}));
  Cursor tc;
  ASSERT_TRUE(tc.open(tables_, inventory));
  int fields = 0;
  tc.scan("ObjectClass", U"Field", [&] { ++fields; });
  EXPECT_EQ(fields, 3);
  // The first match is also the first row of the table, so home has to leave the cursor where
  // locatenext still considers that row.
  ASSERT_TRUE(tc.home());
  for (const char32_t* expected : {U"name", U"city", U"note"}) {
    ASSERT_TRUE(tc.locatenext("ObjectClass", U"Field"));
    EXPECT_EQ(tc.field("ObjectName"), Text(expected));
  }
  // After "note" the search must stop and not start over at "name".
  EXPECT_FALSE(tc.locatenext("ObjectClass", U"Field"));
  // Written anew, the inventory replaces the earlier one.
  ASSERT_TRUE(tables_.writeTable(inventory, {"ObjectName", "ObjectClass"}, {{U"only", U"Box"}}));
  fields = 0;
  // The cursor was opened before the rewrite, and must see the new single row, which is a Box,
  // rather than the three old fields.
  tc.scan("ObjectClass", U"Field", [&] { ++fields; });
  EXPECT_EQ(fields, 0);
}

TEST_F(TableEngineTest, PostedRowsSurviveReopening) {
  const Text table = wordTable("custom.db", {});
  {
    // The block ends this engine and its cursor before the second one opens, so the row can only
    // come from the file.
    TableEngine first(dir_.path() / "private", {});
    Cursor cursor;
    ASSERT_TRUE(cursor.open(first, table));
    ASSERT_TRUE(cursor.edit());
    ASSERT_TRUE(cursor.insertrecord());
    ASSERT_TRUE(cursor.setField("Word", U"kept"));
    ASSERT_TRUE(cursor.postrecord());
  }
  TableEngine second(dir_.path() / "private", {});
  Cursor cursor;
  ASSERT_TRUE(cursor.open(second, table));
  EXPECT_TRUE(cursor.qlocate(U"kept"));
}

TEST_F(TableEngineTest, PostedRowSurvivesACrashRightAfterThePost) {
  const Text table = wordTable("custom.db", {});
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens an engine of its own, since an SQLite connection must not be used across a
    // fork.
    TableEngine engine(dir_.path() / "private", {});
    Cursor cursor;
    const bool posted = cursor.open(engine, table) && cursor.edit() && cursor.insertrecord() &&
                        cursor.setField("Word", U"crash") && cursor.postrecord();
    // Leaving with a code rather than by a signal lets the parent tell a failed post from the
    // intended kill. _exit also runs no destructors, so the fixture the child inherited is left to
    // the parent.
    if (!posted) _exit(3);
    // This signal cannot be caught, so whatever the post had not yet handed to the system is lost.
    // It stands for a crash of the process, not for a power failure.
    kill(getpid(), SIGKILL);  // no destructor, no close
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not post";
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, table));
  EXPECT_TRUE(cursor.qlocate(U"crash"));
}

// Key searches answer from an in-memory index of the key column; these pin down that it never
// answers from a stale picture of the file.

bool post(Cursor& cursor, const Text& word) {
  // The cursor must already be in edit mode. The chain stops at the first refusal, so false means
  // that nothing was posted.
  return cursor.insertrecord() && cursor.setField("Word", word) && cursor.postrecord();
}

TEST_F(TableEngineTest, RowsPostedInThisProcessAreFoundAtOnce) {
  const Text table = wordTable("custom.db", {U"early"});
  Cursor writer, reader;
  ASSERT_TRUE(writer.open(tables_, table));
  ASSERT_TRUE(reader.open(tables_, table));
  ASSERT_TRUE(writer.edit());
  EXPECT_FALSE(reader.qlocate(U"late"));  // the index is read here
  ASSERT_TRUE(post(writer, U"late"));
  EXPECT_TRUE(reader.qlocate(U"late"));
  // A changed key is found under its new spelling only.
  ASSERT_TRUE(writer.qlocate(U"early"));
  // Without insertrecord this changes the row that qlocate has just landed on, so the index has to
  // drop "early" as well as gain "earlier".
  ASSERT_TRUE(writer.setField("Word", U"earlier"));
  ASSERT_TRUE(writer.postrecord());
  EXPECT_FALSE(reader.qlocate(U"early"));
  EXPECT_TRUE(reader.qlocate(U"earlier"));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(TableEngineTest, RowsPostedByAnotherConnectionAreFoundFromTheNextAction) {
  const Text table = wordTable("custom.db", {U"mine"});
  Cursor reader;
  ASSERT_TRUE(reader.open(tables_, table));
  // This search comes before the other connection writes, so the index is already filled and has
  // to be renewed to find the new row.
  EXPECT_TRUE(reader.qlocate(U"mine"));
  {
    TableEngine other(dir_.path() / "private", {});
    Cursor writer;
    ASSERT_TRUE(writer.open(other, table));
    ASSERT_TRUE(writer.edit());
    ASSERT_TRUE(post(writer, U"theirs"));
  }
  // The promise tested is freshness from this call on; whether the row could be found sooner is
  // left open.
  tables_.beginAction();
  EXPECT_TRUE(reader.qlocate(U"theirs"));
  EXPECT_TRUE(reader.qlocate(U"mine"));
}

TEST_F(TableEngineTest, RowsPostedByAnotherProcessAreFoundFromTheNextAction) {
  const Text table = wordTable("custom.db", {});
  Cursor reader;
  ASSERT_TRUE(reader.open(tables_, table));
  // The miss fills the index while the table is empty, so the search after the fork would fail if
  // that picture were kept.
  EXPECT_FALSE(reader.qlocate(U"forked"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TableEngine engine(dir_.path() / "private", {});
    Cursor writer;
    // The conditional applies to the whole chain: 0 if opening, edit mode and post all worked,
    // otherwise 3. _exit keeps the child from going on into the rest of the test run.
    _exit(writer.open(engine, table) && writer.edit() && post(writer, U"forked") ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not post";
  tables_.beginAction();
  EXPECT_TRUE(reader.qlocate(U"forked"));
}

TEST_F(TableEngineTest, ARewrittenTableIsSearchedAnew) {
  const Text table = wordTable("words1.db", {U"old"});
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, table));
  EXPECT_TRUE(cursor.qlocate(U"old"));
  // No beginAction follows, so the rewrite itself must make the open cursor's index out of date.
  wordTable("words1.db", {U"new"});  // through the same, shared connection
  EXPECT_FALSE(cursor.qlocate(U"old"));
  EXPECT_TRUE(cursor.qlocate(U"new"));
}

// Keys are compared in NFC: a key stored both ways is found, in either form, on the row of its
// NFC form; one stored only decomposed is found as well.
TEST_F(TableEngineTest, AKeyStoredBothWaysIsFoundOnTheRowOfItsNfcForm) {
  const Text table = path("people.db");
  // The decomposed spelling is stored first, so a search that took the first row equal after
  // normalising would answer "Decomposed" and fail.
  ASSERT_TRUE(tables_.writeTable(
      table, {"Name", "City"},
      {{U"Zoe\u0308", U"Decomposed"}, {U"Zo\u00eb", U"Composed"}, {U"Rene\u0301", U"Only"}},
      "Name"));
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, table));
  for (const Text& name : {Text(U"Zo\u00eb"), Text(U"Zoe\u0308")}) {
    ASSERT_TRUE(cursor.qlocate(name));
    EXPECT_EQ(cursor.field("City"), Text(U"Composed"));
  }
  ASSERT_TRUE(cursor.qlocate(U"Ren\u00e9"));
  EXPECT_EQ(cursor.field("City"), Text(U"Only"));
}

TEST_F(TableEngineTest, KeySearchOnAWiderTableReadsTheWholeRow) {
  const Text table = path("people.db");
  ASSERT_TRUE(tables_.writeTable(table, {"Name", "City"},
                                 {{U"Ada", U"London"}, {U"Grace", U"Arlington"}}, "Name"));
  Cursor cursor;
  ASSERT_TRUE(cursor.open(tables_, table));
  // The later row is sought first and the earlier one after it, so each search must move the
  // cursor, whatever the order. City is not part of the key and has to come from the row itself.
  ASSERT_TRUE(cursor.qlocate(U"Grace"));
  EXPECT_EQ(cursor.field("City"), Text(U"Arlington"));
  ASSERT_TRUE(cursor.qlocate(U"Ada"));
  EXPECT_EQ(cursor.field("Name"), Text(U"Ada"));
  EXPECT_EQ(cursor.field("City"), Text(U"London"));
}

// In the third case the key fields are expected in the order of the PRIMARY KEY clause, Lang
// before Word, not in that of the columns.
TEST_F(TableEngineTest, KeyFieldsAreThePrimaryKeyAndAKeySearchNeedsAKeyOfOneField) {
  struct Case {
    const char* create;
    std::vector<std::string> keyFields;
    bool searched;  // whether qlocate finds the row by its Word
  };
  const Case cases[] = {
      {"CREATE TABLE records (Word TEXT PRIMARY KEY NOT NULL)", {"Word"}, true},
      {"CREATE TABLE records (Word TEXT)", {}, false},
      {"CREATE TABLE records (Word TEXT, Lang TEXT, PRIMARY KEY (Lang, Word))",
       {"Lang", "Word"},
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.create);
    const std::filesystem::path file = dir_.path() / ("keys" + std::to_string(n++) + ".db");
    {
      // The tables are made by plain SQL to get key shapes that writeTable is not asked for here;
      // the block closes the connection before the engine opens the file.
      sqlite::Connection db;
      ASSERT_TRUE(db.open(file, true));
      ASSERT_TRUE(db.exec(c.create));
      // Every table holds this row, so a search that fails does so for want of a single-field key,
      // not of the word. Lang stays null, which SQLite accepts in such a key.
      ASSERT_TRUE(db.exec("INSERT INTO records (Word) VALUES ('hello')"));
    }
    Cursor cursor;
    ASSERT_TRUE(cursor.open(tables_, hostPathOf(file)));
    EXPECT_EQ(cursor.keyFields(), c.keyFields);
    EXPECT_EQ(cursor.qlocate(U"hello"), c.searched);
  }
}

TEST_F(TableEngineTest, CreatingKeepsOrRefusesATableThereAndFillsAFileThatHoldsNone) {
  Cursor words2;
  ASSERT_TRUE(words2.open(tables_, wordTable("words2.db", {})));
  const std::filesystem::path custom = dir_.path() / "private" / "custom.db";
  std::filesystem::create_directories(custom.parent_path());
  // The temporary stream creates the file and closes it at once with no bytes in it, which SQLite
  // takes for an empty database.
  std::ofstream(custom, std::ios::binary);  // empty: no table yet
  EXPECT_TRUE(tables_.holdsNoTable(U":PRIV:custom.db"));
  ASSERT_TRUE(words2.createLike(U":PRIV:custom.db", "Word"));
  EXPECT_FALSE(tables_.holdsNoTable(U":PRIV:custom.db"));
  {
    Cursor writer;
    ASSERT_TRUE(writer.open(tables_, U":PRIV:custom.db"));
    ASSERT_TRUE(writer.edit());
    ASSERT_TRUE(writer.insertrecord());
    // This row is the witness: if Keep or Refuse below made the table anew, the last search would
    // miss it.
    ASSERT_TRUE(writer.setField("Word", U"kept"));
    ASSERT_TRUE(writer.postrecord());
  }
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(words2.createLike(U":PRIV:custom.db", "Word", IfThere::Keep));
  EXPECT_TRUE(failures_.empty());
  // Refuse differs from Keep in the result and the report, not in what happens to the rows.
  EXPECT_FALSE(words2.createLike(U":PRIV:custom.db", "Word", IfThere::Refuse));
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].cause, "the table already exists");
  Cursor custom2;
  ASSERT_TRUE(custom2.open(tables_, U":PRIV:custom.db"));
  EXPECT_TRUE(custom2.qlocate(U"kept"));
  // Nothing of the creation is left beside it.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(custom.parent_path())) {
    // Everything regular in the directory counts, so a temporary or journal file left beside
    // custom.db would make the number exceed one.
    files += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace lexivet::host
