// Which team server a program works with: --team URL, else the environment's LEXIVET_TEAM, and
// the one connection made from it. The URL may hold a password: it is never printed or
// written anywhere; messages name the server as host:port/dbname.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "host/team_server.h"

namespace lexivet::app {

// The environment variable read when no --team is given.
inline constexpr const char* kTeamVariable = "LEXIVET_TEAM";

// Adds --team URL to `command`, into `url`.
void addTeamOption(CLI::App& command, std::string& url);

// The URL given with --team, else LEXIVET_TEAM's; empty for none.
[[nodiscard]] std::string chosenTeam(const std::string& flag);

// The connection to the team server at `url`; nullptr with `error` ("the team server
// HOST:PORT/DB cannot be reached: REASON") when it cannot be made.
[[nodiscard]] std::shared_ptr<host::TeamServer> connectTeam(const std::string& url,
                                                            std::string& error);

}  // namespace lexivet::app
