// The team dictionary through lexivet-cli as real processes: the custom dictionary on the team
// server, kept apart from custom.db, found by another program at its next lookup, and a server
// that cannot be reached told by name, never with the password.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <iostream>

#include "../unit/checker_directory.h"
#include "../unit/run_cli.h"
#include "app/typing_marks.h"
#include "checker/checker.h"
#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_tables.h"
#include "eventually.h"
#include "host/host.h"
#include "host/host_path.h"
#include "team_database.h"

namespace lexivet::testing {
namespace {

namespace fs = std::filesystem;

// Runs the command line tool against the test's database and a small checker directory whose word
// list holds only "the", "a" and "word". Any other word is therefore unknown until a test adds it.
class TeamDictionary : public TeamDatabase {
 protected:
  void SetUp() override {
    TeamDatabase::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function only, so it has to be
    // asked about here.
    if (IsSkipped() || HasFatalFailure()) return;
    makeCheckerDirectory(checker(), {"the", "a", "word"});
  }
  [[nodiscard]] fs::path checker() const { return dir_.path() / "checker"; }
  [[nodiscard]] fs::path privateDir() const { return dir_.path() / "private"; }
  // `args` then the checker and private directories, and --team unless `local`.
  CliResult cli(std::vector<std::string> args, bool local = false,
                const fs::path& input = {}) const {
    for (const std::string& extra : {std::string("--checker"), checker().string(),
                                     std::string("--private"), privateDir().string()}) {
      args.push_back(extra);
    }
    if (!local) {
      args.push_back("--team");
      args.push_back(conninfo());
    }
    // The private directory is the same for team and local runs, so a word kept in the wrong place
    // would show up in the other kind of run.
    return runCli(args, dir_.path(), input);
  }
};

TEST_F(TeamDictionary, AddRemoveListAndLookupWorkOnTheTeamsTable) {
  struct Step {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
  };
  // The steps run in order on one table, each relying on those before. The lookup finds "Zorblat"
  // from "zorblat" and still exits 1, because one of its two words is missing; removing a word
  // that is not there exits 0.
  const Step steps[] = {
      {{"dict", "add", "Zorblat", "quixxo"}, 0, "added Zorblat\nadded quixxo\n"},
      {{"dict", "add", "quixxo"}, 0, "quixxo is already in the custom dictionary\n"},
      {{"dict", "list"}, 0, "Zorblat\nquixxo\n"},
      {{"dict", "lookup", "zorblat", "frumbel"}, 1, "FOUND:  Zorblat\nNOT FOUND\n"},
      {{"dict", "remove", "quixxo", "frumbel"},
       0,
       "removed quixxo\nfrumbel is not in the custom dictionary\n"},
      {{"dict", "list"}, 0, "Zorblat\n"},
  };
  for (const Step& step : steps) {
    const CliResult result = cli(step.args);
    EXPECT_EQ(result.exitCode, step.exitCode) << step.args[1] << ": " << result.err;
    EXPECT_EQ(result.out, step.out) << step.args[1];
  }
  // The team's table is on the server, where every other program finds it.
  const auto rows = admin_->exec("SELECT \"Word\" FROM custom");
  ASSERT_TRUE(rows) << admin_->lastError().text;
  // Fatal, because the next line reads row 0.
  ASSERT_EQ(rows->rows(), 1);
  EXPECT_EQ(rows->text(0, 0), "Zorblat");
}

TEST_F(TeamDictionary, TheTeamsWordsAndCustomDbAreNeverMixed) {
  ASSERT_EQ(cli({"dict", "add", "Teamword"}).exitCode, 0);
  ASSERT_EQ(cli({"dict", "add", "Localword"}, true).exitCode, 0);
  EXPECT_EQ(cli({"dict", "list"}).out, "Teamword\n");
  EXPECT_EQ(cli({"dict", "list"}, true).out, "Localword\n");
  const fs::path text = dir_.path() / "text.txt";
  // The stream is a temporary: it is closed at the end of the statement, so the text is on disk
  // before the tool reads it.
  std::ofstream(text) << "the Teamword a Localword\n";
  const CliResult team = cli({"check", text.string()}, false);
  EXPECT_EQ(team.exitCode, 1) << team.err;
  // check prints the words it does not know. With the team's table only Localword is unknown, and
  // in the local run below only Teamword.
  EXPECT_EQ(team.out, "Localword\n");
  EXPECT_EQ(cli({"check", text.string()}, true).out, "Teamword\n");
}

TEST_F(TeamDictionary, AnAddInOneProgramIsFoundByAnotherAtItsNextLookup) {
  // The other program: a checker's dictionaries on a connection of their own.
  auto tables = engine();
  dictionary::Dictionaries checking(*tables, host::hostPathOf(checker() / ""),
                                    host::Text(dictionary::kTeamCustomTable));
  // The database is fresh and nothing has been added, so the custom table has to be made here.
  ASSERT_TRUE(checking.open(dictionary::MissingCustom::Create));
  tables->beginAction();
  // A miss before the add. Without it the lookup below could succeed as a first reading of the
  // table, and would not show that a dictionary already in use takes up the change.
  EXPECT_FALSE(checking.isListed(U"Snorkfest"));

  const auto added = std::chrono::steady_clock::now();
  ASSERT_EQ(cli({"dict", "add", "Snorkfest"}).exitCode, 0);
  const auto exited = std::chrono::steady_clock::now();
  bool found = false;
  // Moved on after each lookup, so the time printed runs from the other process's exit to the end
  // of the last lookup made.
  auto at = exited;
  // The notification may still be on its way: within a second, each lookup its own action.
  eventually(std::chrono::seconds(1), std::chrono::seconds(0), [&] {
    tables->beginAction();
    found = checking.isListed(U"Snorkfest");
    at = std::chrono::steady_clock::now();
    return found;
  });
  EXPECT_TRUE(found);
  using ms = std::chrono::duration<double, std::milli>;
  // The times are printed for the reader only; the test depends on the one second limit, not on
  // them.
  std::cout << "ADD by lexivet-cli dict add (a process of " << ms(exited - added).count()
            << " ms) found by the other program's lookup " << ms(at - exited).count()
            << " ms after it exited\n";

  ASSERT_EQ(cli({"dict", "remove", "Snorkfest"}).exitCode, 0);
  // The same wait for the removal, ending at the first lookup that no longer finds the word.
  eventually(std::chrono::seconds(1), std::chrono::seconds(0), [&] {
    tables->beginAction();
    found = checking.isListed(U"Snorkfest");
    return !found;
  });
  EXPECT_FALSE(found);
}

TEST_F(TeamDictionary, AnAddInAPlayedCheckerIsFoundByAnotherProcessesLookup) {
  // The word is added by the scenario, inside the played checker, and not by a dict command. The
  // lookup then runs in a second process, so only the server can have carried it over.
  const CliResult played =
      runCli({"play", LEXIVET_TEAM_SCENARIO, "--team", conninfo()}, dir_.path());
  EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
  const CliResult lookup = cli({"dict", "lookup", "zorblatt"});
  EXPECT_EQ(lookup.exitCode, 0) << lookup.err;
  EXPECT_EQ(lookup.out, "FOUND:  Zorblatt\n");
  // Only the team's table got it.
  EXPECT_EQ(cli({"dict", "lookup", "zorblatt"}, true).out, "NOT FOUND\n");
}

// A port of 127.0.0.1 that nothing listens on any more.
int closedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 here, which lets the system pick a free one; getsockname then reads back
  // which it was. The socket never listens, and closing it gives the port up.
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

// A plain TEST, not the fixture: it needs no team server and so runs where the others are skipped.
TEST(TeamDictionaryServerAway, EveryCommandExitsTwoNamingTheServerNeverItsPassword) {
  TempDir dir;
  const std::string port = std::to_string(closedPort());
  const std::string url = "host=127.0.0.1 port=" + port + " dbname=firm user=clerk password=secret";
  const std::vector<std::vector<std::string>> commands = {{"dict", "add", "word"},
                                                          {"dict", "remove", "word"},
                                                          {"dict", "list"},
                                                          {"dict", "lookup", "word"},
                                                          {"check"},
                                                          {"suggest", "word"}};
  // A copy, since the common options are appended to it. They also make args[1] below valid for
  // "check", which has no argument of its own.
  for (std::vector<std::string> args : commands) {
    for (const std::string& extra :
         {std::string("--private"), dir.path().string(), std::string("--team"), url}) {
      args.push_back(extra);
    }
    const CliResult result = runCli(args, dir.path());
    EXPECT_EQ(result.exitCode, 2) << args[0] << " " << args[1];
    // The server is named as host:port/database, which leaves out the user as well as the
    // password.
    EXPECT_NE(result.err.find("the team server 127.0.0.1:" + port + "/firm cannot be reached: "),
              std::string::npos)
        << result.err;
    // Both streams are searched, so the password may not slip into ordinary output either.
    EXPECT_EQ((result.out + result.err).find("secret"), std::string::npos) << result.err;
  }
  // The environment's server, when no --team is given.
  const CliResult fromEnvironment = finishCli(startCli(
      {"dict", "list", "--private", dir.path().string()}, dir.path(), {"LEXIVET_TEAM=" + url}));
  EXPECT_EQ(fromEnvironment.exitCode, 2);
  EXPECT_EQ(fromEnvironment.err.find("secret"), std::string::npos);
}

// Marks as you type on a desk of the team: a word another program adds to the team's dictionary
// loses its marks at the next action there.
TEST_F(TeamDictionary, AWordAnotherDeskAddsLosesItsMarks) {
  host::SilentFrontEnd frontEnd;
  host::Host desk(frontEnd, host::HostSettings{privateDir(), 768});
  desk.tables().setTeam(connect());
  checker::registerChecker(desk);
  // A function rather than the dictionaries themselves: the checker form is opened only on the
  // next line, after the marks exist.
  app::TypingMarks marks(desk.forms(), [&] { return app::checkerDictionaries(desk.forms()); });
  ASSERT_TRUE(desk.openFormFile(checker() / std::string(checker::kCheckerFormFile)));
  const auto notes = testing::notesForm(U"the Zorblatt");
  const auto form = desk.openForm(notes, U"notes");
  // A reference, so the check at the end reads the field as it is then, not a copy from before the
  // add.
  const host::FieldState& f = form->object("note")->field;
  // Start and length: "the " takes positions 0 to 3, and Zorblatt is 8 letters from position 4.
  // Fatal, because a field that never had marks would pass the last check for nothing.
  ASSERT_EQ(f.marks, (std::vector<host::MarkedRange>{{4, 8}}));

  ASSERT_EQ(cli({"dict", "add", "Zorblatt"}).exitCode, 0);
  // The text is not changed; the click alone is the action after which the marks must be gone.
  desk.forms().userClick(*form, *form->object("note"));
  EXPECT_TRUE(f.marks.empty());
}

// A role that may not read the team's dictionary is told so, naming the table and the server,
// and the tools exit 2: never an empty dictionary, a word "not in the custom dictionary" or
// "read only".
TEST_F(TeamDictionary, ARoleThatMayNotReadTheDictionaryIsToldSo) {
  ASSERT_EQ(cli({"dict", "add", "Teamword"}).exitCode, 0);
  // Roles belong to the whole server and outlive the test's database, hence the process id in the
  // name and the explicit drop below.
  const std::string role = "lexivet_reader_" + std::to_string(getpid());
  sql("DROP ROLE IF EXISTS " + role);
  sql("CREATE ROLE " + role + " LOGIN PASSWORD 'reader-pw'");
  // Drops the role however the test ends, a fatal failure included. Its rights go first, because
  // PostgreSQL refuses to drop a role that still holds any. It runs before TearDown, while the
  // database with those rights still exists.
  struct Dropped {
    std::shared_ptr<host::TeamServer> admin;
    std::string role;
    ~Dropped() {
      admin->exec("DROP OWNED BY " + role);
      admin->exec("DROP ROLE IF EXISTS " + role);
    }
  } dropped{admin_, role};
  const fs::path text = dir_.path() / "text.txt";
  std::ofstream(text) << "the Teamword\n";
  // Appended as keyword=value pairs; of two values for one keyword the later counts, so the reader
  // replaces the test's own user.
  const std::string asReader = conninfo() + " user=" + role + " password=reader-pw";
  const std::string server = admin_->describe();
  struct Case {
    const char* how;
    std::string grant;
  };
  // The order matters: the second case builds on the first. The revoke stays in force, and the
  // grant then opens the schema to this role alone, which leaves the table's own rights as the
  // only obstacle.
  const Case cases[] = {
      {"no right on the schema", "REVOKE ALL ON SCHEMA public FROM PUBLIC"},
      {"USAGE but no SELECT", "GRANT USAGE ON SCHEMA public TO " + role},
  };
  for (const Case& c : cases) {
    sql(c.grant);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dict", "list"},
                                                 {"dict", "remove", "Teamword"},
                                                 {"dict", "lookup", "Teamword"},
                                                 {"check", text.string()}}) {
      std::vector<std::string> full = args;
      for (const std::string& extra :
           {std::string("--checker"), checker().string(), std::string("--private"),
            privateDir().string(), std::string("--team"), asReader}) {
        full.push_back(extra);
      }
      const CliResult r = runCli(full, dir_.path());
      const std::string how = std::string(c.how) + ": " + args[0] + " " + args[1];
      EXPECT_EQ(r.exitCode, 2) << how << "\n" << r.out << r.err;
      EXPECT_NE(r.err.find("permission denied"), std::string::npos) << how << "\n" << r.err;
      EXPECT_NE(r.err.find(":TEAM:custom on " + server), std::string::npos) << how << "\n" << r.err;
      EXPECT_EQ(r.err.find("reader-pw"), std::string::npos) << how;
      // The word is on the server but must not appear in the output: a dictionary wrongly taken as
      // empty would have remove call it missing and check list it as unknown.
      EXPECT_EQ(r.out.find("Teamword"), std::string::npos) << how << "\n" << r.out;
    }
  }
}

}  // namespace
}  // namespace lexivet::testing
