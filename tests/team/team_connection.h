// A connection of a test's own to a team server, failing the test when there is none.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/team_server.h"

namespace lexivet::testing {

[[nodiscard]] inline std::shared_ptr<host::TeamServer> connectTeam(const std::string& conninfo) {
  std::string error;
  auto server = host::TeamServer::connect(conninfo, error);
  EXPECT_TRUE(server) << error;
  return server;
}

}  // namespace lexivet::testing
