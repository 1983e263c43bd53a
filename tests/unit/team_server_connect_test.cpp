// The bound on how long a connection waits must leave the person's own setting in force.
// An unreadable setting shows whose was taken: libpq refuses it by name before it waits.
// A connection string that cannot be read is never shown, in any program that takes one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "host/team_server.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

// Sets an environment variable for one scope, as it was afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(TeamServerConnect, ThePersonsOwnConnectTimeoutIsKept) {
  struct Case {
    const char* how;
    const char* conninfo;
    const char* environment;  // PGCONNECT_TIMEOUT
  };
  const Case cases[] = {
      {"key=value", "host=127.0.0.1 port=1 connect_timeout=soon", nullptr},
      {"URI", "postgresql://127.0.0.1:1/firm?connect_timeout=soon", nullptr},
      {"environment", "host=127.0.0.1 port=1", "soon"},
  };
  for (const Case& c : cases) {
    const ScopedEnv env("PGCONNECT_TIMEOUT", c.environment);
    const auto connected = TeamServer::connect(c.conninfo);
    EXPECT_FALSE(connected) << c.how;
    EXPECT_NE(connected.why().find("\"soon\" for connection option \"connect_timeout\""),
              std::string::npos)
        << c.how << ": " << connected.why();
  }
}

// Strings that libpq cannot read, each holding a user and a password that no message may show.
const char* const kUnreadable[] = {
    "postgresql://clerk:S3cretPw@[::1:5432/office",
    "postgresql://clerk:S3cret%zzPw@localhost/office",
    "postgresql://clerk:S3cretPw@localhost/office?nosuch=S3cretPw",
    "host=localhost user=clerk password=S3cret Pw",
    "host=localhost user=clerk password='S3cretPw",
};

void expectNothingShown(const std::string& said, const std::string& how) {
  for (const char* secret : {"S3cret", "clerk", "%zz", "Pw"}) {
    EXPECT_EQ(said.find(secret), std::string::npos) << how << ": " << said;
  }
}

TEST(TeamServerConnect, AStringThatCannotBeReadIsNeverShown) {
  for (const char* conninfo : kUnreadable) {
    const auto connected = TeamServer::connect(conninfo);
    ASSERT_FALSE(connected) << conninfo;
    EXPECT_EQ(connected.why(), kUnreadableConnection) << conninfo;
  }
  // Read, but refused by the server: the reason names the server, never who logs in.
  const auto refused =
      TeamServer::connect("host=127.0.0.1 port=1 dbname=office user=clerk password=S3cretPw");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.why().find("127.0.0.1:1/office"), std::string::npos) << refused.why();
  expectNothingShown(refused.why(), "refused");
}

TEST(TeamServerConnect, NoProgramShowsAStringThatCannotBeRead) {
  testing::TempDir dir;
  const std::string scenario = (dir.path() / "team.scn").string();
  std::ofstream(scenario) << "open checker\n";
  const std::string privateDir = (dir.path() / "private").string();
  for (const std::string conninfo : kUnreadable) {
    struct Run {
      const char* how;
      std::vector<std::string> args;
      std::vector<std::string> environment;
    };
    const Run runs[] = {
        {"dict list --team", {"dict", "list", "--private", privateDir, "--team", conninfo}, {}},
        {"check LEXIVET_TEAM", {"check", "--private", privateDir}, {"LEXIVET_TEAM=" + conninfo}},
        {"play --team", {"play", scenario, "--team", conninfo}, {}},
        {"play LEXIVET_TEAM", {"play", scenario}, {"LEXIVET_TEAM=" + conninfo}},
    };
    for (const Run& run : runs) {
      const auto r = testing::finishCli(testing::startCli(run.args, dir.path(), run.environment));
      const std::string how = std::string(run.how) + " " + conninfo;
      EXPECT_EQ(r.exitCode, 2) << how << "\n" << r.out << r.err;
      EXPECT_NE((r.out + r.err).find(kUnreadableConnection), std::string::npos) << how << "\n"
                                                                                << r.out << r.err;
      expectNothingShown(r.out + r.err, how);
    }
  }
}

}  // namespace
}  // namespace lexivet::host
