// A cluster of the test's own (scripts/team-server), for the tests that stop the server under a
// program and start it again; skipped where the tests have no team server.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../unit/temp_dir.h"
#include "host/team_server.h"

namespace lexivet::testing {

class OwnTeamServer : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs scripts/team-server `what` on the cluster: its exit status.
  int teamServer(const std::string& what) const;
  // A connection string for the cluster's postgres database, its password file named.
  [[nodiscard]] const std::string& conninfo() const { return conninfo_; }
  // A new connection of its own, as another program on the team would have.
  [[nodiscard]] std::shared_ptr<host::TeamServer> connect() const;

  TempDir dir_;

 private:
  std::filesystem::path cluster_;
  std::string conninfo_;
};

}  // namespace lexivet::testing
