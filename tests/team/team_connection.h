// A connection of a test's own to a team server, failing the test when there is none.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/team_server.h"

namespace lexivet::testing {

[[nodiscard]] inline std::shared_ptr<host::TeamServer> connectTeam(const std::string& conninfo) {
  auto server = host::TeamServer::connect(conninfo);
  EXPECT_TRUE(server) << server.why();
  return server ? *server : nullptr;
}

}  // namespace lexivet::testing
