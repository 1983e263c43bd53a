// `lexivet-cli team push` and `team pull` on a copy of the demo workspace, run as a person runs
// them, and desks at work on what was pushed.
#include <gtest/gtest.h>

#include <filesystem>

#include "../unit/run_cli.h"
#include "host/form_definition.h"
#include "host/host.h"
#include "host/host_path.h"
#include "host/refusal_words.h"
#include "host/virtual_keys.h"
#include "host/whole_file.h"
#include "host/workspace_forms.h"
#include "team_database.h"

namespace lexivet::host {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;

// One desktop on the workspace, with a team connection of its own.
class Desk {
 public:
  // The team is set before the workspace opens, so a form whose table is named `:TEAM:...` has a
  // connection by the time it is bound. The pull test leaves this step out and works from the
  // table files alone.
  Desk(const fs::path& dir, std::shared_ptr<TeamServer> team, const fs::path& workspace)
      : host_(frontEnd_, HostSettings{dir, 768}), workspace_(host_) {
    host_.tables().setTeam(std::move(team));
    workspace_.open(workspace);
  }
  // Both lookups are dereferenced unchecked, so the workspace must hold a form named Customers.
  RecordBinding& customers() { return *workspace_.bindingOf(*host_.forms().findForm("Customers")); }
  // Types at the end of the notes field, one key per code point, through the same calls a person's
  // click and keys make. Nothing is posted: the record stays in edit until the caller posts it. A
  // refusal is not returned here but shows in status().
  void typeNotes(std::u32string_view what) {
    Form& form = customers().form();
    host_.forms().beginEdit(form);
    host_.forms().userClick(form, *form.object("notes"));
    for (const char32_t c : what) host_.forms().userKey(keyTyping(c));
  }
  Text notes() { return customers().form().object("notes")->field.text; }
  Text status() { return host_.forms().statusLine(); }
  Host& host() { return host_; }
  WorkspaceForms& workspace() { return workspace_; }

 private:
  // The order matters: host_ is built on frontEnd_ and workspace_ on host_, and destruction runs
  // the other way round.
  SilentFrontEnd frontEnd_;
  Host host_;
  WorkspaceForms workspace_;
};

class TeamPush : public testing::TeamDatabase {
 protected:
  void SetUp() override {
    TeamDatabase::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before the fixture is used.
    if (IsSkipped() || HasFatalFailure()) return;
    ws_ = demoCopy("ws");
  }
  // A copy of the demo workspace, its forms and tables.
  fs::path demoCopy(const std::string& name) {
    // Each copy needs a name not used before in the test, since copy_file throws when the target
    // file exists. Tests work on copies because push and pull rewrite the forms and the table
    // files.
    const fs::path to = dir_.path() / name;
    fs::create_directories(to);
    for (const char* file : {"customers.lxf", "customers.db", "orders.lxf", "orders.db"}) {
      fs::copy_file(fs::path(LEXIVET_DEMO_WORKSPACE) / file, to / file);
    }
    return to;
  }
  CliResult team(const std::string& verb, const fs::path& workspace) {
    return testing::runCli({"team", verb, workspace.string(), "--team", conninfo()}, dir_.path());
  }
  // The name goes into the statement as it is, so pass plain lower-case table names. A failed
  // query gives -1, which no real count can equal.
  long long count(const std::string& table) {
    const auto result = admin_->exec("SELECT count(*) FROM " + table);
    EXPECT_TRUE(result);
    return result ? result->number(0, 0).value_or(-1) : -1;
  }
  // Gives the table name a form file holds, or an empty string, with the reason reported, when the
  // form cannot be loaded.
  std::string tableOf(const fs::path& form) {
    const auto definition = loadFormFile(form);
    EXPECT_TRUE(definition) << definition.why();
    return definition ? definition->table : "";
  }

  fs::path ws_;
};

TEST_F(TeamPush, PutsTheDemoWorkspaceOnTheServerWhereTwoDesksEditIt) {
  const std::string before = testing::fileContents(ws_ / "customers.lxf");
  const CliResult pushed = team("push", ws_);
  ASSERT_EQ(pushed.exitCode, 0) << pushed.err;
  EXPECT_NE(pushed.out.find("customers: put on the team server with 30 rows as :TEAM:customers"),
            std::string::npos)
      << pushed.out;
  EXPECT_EQ(count("customers"), 30);
  EXPECT_GT(count("orders"), 0);
  // The forms name the team's tables, their files otherwise as they were written.
  std::string expected = before;
  // The 11 characters replaced are the nine letters of customers and its two quotes. Only the
  // first occurrence changes, so the comparison below fails if push alters any other byte of the
  // form.
  expected.replace(expected.find("\"customers\""), 11, "\":TEAM:customers\"");
  EXPECT_EQ(testing::fileContents(ws_ / "customers.lxf"), expected);
  EXPECT_EQ(tableOf(ws_ / "orders.lxf"), ":TEAM:orders");
  EXPECT_FALSE(fs::exists(ws_ / "customers.db"));
  EXPECT_TRUE(fs::exists(ws_ / "customers.db.pushed"));

  // Made as team tables are: a duplicate customer number is refused in words.
  Desk ada(dir_.path() / "ada", connect(), ws_);
  // Each desk has its own connection and private directory, so the server sees two sessions and a
  // record lock of one can be refused to the other.
  Desk bob(dir_.path() / "bob", connect(), ws_);
  ASSERT_EQ(ada.customers().recordCount(), 30U);
  const Text first = ada.notes();
  // Ada's typing leaves the record in edit, unposted, which is why Bob's key on the same record is
  // refused next.
  ada.typeNotes(U" A-NOTE");
  bob.typeNotes(U"x");
  EXPECT_EQ(bob.status(), U"This record is being edited by someone else");
  ASSERT_TRUE(ada.customers().post());
  // Ada's post has ended her edit, but Bob still shows the old row. His first key is answered with
  // the notice that the record changed, and only the typing after it is taken.
  bob.typeNotes(U"x");
  EXPECT_EQ(bob.status(), text(kChangedElsewhere));
  bob.typeNotes(U" B2");
  ASSERT_TRUE(bob.customers().post());
  ASSERT_TRUE(ada.customers().refresh());
  // Neither x is in the final text, so both refused keys left the field alone, and Bob's addition
  // follows Ada's instead of overwriting it.
  EXPECT_EQ(ada.notes(), first + U" A-NOTE B2");
}

TEST_F(TeamPush, PullCopiesTheTeamTablesBackAndAPushAgainFindsThemThere) {
  ASSERT_EQ(team("push", ws_).exitCode, 0);
  // Both changes go straight to the server, past any form: one altered row and one added, so 30
  // rows become 31 and a pull has something to bring that the pushed files never held.
  sql("UPDATE customers SET \"City\" = 'Pittsburgh, PA' WHERE \"CustomerNo\" = '1001'");
  sql("INSERT INTO customers (\"CustomerNo\", \"Name\") VALUES ('1031', 'Ines Moreau')");

  const CliResult pulled = team("pull", ws_);
  ASSERT_EQ(pulled.exitCode, 0) << pulled.err;
  EXPECT_EQ(tableOf(ws_ / "customers.lxf"), "customers");
  EXPECT_EQ(tableOf(ws_ / "orders.lxf"), "orders");
  {
    // Working alone again: the form shows the team's rows from the file.
    SilentFrontEnd frontEnd;
    Host host(frontEnd, HostSettings{dir_.path() / "alone", 768});
    WorkspaceForms workspace(host);
    ASSERT_TRUE(workspace.open(ws_));
    RecordBinding& customers = *workspace.bindingOf(*host.forms().findForm("Customers"));
    EXPECT_EQ(customers.recordCount(), 31U);
    EXPECT_EQ(customers.form().object("city")->field.text, U"Pittsburgh, PA");
    // Records are counted from 1, so 31 is the last one, the row inserted on the server.
    ASSERT_TRUE(customers.goTo(31));
    EXPECT_EQ(customers.form().object("name")->field.text, U"Ines Moreau");
  }
  // The same rows on both sides: a push again changes nothing and says so.
  const CliResult again = team("push", ws_);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // A table already there is no error when its rows are equal; the next test shows the refusal
  // when they differ.
  EXPECT_NE(again.out.find("customers: was there already with the same rows"), std::string::npos)
      << again.out;
  EXPECT_EQ(count("customers"), 31);
}

TEST_F(TeamPush, EachRefusesCleanlyChangingNothing) {
  ASSERT_EQ(team("push", ws_).exitCode, 0);
  // One city differs and the row count stays 30, so comparing counts alone would not tell this
  // table from a fresh demo copy.
  sql("UPDATE customers SET \"City\" = 'Elsewhere' WHERE \"CustomerNo\" = '1001'");
  const fs::path fresh = demoCopy("fresh");
  fs::create_directories(dir_.path() / "empty");
  // A pull into a workspace whose file holds other rows than the team's.
  const fs::path stale = demoCopy("stale");
  // The pushed forms name the team's tables while the demo's own table files stay beside them, so
  // a pull would have to overwrite customers.db, which lacks the changed city.
  for (const char* form : {"customers.lxf", "orders.lxf"}) {
    fs::copy_file(ws_ / form, stale / form, fs::copy_options::overwrite_existing);
  }
  // `said` need only occur somewhere in the error output. An empty `unchanged` skips the checks on
  // files, for the cases that have no workspace to compare.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string said;
    fs::path unchanged;  // a workspace whose forms and files stay as they were
  };
  const std::vector<Case> cases = {
      {"a table there with other rows",
       {"team", "push", fresh.string(), "--team", conninfo()},
       "its table customers already holds other rows; nothing was pushed",
       fresh},
      {"a file there with other rows",
       {"team", "pull", stale.string(), "--team", conninfo()},
       "customers.db already holds other rows; nothing was pulled",
       stale},
      {"no workspace",
       {"team", "push", (dir_.path() / "empty").string(), "--team", conninfo()},
       "is not a workspace: it holds no form files (*.lxf)",
       {}},
      {"no such folder",
       {"team", "pull", (dir_.path() / "none").string(), "--team", conninfo()},
       "is not a workspace",
       {}},
      {"a server that cannot be reached",
       {"team", "push", fresh.string(), "--team",
        "host=127.0.0.1 port=1 dbname=firm connect_timeout=2"},
       "the team server 127.0.0.1:1/firm cannot be reached",
       fresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read before the command runs, to be compared with the same file afterwards.
    const std::string forms =
        c.unchanged.empty() ? "" : testing::fileContents(c.unchanged / "customers.lxf");
    const CliResult result = testing::runCli(c.args, dir_.path());
    // Each refusal exits with 2 and writes to the error output alone.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    if (!c.unchanged.empty()) {
      EXPECT_EQ(testing::fileContents(c.unchanged / "customers.lxf"), forms);
      EXPECT_TRUE(fs::exists(c.unchanged / "customers.db"));
    }
  }
  // Nothing of the refused push reached the server.
  const auto city = admin_->exec("SELECT \"City\" FROM customers WHERE \"CustomerNo\" = '1001'");
  ASSERT_TRUE(city);
  EXPECT_EQ(city->text(0, 0), "Elsewhere");
  EXPECT_EQ(count("customers"), 30);
}

TEST_F(TeamPush, AFormOverATeamTableNotThereYetMakesItFromItsFields) {
  // With the orders form gone, customers is the only form opened, and without customers.db no row
  // can come from a file.
  fs::remove(ws_ / "orders.lxf");
  fs::remove(ws_ / "customers.db");
  const std::string form = testing::fileContents(ws_ / "customers.lxf");
  ASSERT_TRUE(writeWholeFile(ws_ / "customers.lxf", *withTable(form, ":TEAM:clients")));
  Desk ada(dir_.path() / "ada", connect(), ws_);
  EXPECT_EQ(ada.customers().recordCount(), 0U);
  // The new table is empty, so a record has to be started before there is anything to type into.
  EXPECT_TRUE(ada.customers().newRecord());
  ada.typeNotes(U"First");
  ASSERT_TRUE(ada.customers().post()) << toUtf8(ada.status());
  // The quoted names keep their capitals on the server, so this also shows that the columns were
  // made with the form's field names.
  const auto stored = admin_->exec("SELECT \"Notes\", \"Name\" FROM clients");
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->rows(), 1);
  EXPECT_EQ(stored->text(0, 0), "First");
  // Another desk opening it later finds it there.
  Desk bob(dir_.path() / "bob", connect(), ws_);
  EXPECT_EQ(bob.customers().recordCount(), 1U);
  EXPECT_EQ(bob.notes(), U"First");
}

}  // namespace
}  // namespace lexivet::host
