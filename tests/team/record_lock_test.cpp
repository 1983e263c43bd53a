// Two hosts on one team table, each with its own connection as two programs would have: a
// record one of them edits is locked for the other until the post, the discard or the close,
// and what one posts the other sees once it moves to the record or refreshes it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "../unit/bound_field.h"
#include "eventually.h"
#include "host/host.h"
#include "host/record_binding.h"
#include "host/virtual_keys.h"
#include "host/workspace_forms.h"
#include "own_team_server.h"
#include "team_database.h"

namespace lexivet::host {
namespace {

constexpr std::u32string_view kEditedElsewhere = U"This record is being edited by someone else";

// One person's desktop: a host with its own team connection and a form over :TEAM:people.
class Desk {
 public:
  Desk(const std::filesystem::path& dir, std::shared_ptr<TeamServer> team)
      : host_(frontEnd_, HostSettings{dir, 768}), workspace_(host_) {
    host_.tables().setTeam(std::move(team));
  }

  void open() {
    FormDefinition d;
    d.name = "People";
    d.title = U"People";
    d.table = ":TEAM:people";
    d.objects = {testing::boundField("id", "Id"), testing::boundField("name", "Name")};
    form_ = host_.openForm(d, U"people.lxf");
    ASSERT_NE(workspace_.bind(*form_), nullptr);
    host_.forms().beginEdit(*form_);
  }
  RecordBinding& binding() { return *workspace_.bindingOf(*form_); }
  Form& form() { return *form_; }
  Host& host() { return host_; }

  // Types at the end of the name field, as a person does.
  void type(std::u32string_view what) {
    host_.forms().userClick(*form_, *form_->object("name"));
    for (const char32_t c : what) host_.forms().userKey(keyTyping(c));
  }
  [[nodiscard]] Text name() const { return form_->object("name")->field.text; }
  [[nodiscard]] Text status() { return host_.forms().statusLine(); }

 private:
  SilentFrontEnd frontEnd_;
  Host host_;
  WorkspaceForms workspace_;
  std::shared_ptr<Form> form_;
};

class TeamRecordLocks : public testing::TeamDatabase {
 protected:
  void SetUp() override {
    TeamDatabase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto tables = engine();
    ASSERT_TRUE(tables->writeTable(U":TEAM:people", {"Id", "Name"},
                                   {{U"1", U"Ada"}, {U"2", U"Grace"}, {U"3", U"Linus"}}, "Id",
                                   "create"));
    ada_ = std::make_unique<Desk>(dir_.path() / "ada", connect());
    bob_ = std::make_unique<Desk>(dir_.path() / "bob", connect());
    ada_->open();
    bob_->open();
  }

  std::unique_ptr<Desk> ada_;
  std::unique_ptr<Desk> bob_;
};

TEST_F(TeamRecordLocks, AnEditedRecordIsReadOnlyForTheOthersUntilItIsLetGo) {
  // Each way of letting go of the record, and what the record holds afterwards.
  struct Case {
    const char* name;
    std::function<void(Desk&)> letGo;
    std::u32string_view stored;
  };
  const std::vector<Case> cases = {
      {"post", [](Desk& d) { EXPECT_TRUE(d.binding().post()); }, U"Ada L"},
      {"move", [](Desk& d) { EXPECT_TRUE(d.binding().move(RecordMove::Next)); }, U"Ada L"},
      {"discard", [](Desk& d) { d.binding().revert(); }, U"Ada"},
      {"close", [](Desk& d) { EXPECT_TRUE(d.host().forms().closeForm(d.form())); }, U"Ada L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ada_->binding().goTo(1);
    bob_->binding().goTo(1);
    ada_->type(U" L");
    EXPECT_EQ(ada_->name(), U"Ada L");

    // Bob reads the record as posted and cannot change it: the field keeps its value.
    bob_->type(U"x");
    EXPECT_EQ(bob_->name(), U"Ada");
    EXPECT_EQ(bob_->status(), kEditedElsewhere);
    EXPECT_FALSE(bob_->binding().hasChanges());
    // Another record is his to change.
    ASSERT_TRUE(bob_->binding().goTo(2));
    bob_->type(U"!");
    EXPECT_EQ(bob_->name(), U"Grace!");
    bob_->binding().revert();
    ASSERT_TRUE(bob_->binding().goTo(1));

    c.letGo(*ada_);
    ASSERT_TRUE(bob_->binding().refresh());
    EXPECT_EQ(bob_->status(), U"");  // no one else edits it now
    EXPECT_EQ(bob_->name(), c.stored);
    bob_->type(U"x");
    EXPECT_EQ(bob_->name(), Text(c.stored) + U"x");
    bob_->binding().revert();
    EXPECT_EQ(bob_->name(), c.stored);

    // Back as it was for the next case.
    if (!ada_->host().forms().findForm("People")) ada_->open();
    sql("UPDATE people SET \"Name\" = 'Ada' WHERE \"Id\" = '1'");
    ada_->binding().refresh();
    bob_->binding().refresh();
  }
}

TEST_F(TeamRecordLocks, ADeleteOfARecordAnotherEditsIsRefused) {
  ada_->type(U" L");
  EXPECT_FALSE(bob_->binding().deleteRecord());
  EXPECT_EQ(bob_->status(), kEditedElsewhere);
  EXPECT_EQ(bob_->binding().recordCount(), 3U);
}

TEST_F(TeamRecordLocks, APostedChangeShowsOnTheNextMoveToTheRecordOrARefresh) {
  ada_->type(U" Lovelace");
  ASSERT_TRUE(ada_->binding().post());
  EXPECT_EQ(bob_->name(), U"Ada");  // shown before the post
  ASSERT_TRUE(bob_->binding().refresh());
  EXPECT_EQ(bob_->name(), U"Ada Lovelace");

  ASSERT_TRUE(bob_->binding().move(RecordMove::Next));
  ada_->binding().move(RecordMove::Next);
  ada_->type(U" Hopper");
  ASSERT_TRUE(ada_->binding().post());
  ASSERT_TRUE(bob_->binding().move(RecordMove::Prior));
  ASSERT_TRUE(bob_->binding().move(RecordMove::Next));
  EXPECT_EQ(bob_->name(), U"Grace Hopper");

  // A record deleted meanwhile gives way to the first.
  ASSERT_TRUE(ada_->binding().deleteRecord());
  ASSERT_TRUE(bob_->binding().refresh());
  EXPECT_EQ(bob_->binding().recordCount(), 2U);
  EXPECT_EQ(bob_->name(), U"Ada Lovelace");
}

TEST_F(TeamRecordLocks, ALockEndsWithTheSessionThatHeldIt) {
  ada_->type(U" L");
  bob_->type(U"x");
  ASSERT_EQ(bob_->status(), kEditedElsewhere);
  // As when Ada's program dies: the server ends her session, and her locks with it (waiting
  // up to 5 s for the session to be gone).
  sql("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
      "AND datname = current_database() AND pid IN (SELECT pid FROM pg_locks WHERE locktype = "
      "'advisory')");
  bob_->type(U"x");
  EXPECT_EQ(bob_->name(), U"Adax");
}

// A cluster of the test's own, to stop under a host and start again.
using TeamPostsServerAway = testing::OwnTeamServer;

TEST_F(TeamPostsServerAway, APostThatCannotReachTheServerKeepsTheChangeUntilItIsBack) {
  auto team = connect();
  ASSERT_TRUE(team);
  {
    TableEngine tables(dir_.path() / "setup", [](const Failure&) {});
    tables.setTeam(connect());
    ASSERT_TRUE(tables.writeTable(U":TEAM:people", {"Id", "Name"}, {{U"1", U"Ada"}}, "Id"));
  }
  Desk ada(dir_.path() / "ada", team);
  ada.open();
  ada.type(U" L");

  ASSERT_EQ(teamServer("halt"), 0);
  EXPECT_FALSE(ada.binding().post());
  EXPECT_EQ(ada.status(), text("The team server " + team->describe() +
                               " cannot be reached: the change is kept in the form"));
  EXPECT_EQ(ada.name(), U"Ada L");
  EXPECT_TRUE(ada.binding().hasChanges());
  // Nor does the record go while the change cannot be posted.
  EXPECT_FALSE(ada.binding().move(RecordMove::First));
  EXPECT_EQ(ada.name(), U"Ada L");

  ASSERT_EQ(teamServer("resume"), 0);
  // Ada's lock went with her session: Bob, on the server that is back, edits the record now,
  // and her post waits for him rather than writing over what he is doing.
  Desk bob(dir_.path() / "bob", connect());
  bob.open();
  bob.type(U"x");
  EXPECT_EQ(bob.name(), U"Adax");
  // The connection is tried again at most once a second.
  std::this_thread::sleep_for(TeamServer::kReconnectInterval + std::chrono::milliseconds(100));
  EXPECT_FALSE(ada.binding().post());
  EXPECT_EQ(ada.status(), kEditedElsewhere);
  EXPECT_EQ(ada.name(), U"Ada L");
  EXPECT_GE(team->reconnections(), 1U);

  bob.binding().revert();
  ASSERT_TRUE(ada.binding().post()) << toUtf8(ada.status());
  EXPECT_FALSE(ada.binding().hasChanges());
  auto other = connect();
  ASSERT_TRUE(other);
  const auto stored = other->exec("SELECT \"Name\" FROM people WHERE \"Id\" = $1", {"1"});
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text(0, 0), "Ada L");
}

// A backend stopped as a lost network would leave it: the statement is given up after its
// deadline, the form keeps its record and change, and the change is posted once the server
// answers again (the lock the stopped session held goes when that session sees its
// connection closed).
TEST_F(TeamRecordLocks, ADeskWhoseServerStopsAnsweringKeepsItsChangeAndPostsItLater) {
  using namespace std::chrono_literals;
  const auto team = connect();
  ASSERT_TRUE(team);
  Desk carol(dir_.path() / "carol", team);
  carol.open();
  carol.type(U" L");
  // As the window shows them after every action.
  ASSERT_EQ(carol.binding().recordNumber(), 1U);
  ASSERT_EQ(carol.binding().recordCount(), 3U);
  const auto backend = team->exec("SELECT pg_backend_pid()");
  ASSERT_TRUE(backend);
  const pid_t pid = static_cast<pid_t>(backend->number(0, 0).value_or(0));
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  struct Resumed {
    pid_t pid;
    ~Resumed() { kill(pid, SIGCONT); }
  } resumed{pid};

  const Text silent = U"The team server " + text(team->describe()) + U" does not answer";
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(carol.binding().move(RecordMove::Next));
  EXPECT_LT(std::chrono::steady_clock::now() - started, TeamServer::kAnswerDeadline + 20s);
  EXPECT_EQ(carol.status(), silent);
  EXPECT_EQ(carol.name(), U"Ada L");
  EXPECT_EQ(carol.binding().recordNumber(), 1U);
  EXPECT_EQ(carol.binding().recordCount(), 3U);
  EXPECT_TRUE(carol.binding().postWaits());

  // A new connection answers at once, but the stopped session still holds the lock: the change
  // waits, and the status line still says why.
  carol.host().tables().beginAction();
  const auto again = std::chrono::steady_clock::now();
  EXPECT_FALSE(carol.binding().retryWaitingPost());
  EXPECT_LT(std::chrono::steady_clock::now() - again, 2s);
  EXPECT_EQ(carol.status(), silent);
  EXPECT_EQ(carol.name(), U"Ada L");

  ASSERT_EQ(kill(pid, SIGCONT), 0);
  const bool posted = testing::eventually(20s, 100ms, [&] {
    carol.host().tables().beginAction();
    return carol.binding().retryWaitingPost();
  });
  ASSERT_TRUE(posted);
  EXPECT_EQ(carol.status(), U"");
  const auto stored = admin_->exec("SELECT \"Name\" FROM people WHERE \"Id\" = '1'");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text(0, 0), "Ada L");
}

}  // namespace
}  // namespace lexivet::host
