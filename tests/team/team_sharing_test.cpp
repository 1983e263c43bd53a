// Several programs on one team table: what one commits, the others' key searches find from
// their next action on; a record lock held by one is refused to the others and dies with the
// session that held it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "../unit/run_process.h"
#include "eventually.h"
#include "host/table_batch.h"
#include "host/table_engine.h"
#include "team_database.h"

namespace lexivet::host {
namespace {

using namespace std::chrono_literals;
using testing::TeamDatabase;

// The fixture is one program on a table keyed by Word. Tests let a second program, or plain SQL on
// another connection, change that table and watch the effect through cursor_.
class TeamSharingTest : public TeamDatabase {
 protected:
  void SetUp() override {
    TeamDatabase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The connection is kept as well as handed to the engine, so that a test can put a second
    // engine on the same one.
    server_ = connect();
    tables_ = engine(&failures_, server_);
    ASSERT_TRUE(tables_->createTable(U":TEAM:custom", {"Word"}, "Word"));
    ASSERT_TRUE(cursor_.open(*tables_, U":TEAM:custom"));
  }

  // Whether a key search finds `key` at one of the next actions within two seconds: the
  // server hands a notification on as soon as it is committed, but not in the same instant.
  bool foundSoon(const Text& key) {
    // Changes from outside are taken up when an action begins, so each try begins a new one. On
    // success the cursor stands on the row found, and its fields can be read straight away.
    return testing::eventually(2s, 5ms, [&] {
      tables_->beginAction();
      return cursor_.qlocate(key);
    });
  }
  // True at the first try that misses the key. A key that was never there passes at once, so call
  // this only after the key has been found.
  bool goneSoon(const Text& key) {
    return testing::eventually(2s, 5ms, [&] {
      tables_->beginAction();
      return !cursor_.qlocate(key);
    });
  }

  // The engine is given a pointer to failures_, and cursor_ is open on tables_. Members are
  // destroyed from the last to the first, so the cursor goes before its engine and the engine
  // before the list.
  std::vector<Failure> failures_;
  std::shared_ptr<TeamServer> server_;
  std::unique_ptr<TableEngine> tables_;
  Cursor cursor_;
};

TEST_F(TeamSharingTest, AnotherProgramsChangesAreFoundOnceCommitted) {
  tables_->beginAction();
  EXPECT_FALSE(cursor_.qlocate(U"Zed"));  // the key index is loaded now
  const auto other = connect();
  // The open transaction keeps the insert from other sessions until COMMIT. The pause further down
  // gives a notification sent too early time to arrive, so the miss after it means something.
  ASSERT_TRUE(other->exec("BEGIN"));
  ASSERT_TRUE(other->exec("INSERT INTO custom (\"Word\") VALUES ($1)", {"Zed"}));
  std::this_thread::sleep_for(100ms);
  tables_->beginAction();
  EXPECT_FALSE(cursor_.qlocate(U"Zed")) << "not committed yet";
  ASSERT_TRUE(other->exec("COMMIT"));
  EXPECT_TRUE(foundSoon(U"Zed"));
  EXPECT_EQ(cursor_.field("Word"), U"Zed");

  // Changing the key must do two things in the other program's index: add Zoe and drop Zed. Each
  // is checked by itself.
  ASSERT_TRUE(other->exec("UPDATE custom SET \"Word\" = $1 WHERE \"Word\" = $2", {"Zoe", "Zed"}));
  EXPECT_TRUE(foundSoon(U"Zoe"));
  EXPECT_TRUE(goneSoon(U"Zed"));
  ASSERT_TRUE(other->exec("DELETE FROM custom WHERE \"Word\" = $1", {"Zoe"}));
  EXPECT_TRUE(goneSoon(U"Zoe"));

  // A key too long to travel in a notification is read from the table, or all are read again.
  const std::string longKey(9000, 'x');
  ASSERT_TRUE(other->exec("INSERT INTO custom (\"Word\") VALUES ($1)", {longKey}));
  EXPECT_TRUE(foundSoon(text(longKey)));
  ASSERT_TRUE(other->exec("DELETE FROM custom WHERE \"Word\" = $1", {longKey}));
  EXPECT_TRUE(goneSoon(text(longKey)));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(TeamSharingTest, AnotherEnginesPostIsFoundAndItsBatchAddsToo) {
  tables_->beginAction();
  EXPECT_FALSE(cursor_.qlocate(U"café"));
  const auto other = engine();
  Cursor theirs;
  ASSERT_TRUE(theirs.open(*other, U":TEAM:custom"));
  ASSERT_TRUE(theirs.edit());
  ASSERT_TRUE(theirs.insertrecord());
  // Stored as typed, with a combining accent; found in NFC, as in a table file.
  ASSERT_TRUE(theirs.setField("Word", U"cafe\u0301"));
  ASSERT_TRUE(theirs.postrecord());
  EXPECT_TRUE(foundSoon(U"café"));
  std::vector<bool> changed;
  // The field is given as "word" and still matches Word. `changed` gets one entry per value in the
  // order given: the first Lexivet is added, the second is a duplicate and yields false, SQLite is
  // added. A duplicate does not fail the call.
  EXPECT_TRUE(changeRows(*other, U":TEAM:custom", "word", RowChange::Insert,
                         {U"Lexivet", U"Lexivet", U"SQLite"}, changed));
  EXPECT_EQ(changed, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(foundSoon(U"SQLite"));
  // Deleting a value that is not there is no failure either, just a false entry. The list is
  // replaced, not extended: two entries now, after three before.
  EXPECT_TRUE(changeRows(*other, U":TEAM:custom", "Word", RowChange::Delete, {U"SQLite", U"absent"},
                         changed));
  EXPECT_EQ(changed, (std::vector<bool>{true, false}));
  EXPECT_TRUE(goneSoon(U"SQLite"));
  // The deleting program's own cursor knows at once.
  EXPECT_FALSE(theirs.qlocate(U"SQLite"));
}

TEST_F(TeamSharingTest, EnginesOnOneConnectionSeeEachOthersWrites) {
  tables_->beginAction();
  EXPECT_FALSE(cursor_.qlocate(U"shared"));
  TableEngine second(dir_.path() / "private", {});
  // Both engines use server_, so the server sees a single session and the writes do not come from
  // another one.
  second.setTeam(server_);
  Cursor theirs;
  ASSERT_TRUE(theirs.open(second, U":TEAM:custom"));
  ASSERT_TRUE(theirs.edit());
  for (const TextView word : {U"shared", U"gone"}) {
    ASSERT_TRUE(theirs.insertrecord());
    ASSERT_TRUE(theirs.setField("Word", word));
    ASSERT_TRUE(theirs.postrecord());
  }
  // The cursor still stands on the record posted last, so this deletes "gone" and leaves "shared".
  ASSERT_TRUE(theirs.deleterecord());
  // One new action is enough here; there is no retrying as with changes from another connection.
  tables_->beginAction();
  EXPECT_TRUE(cursor_.qlocate(U"shared"));
  EXPECT_FALSE(cursor_.qlocate(U"gone"));
  EXPECT_TRUE(theirs.qlocate(U"shared"));
}

TEST_F(TeamSharingTest, ALockIsTheHoldersUntilUnlockedOrItsSessionEnds) {
  ASSERT_TRUE(cursor_.edit());
  ASSERT_TRUE(cursor_.insertrecord());
  EXPECT_EQ(cursor_.lockRecord().kind, LockResult::Kind::Locked) << "a new row needs none";
  ASSERT_TRUE(cursor_.setField("Word", U"shared"));
  ASSERT_TRUE(cursor_.postrecord());
  EXPECT_EQ(cursor_.lockRecord().kind, LockResult::Kind::Locked);
  EXPECT_EQ(cursor_.lockRecord().kind, LockResult::Kind::Locked) << "asked again";

  auto other = engine();
  Cursor theirs;
  ASSERT_TRUE(theirs.open(*other, U":TEAM:custom"));
  ASSERT_TRUE(theirs.qlocate(U"shared"));
  // The lock is refused with an answer, not waited for, so the call returns while the other
  // program still holds it.
  EXPECT_EQ(theirs.lockRecord().kind, LockResult::Kind::HeldByOther);
  // One unlock gives it up, however often it was asked for.
  cursor_.unlockRecord();
  EXPECT_EQ(theirs.lockRecord().kind, LockResult::Kind::Locked);
  EXPECT_EQ(cursor_.lockRecord().kind, LockResult::Kind::HeldByOther);
  // The holder's program ends without unlocking: its session takes the lock along.
  theirs = Cursor();
  other.reset();
  EXPECT_EQ(cursor_.lockRecord().kind, LockResult::Kind::Locked);
}

TEST_F(TeamSharingTest, AKilledProgramLeavesNoLock) {
  std::vector<bool> changed;
  ASSERT_TRUE(changeRows(*tables_, U":TEAM:custom", "Word", RowChange::Insert, {U"held"}, changed));
  // The pipe tells the parent when the child has the lock. Without it the parent could ask first
  // and get the lock itself.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    close(ready[0]);
    // A program of its own: its own connection, never the parent's.
    TableEngine tables(dir_.path() / "child", {});
    // _exit skips destructors and the test framework's shutdown, which in a forked child would act
    // on copies of the parent's objects, its server connection among them.
    if (!tables.joinTeam(conninfo())) _exit(1);
    Cursor c;
    // The steps stop at the first that fails, so L means the table was opened, the row found and
    // its lock obtained.
    const char answer = c.open(tables, U":TEAM:custom") && c.qlocate(U"held") &&
                                c.lockRecord().kind == LockResult::Kind::Locked
                            ? 'L'
                            : 'F';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    // Keeps the lock until the process is killed, so no unlocking or closing code of its own ever
    // runs.
    for (;;) pause();
  }
  testing::ChildProcess child(pid);
  // With the parent's copy of the write end closed, a child that dies early makes the read below
  // return 0 instead of blocking for good.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  EXPECT_EQ(answer, 'L');
  ASSERT_TRUE(cursor_.qlocate(U"held"));
  EXPECT_EQ(cursor_.lockRecord().kind, LockResult::Kind::HeldByOther);
  child.killAndWait();
  // The server ends the session when it finds the connection closed.
  LockResult result;
  // The last answer is kept outside the loop, so the check after it reports which kind of result
  // was left when time ran out.
  testing::eventually(5s, 10ms, [&] {
    result = cursor_.lockRecord();
    return result.kind == LockResult::Kind::Locked;
  });
  EXPECT_EQ(result.kind, LockResult::Kind::Locked);
}

TEST_F(TeamSharingTest, ATableWithoutTheRightToWriteIsReadOnly) {
  // Roles belong to the whole cluster, not to one database, so the process id keeps test runs at
  // the same time apart.
  const std::string role = "lexivet_reader_" + std::to_string(getpid());
  sql("DROP ROLE IF EXISTS " + role);
  sql("CREATE ROLE " + role + " NOLOGIN");
  sql("GRANT SELECT ON custom TO " + role);
  std::vector<bool> changed;
  ASSERT_TRUE(changeRows(*tables_, U":TEAM:custom", "Word", RowChange::Insert, {U"kept"}, changed));
  const auto reader = connect();
  // From here on this connection has only the role's rights, SELECT on custom. The role needs no
  // login because the session switches to it.
  ASSERT_TRUE(reader->exec("SET ROLE " + role));
  std::vector<Failure> failures;
  TableEngine tables(dir_.path(), [&](const Failure& failure) { failures.push_back(failure); });
  tables.setTeam(reader);
  Cursor c;
  ASSERT_TRUE(c.open(tables, U":TEAM:custom"));
  EXPECT_TRUE(c.qlocate(U"kept"));
  EXPECT_FALSE(c.edit());
  // Exactly one failure: opening and searching reported none, and the refused edit reported one.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front().cause, "the table is read only");
  const auto inserted =
      changeRows(tables, U":TEAM:custom", "Word", RowChange::Insert, {U"new"}, changed);
  ASSERT_FALSE(inserted);
  EXPECT_EQ(inserted.error().kind, TableProblem::Kind::ReadOnly);
  std::vector<Text> words;
  // Reading still works after the refusals, and "new" is not among the words, so the refused
  // insert stored nothing.
  EXPECT_TRUE(readField(tables, U":TEAM:custom", "Word", true, words));
  EXPECT_EQ(words, std::vector<Text>{U"kept"});
  c.close();
  // The session leaves the role before it is dropped. DROP OWNED takes back the SELECT grant,
  // since PostgreSQL will not drop a role that still has privileges on something.
  reader->exec("RESET ROLE");
  sql("DROP OWNED BY " + role);
  sql("DROP ROLE " + role);
}

TEST_F(TeamSharingTest, BatchCallsTellTheSameProblemsAsOnATableFile) {
  std::vector<bool> changed;
  // A missing table is made by the first insert, keyed by the field.
  EXPECT_TRUE(changeRows(*tables_, U":TEAM:made", "Word", RowChange::Delete, {U"none"}, changed));
  // Deleting from a table that does not exist succeeds without making it; the insert that follows
  // does make it.
  EXPECT_FALSE(tables_->isTable(U":TEAM:made"));
  EXPECT_TRUE(changeRows(*tables_, U":TEAM:made", "Word", RowChange::Insert,
                         {U"b", U"a", U"Z", U"é"}, changed));
  std::vector<Text> words;
  // With true the words come in key order by character code, so the capital Z precedes a, and é
  // comes last. With false, below, they come in the order they were inserted.
  EXPECT_TRUE(readField(*tables_, U":TEAM:made", "Word", true, words));
  EXPECT_EQ(words, (std::vector<Text>{U"Z", U"a", U"b", U"é"}));
  EXPECT_TRUE(readField(*tables_, U":TEAM:made", "Word", false, words));
  EXPECT_EQ(words, (std::vector<Text>{U"b", U"a", U"Z", U"é"}));

  ASSERT_TRUE(tables_->createTable(U":TEAM:people", {"Name", "City"}, "Name"));
  ASSERT_TRUE(tables_->writeTable(U":TEAM:people", {"Name", "City"},
                                  {{U"Ada", U"London"}, {U"Grace", U"Arlington"}}, "Name"));
  std::vector<std::string> seen;
  // Values arrive in the order the fields are asked for, not the table's: city first, then Name,
  // with the case of the names ignored.
  EXPECT_TRUE(scanFields(*tables_, U":TEAM:people", {"city", "Name"},
                         [&](const std::vector<std::string_view>& row) {
                           seen.push_back(std::string(row[0]) + "," + std::string(row[1]));
                         }));
  EXPECT_EQ(seen, (std::vector<std::string>{"London,Ada", "Arlington,Grace"}));

  // readField wants the key field. City exists but is not the key, Street is no field at all, and
  // a missing table is reported as Other.
  const struct {
    Text path;
    std::string field;
    TableProblem::Kind kind;
  } cases[] = {
      {U":TEAM:people", "City", TableProblem::Kind::NotTheKey},
      {U":TEAM:people", "Street", TableProblem::Kind::NoSuchField},
      {U":TEAM:absent", "Word", TableProblem::Kind::Other},
  };
  for (const auto& c : cases) {
    const auto read = readField(*tables_, c.path, c.field, false, words);
    ASSERT_FALSE(read) << c.field;
    EXPECT_EQ(read.error().kind, c.kind) << read.why();
  }
  // Made by plain SQL, this table has the right column and key, yet it is refused because the
  // engine did not make it.
  sql("CREATE TABLE plain (\"Word\" text PRIMARY KEY)");
  const auto plain = readField(*tables_, U":TEAM:plain", "Word", false, words);
  ASSERT_FALSE(plain);
  EXPECT_EQ(plain.error().kind, TableProblem::Kind::NotOurTable);
  const auto notKey = readField(*tables_, U":TEAM:people", "City", false, words);
  ASSERT_FALSE(notKey);
  // The error carries the real key, so a caller can name the field that would have worked.
  EXPECT_EQ(notKey.error().keyFields, std::vector<std::string>{"Name"});
}

}  // namespace
}  // namespace lexivet::host
