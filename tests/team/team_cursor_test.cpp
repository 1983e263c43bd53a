// Cursors over a team table behave as over a table file: one series of operations, run
// against both, gives the same trace.
#include <gtest/gtest.h>

#include "host/host_path.h"
#include "host/table_engine.h"
#include "team_database.h"

namespace lexivet::host {
namespace {

using testing::TeamDatabase;

class TeamCursorTest : public TeamDatabase {};

// Gives a step's position as one string, such as "Linux/Helsinki#2of3": name, city, record number
// and record count. A cursor on no record gives "none", and a field that cannot be read shows as
// "?", so a missing value still differs from an empty one.
std::string show(const Cursor& c) {
  if (!c.recordId()) return "none";
  return toUtf8(c.field("Name").value_or(U"?")) + "/" + toUtf8(c.field("City").value_or(U"?")) +
         "#" + std::to_string(c.recordNumber()) + "of" + std::to_string(c.recordCount());
}

// What the operations give on the table at `path`, one line a step.
std::vector<std::string> trace(TableEngine& tables, const Text& path) {
  std::vector<std::string> out;
  // `result` may be of any type that converts to bool. The operation is an argument of the call,
  // so it has already run when `show` reads the cursor: each line holds the position after the
  // step, not before it.
  const auto step = [&](const std::string& what, const auto& result, const Cursor& c) {
    out.push_back(what + " " + (static_cast<bool>(result) ? "true" : "false") + " " + show(c));
  };
  // Asked before and after the creation because the two questions are not each other's opposite:
  // without a server both answer false.
  EXPECT_TRUE(tables.holdsNoTable(path));
  EXPECT_TRUE(tables.createTable(path, {"Name", "City"}, "Name"));
  EXPECT_TRUE(tables.isTable(path));
  EXPECT_FALSE(tables.holdsNoTable(path));
  Cursor c;
  // A refusal worded while an operation runs puts its line ahead of that operation's own line,
  // since `step` pushes only after the operation has returned. The kind and the fields at fault
  // are thereby compared too, not just the false result.
  c.setRefusalWording([&](const TableRefusal& refusal) {
    std::string fields;
    for (const auto& f : refusal.fields) fields += f;
    out.push_back("refused " + std::to_string(static_cast<int>(refusal.kind)) + " " + fields);
    return "refused";
  });
  step("open", c.open(tables, path), c);
  step("edit", c.edit(), c);
  for (const auto& [name, city] : std::vector<std::pair<Text, Text>>{{U"Ada", U"London"},
                                                                     {U"Grace", U"Arlington"},
                                                                     {U"Linus", U"Helsinki"},
                                                                     {U"Ken", U"London"}}) {
    tables.beginAction();
    EXPECT_TRUE(c.insertrecord());
    // The column was created as "Name": field names match in any case.
    EXPECT_TRUE(c.setField("name", name));
    EXPECT_TRUE(c.setField("City", city));
    step("post " + toUtf8(name), c.postrecord(), c);
  }
  tables.beginAction();
  step("qlocate Grace", c.qlocate(U"Grace"), c);
  // No outcome is stated for the other case of the key; the file and the team table only have to
  // agree on it.
  step("qlocate grace", c.qlocate(U"grace"), c);
  step("home", c.home(), c);
  // Two of the four rows hold London, so three searches in a row go at least one past the matches,
  // and what the cursor shows then is compared as well.
  step("locatenext London", c.locatenext("City", U"London"), c);
  step("locatenext London", c.locatenext("City", U"London"), c);
  step("locatenext London", c.locatenext("City", U"London"), c);
  step("last", c.last(), c);
  // A step beyond the last record, then one back, to compare how both tables treat the end.
  step("next", c.next(), c);
  step("prior", c.prior(), c);
  // Records are numbered in the order of insertion, not by key: Ada 1, Grace 2, Linus 3, Ken 4.
  // Deleting record 2 moves Linus to 2 and Ken to 3, the numbers the test below expects.
  step("goto 2", c.moveToRecordNumber(2), c);
  step("delete", c.deleterecord(), c);
  tables.beginAction();
  step("qlocate Grace", c.qlocate(U"Grace"), c);
  // A changed key is found under its new name only.
  step("qlocate Linus", c.qlocate(U"Linus"), c);
  // With no insertrecord before it, this changes the record the last qlocate found.
  EXPECT_TRUE(c.setField("Name", U"Linux"));
  step("post rename", c.postrecord(), c);
  step("qlocate Linus", c.qlocate(U"Linus"), c);
  step("qlocate Linux", c.qlocate(U"Linux"), c);
  // A duplicate key and a missing key are refused, the next insertion starting clean.
  EXPECT_TRUE(c.insertrecord());
  EXPECT_TRUE(c.setField("Name", U"Ada"));
  step("post duplicate", c.postrecord(), c);
  EXPECT_TRUE(c.insertrecord());
  EXPECT_TRUE(c.setField("City", U"Nowhere"));
  step("post without key", c.postrecord(), c);
  step("home", c.home(), c);
  // The table exists by now and the column list is shorter. The final "Ken/London#3of3" shows that
  // neither call replaced it, since City is still there.
  step("createTable again", tables.createTable(path, {"Name"}, "Name"), c);
  step("createTable kept", tables.createTable(path, {"Name"}, "Name", IfThere::Keep), c);
  c.close();
  // What the next program that opens the table sees.
  tables.beginAction();
  step("reopen", c.open(tables, path), c);
  step("qlocate Ken", c.qlocate(U"Ken"), c);
  return out;
}

TEST_F(TeamCursorTest, OperationsOnATeamTableGiveWhatTheyGiveOnATableFile) {
  std::vector<Failure> fileFailures;
  // The two engines share nothing but the test's directory; each collects its failures in its own
  // list.
  TableEngine files(dir_.path() / "private",
                    [&](const Failure& failure) { fileFailures.push_back(failure); });
  const auto onFile = trace(files, hostPathOf(dir_.path() / "customers"));
  std::vector<Failure> teamFailures;
  const auto tables = engine(&teamFailures);
  const auto onTeam = trace(*tables, U":TEAM:customers");
  EXPECT_EQ(onTeam, onFile);
  // The trace means what it should, not only the same on both.
  EXPECT_NE(std::find(onFile.begin(), onFile.end(), "qlocate Linux true Linux/Helsinki#2of3"),
            onFile.end());
  EXPECT_EQ(onFile.back(), "qlocate Ken true Ken/London#3of3");
  // The loop indexes both lists by one counter, so a difference in length has to end the test
  // here.
  ASSERT_EQ(teamFailures.size(), fileFailures.size());
  for (std::size_t i = 0; i < teamFailures.size(); ++i) {
    EXPECT_EQ(teamFailures[i].operation, fileFailures[i].operation);
    EXPECT_EQ(teamFailures[i].plain, fileFailures[i].plain);
  }
}

TEST_F(TeamCursorTest, TheAliasTakesAnyCaseAndTheDbEnding) {
  const auto tables = engine();
  ASSERT_TRUE(tables->createTable(U":TEAM:Words", {"Word"}, "Word"));
  EXPECT_TRUE(tables->isTable(U":team:Words.db"));
  EXPECT_TRUE(tables->isTable(U":Team:Words"));
  // Table names are as exact as keys.
  EXPECT_FALSE(tables->isTable(U":TEAM:words"));
  Cursor c;
  EXPECT_TRUE(c.open(*tables, U":team:Words.DB"));
}

TEST_F(TeamCursorTest, WithoutATeamServerATeamPathSaysSo) {
  std::vector<Failure> failures;
  // No setTeam call: this engine knows the alias but has no server behind it.
  TableEngine tables(dir_.path(), [&](const Failure& failure) { failures.push_back(failure); });
  Cursor c;
  EXPECT_FALSE(c.open(tables, U":TEAM:customers"));
  EXPECT_FALSE(tables.createTable(U":TEAM:customers", {"Name"}, "Name"));
  // Neither question may be answered yes when the server cannot be asked. A true from holdsNoTable
  // would tell a caller that the name is free.
  EXPECT_FALSE(tables.isTable(U":TEAM:customers"));
  EXPECT_FALSE(tables.holdsNoTable(U":TEAM:customers"));
  // Four calls leave two failures, so not every call reports one.
  ASSERT_EQ(failures.size(), 2u);
  for (const Failure& failure : failures) {
    EXPECT_EQ(failure.cause, "no team server is set (--team)");
    EXPECT_EQ(failure.subject, ":TEAM:customers");
  }
}

// Values and names that would break SQL spliced into a statement come back as they were.
TEST_F(TeamCursorTest, QuotesBackslashesAndUnicodeRoundTrip) {
  const auto tables = engine();
  const Text path = U":TEAM:o'brien \"quoted\"; DROP TABLE x";
  ASSERT_TRUE(tables->createTable(path, {"Na\"me", "Note's"}, "Na\"me"));
  const std::vector<Text> values = {
      U"O'Brien",        U"back\\slash\\",      U"\"; DROP TABLE x; --",
      U"$1 $2 E'\\x41'", U"Ελλάδα café 東京 😀", U"line\nbreak\ttab"};
  Cursor c;
  ASSERT_TRUE(c.open(*tables, path));
  ASSERT_TRUE(c.edit());
  for (const Text& value : values) {
    ASSERT_TRUE(c.insertrecord());
    // The quote is part of the name, and the name still matches in another case than "Na\"me".
    ASSERT_TRUE(c.setField("na\"me", value));
    ASSERT_TRUE(c.setField("Note's", value + U"!"));
    ASSERT_TRUE(c.postrecord());
  }
  // From another program, through its own key index and rows.
  const auto other = engine();
  Cursor d;
  ASSERT_TRUE(d.open(*other, path));
  for (const Text& value : values) {
    ASSERT_TRUE(d.qlocate(value)) << toUtf8(value);
    EXPECT_EQ(d.field("Na\"me"), value);
    EXPECT_EQ(d.field("Note's"), value + U"!");
    // Back to the first record, so that the search does not depend on where qlocate left the
    // cursor.
    ASSERT_TRUE(d.home());
    EXPECT_TRUE(d.locatenext("Note's", value + U"!")) << toUtf8(value);
  }
  // One row for each value: none was lost, doubled or split by its line break.
  EXPECT_EQ(d.recordCount(), values.size());
}

}  // namespace
}  // namespace lexivet::host
