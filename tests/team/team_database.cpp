/*
 * Gives each test a database of its own on a shared server and removes it afterwards. SetUp
 * connects to the server as configured, creates the database there, then derives the connection
 * string that later connections use. TearDown goes back to the server's own database, because
 * PostgreSQL does not drop the database a session is connected to.
 */
#include "team_database.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "team_connection.h"

namespace lexivet::testing {

namespace {

// Tells apart the databases of one process, as the process id does between processes: process 4242
// makes lexivet_test_4242_1, then lexivet_test_4242_2.
std::atomic<int> made{0};

}  // namespace

void TeamDatabase::SetUp() {
  const char* server = std::getenv("LEXIVET_TEST_TEAM");
  if (server == nullptr || *server == '\0') {
    GTEST_SKIP() << "no team server: LEXIVET_TEST_TEAM is not set";
  }
  server_ = server;
  const auto connected = host::TeamServer::connect(server_);
  ASSERT_TRUE(connected) << connected.why();
  const auto& root = *connected;
  // Set before the creation, so TearDown also cleans up after a SetUp that fails further down; a
  // skipped test leaves it empty.
  database_ = "lexivet_test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
  ASSERT_TRUE(root->exec("CREATE DATABASE " + root->quoteIdentifier(database_)))
      << root->lastError().text;
  // LEXIVET_TEST_TEAM may be a URI as well as keyword=value pairs.
  const auto conninfo = host::TeamServer::withDatabase(server_, database_);
  ASSERT_TRUE(conninfo) << "LEXIVET_TEST_TEAM cannot be read";
  conninfo_ = *conninfo;
  admin_ = connect();
  ASSERT_TRUE(admin_);
}

void TeamDatabase::TearDown() {
  if (database_.empty()) return;
  admin_.reset();
  if (const auto root = host::TeamServer::connect(server_)) {
    (*root)->exec("DROP DATABASE IF EXISTS " + (*root)->quoteIdentifier(database_) +
                  " WITH (FORCE)");
  }
}

std::shared_ptr<host::TeamServer> TeamDatabase::connect() const {
  return connectTeam(conninfo_);
}

std::unique_ptr<host::TableEngine> TeamDatabase::engine(
    std::vector<host::Failure>* failures, std::shared_ptr<host::TeamServer> server) const {
  auto tables = std::make_unique<host::TableEngine>(dir_.path() / "private",
                                                    [failures](const host::Failure& failure) {
                                                      // Without a list, failures are dropped.
                                                      if (failures != nullptr)
                                                        failures->push_back(failure);
                                                    });
  tables->setTeam(server ? std::move(server) : connect());
  return tables;
}

void TeamDatabase::sql(const std::string& statement) {
  ASSERT_TRUE(admin_->exec(statement)) << statement << ": " << admin_->lastError().text;
}

}  // namespace lexivet::testing
