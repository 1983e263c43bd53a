// The team server goes away and comes back: calls meanwhile fail with a message naming the
// server, and the same engine carries on once it is back. On a cluster of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../unit/checker_directory.h"
#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "dictionary/dictionary_tables.h"
#include "eventually.h"
#include "host/engine_listener.h"
#include "host/host.h"
#include "host/table_engine.h"
#include "host/team_server.h"
#include "own_team_server.h"

namespace lexivet::host {
namespace {

using namespace std::chrono_literals;

class TeamServerGoneTest : public testing::OwnTeamServer {
 protected:
  void SetUp() override {
    OwnTeamServer::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    port_ = conninfo().substr(conninfo().find("port=") + 5, 5);
  }

  std::string port_;
};

TEST_F(TeamServerGoneTest, CallsFailNamingTheServerAndTheSameEngineCarriesOnWhenItIsBack) {
  const auto server = connect();
  ASSERT_TRUE(server);
  const std::string named = "127.0.0.1:" + port_ + "/postgres";
  EXPECT_EQ(server->describe(), named);
  std::vector<Failure> failures;
  TableEngine tables(dir_.path() / "private",
                     [&](const Failure& failure) { failures.push_back(failure); });
  tables.setTeam(server);
  ASSERT_TRUE(tables.createTable(U":TEAM:custom", {"Word"}, "Word"));
  Cursor c;
  ASSERT_TRUE(c.open(tables, U":TEAM:custom"));
  ASSERT_TRUE(c.edit());
  ASSERT_TRUE(c.insertrecord());
  ASSERT_TRUE(c.setField("Word", U"before"));
  ASSERT_TRUE(c.postrecord());

  ASSERT_EQ(teamServer("pause"), 0);
  tables.beginAction();
  const std::string unreachable = "the team server " + named + " cannot be reached: ";
  const LockResult lock = c.lockRecord();
  EXPECT_EQ(lock.kind, LockResult::Kind::Unavailable);
  EXPECT_EQ(lock.reason.rfind(unreachable, 0), 0u) << lock.reason;
  ASSERT_TRUE(c.insertrecord());
  ASSERT_TRUE(c.setField("Word", U"meanwhile"));
  EXPECT_FALSE(c.postrecord());
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(failures.back().operation, "postrecord");
  EXPECT_EQ(failures.back().cause.rfind(unreachable, 0), 0u) << failures.back().cause;
  // A new connection says the same, and never shows a password it was given.
  const auto refused = TeamServer::connect(conninfo() + " password=not-shown-3141");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.why().rfind(unreachable, 0), 0u) << refused.why();
  EXPECT_EQ(refused.why().find("not-shown-3141"), std::string::npos);

  ASSERT_EQ(teamServer("resume"), 0);
  const bool back = testing::eventually(5s, 50ms, [&] {
    tables.beginAction();
    return c.qlocate(U"before");
  });
  ASSERT_TRUE(back);
  EXPECT_EQ(server->reconnections(), 1u);
  ASSERT_TRUE(c.insertrecord());
  ASSERT_TRUE(c.setField("Word", U"after"));
  EXPECT_TRUE(c.postrecord());
  // Listening again: another program's add is found as before.
  const auto other = connect();
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->exec("INSERT INTO custom (\"Word\") VALUES ($1)", {"theirs"}));
  const bool found = testing::eventually(2s, 5ms, [&] {
    tables.beginAction();
    return c.qlocate(U"theirs");
  });
  EXPECT_TRUE(found);
}

// The checker on the engine, its custom dictionary the team's: an ADD while the server is away
// is refused with the reason and leaves the word flagged; once the server is back, the same
// ADD goes through. A checker that opened while the server was away gets the team dictionary
// at its next check.
TEST_F(TeamServerGoneTest, AnAddWhileTheServerIsAwayIsRefusedAndTheWordStaysFlagged) {
  const auto server = connect();
  ASSERT_TRUE(server);
  const std::filesystem::path checkerDir = dir_.path() / "checker";
  testing::makeCheckerDirectory(checkerDir, {"the"});
  SilentFrontEnd frontEnd;
  Host host(frontEnd, HostSettings{dir_.path() / "private", 768});
  host.tables().setTeam(server);
  checker::registerChecker(host);
  FormEngine& forms = host.forms();
  const auto notes = testing::notesForm(U"the Zorblatt the");
  const auto openChecker = [&] {
    return host.openFormFile(checkerDir / std::string(checker::kCheckerFormFile));
  };
  auto lexivet = openChecker();
  ASSERT_TRUE(lexivet);
  auto target = host.openForm(notes, U"notes");
  const auto check = [&] {
    forms.userClick(*target, *target->object("note"));
    forms.userClick(*lexivet, *lexivet->object("b1"));
  };
  const auto flagged = [&] { return toUtf8(lexivet->object("f2")->field.text); };
  const auto inTeamTable = [&] {
    const auto rows = server->exec("SELECT 1 FROM custom WHERE \"Word\" = $1", {"Zorblatt"});
    return rows && rows->rows() == 1;
  };
  check();
  ASSERT_EQ(flagged(), "Zorblatt");

  ASSERT_EQ(teamServer("pause"), 0);
  forms.userClick(*lexivet, *lexivet->object("B11"));
  const std::string unreachable = "cannot be reached: ";
  EXPECT_NE(toUtf8(forms.statusLine()).find(unreachable), std::string::npos)
      << toUtf8(forms.statusLine());
  EXPECT_EQ(flagged(), "Zorblatt");
  EXPECT_EQ(toUtf8(target->object("note")->field.text), "the Zorblatt the");

  ASSERT_EQ(teamServer("resume"), 0);
  // The connection comes back at the first statement a second after the last attempt.
  std::this_thread::sleep_for(TeamServer::kReconnectInterval + 100ms);
  forms.userClick(*lexivet, *lexivet->object("B11"));
  EXPECT_EQ(toUtf8(forms.statusLine()), "Lexivet is finished");
  EXPECT_TRUE(inTeamTable());
  ASSERT_TRUE(server->exec("DELETE FROM custom"));

  // Opened while the server is away: the team dictionary comes with the next check.
  forms.closeForm(*lexivet);
  ASSERT_EQ(teamServer("pause"), 0);
  lexivet = openChecker();
  ASSERT_TRUE(lexivet);
  ASSERT_EQ(teamServer("resume"), 0);
  std::this_thread::sleep_for(TeamServer::kReconnectInterval + 100ms);
  ASSERT_TRUE(server->exec("INSERT INTO custom (\"Word\") VALUES ($1)", {"Zorblatt"}));
  check();
  EXPECT_EQ(toUtf8(forms.statusLine()), "Lexivet is finished");
}

// The desktop's way: a server down when the program starts is refused with why, then tried
// again at every action and taken up once it is there, the first statement after it not lost.
TEST_F(TeamServerGoneTest, AServerDownAtTheStartIsTakenUpOnceItComes) {
  ASSERT_EQ(teamServer("pause"), 0);
  TableEngine tables(dir_.path() / "private", [](const Failure&) {});
  const auto joined = tables.joinTeam(conninfo(), true);
  ASSERT_FALSE(joined);
  EXPECT_NE(joined.why().find("cannot be reached"), std::string::npos) << joined.why();
  EXPECT_TRUE(tables.teamNamed());
  EXPECT_FALSE(tables.teamConnected());
  tables.beginAction();
  EXPECT_FALSE(tables.isTable(U":TEAM:custom"));

  ASSERT_EQ(teamServer("resume"), 0);
  std::this_thread::sleep_for(TeamServer::kReconnectInterval + 100ms);
  tables.beginAction();
  // The action's first statement goes through on the new connection.
  EXPECT_TRUE(tables.createTable(U":TEAM:custom", {"Word"}, "Word"));
  EXPECT_TRUE(tables.teamConnected());
  EXPECT_TRUE(tables.isTable(U":TEAM:custom"));
}

}  // namespace
}  // namespace lexivet::host
