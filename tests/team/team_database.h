// A fresh database on the team server of the tests (LEXIVET_TEST_TEAM, a role that may make
// databases) for each test, dropped afterwards; the test is skipped without that server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../unit/temp_dir.h"
#include "host/table_engine.h"
#include "host/team_server.h"

namespace lexivet::testing {

class TeamDatabase : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A connection string for the test's database.
  [[nodiscard]] const std::string& conninfo() const { return conninfo_; }
  // A new connection of its own, as another program on the team would have.
  [[nodiscard]] std::shared_ptr<host::TeamServer> connect() const;
  // A table engine with a team server of its own; its failures go to `failures`.
  // `server`: a connection to share (another engine's), else one of its own.
  [[nodiscard]] std::unique_ptr<host::TableEngine> engine(
      std::vector<host::Failure>* failures = nullptr,
      std::shared_ptr<host::TeamServer> server = nullptr) const;
  // Runs SQL on a connection of the test's own.
  void sql(const std::string& statement);

  TempDir dir_;
  std::shared_ptr<host::TeamServer> admin_;  // on the test's database

 private:
  std::string server_;  // LEXIVET_TEST_TEAM
  std::string database_;
  std::string conninfo_;
};

}  // namespace lexivet::testing
