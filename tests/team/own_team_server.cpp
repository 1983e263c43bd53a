/*
 * Gives each test a private database cluster, run by an outside script. SetUp starts it and reads
 * the connection string the script leaves in its directory, connect() opens sessions with that
 * string, and TearDown stops the cluster.
 */
#include "own_team_server.h"

#include <cstdlib>
#include <fstream>

#include "team_connection.h"

namespace lexivet::testing {

void OwnTeamServer::SetUp() {
  const char* server = std::getenv("LEXIVET_TEST_TEAM");
  if (server == nullptr || *server == '\0') {
    GTEST_SKIP() << "no team server: LEXIVET_TEST_TEAM is not set";
  }
  // The server may run as another user, who must reach its directory inside ours.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  // Set before the start, so TearDown also stops a cluster whose start failed; after a skip it is
  // still empty and nothing is stopped.
  cluster_ = dir_.path() / "cluster";
  ASSERT_EQ(teamServer("start"), 0);
  std::ifstream in(cluster_ / "conninfo");
  std::getline(in, conninfo_);
  ASSERT_FALSE(conninfo_.empty());
  conninfo_ += " passfile=" + (cluster_ / "pgpass").string();
}

void OwnTeamServer::TearDown() {
  if (!cluster_.empty()) teamServer("stop");
}

int OwnTeamServer::teamServer(const std::string& what) const {
  const std::string command = std::string(LEXIVET_TEAM_SERVER_SCRIPT) + " " + what + " '" +
                              cluster_.string() + "' >/dev/null";
  return std::system(command.c_str());
}

std::shared_ptr<host::TeamServer> OwnTeamServer::connect() const {
  return connectTeam(conninfo_);
}

}  // namespace lexivet::testing
