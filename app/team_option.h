// Which team server a program works with: --team URL, else the environment's LEXIVET_TEAM.
// The URL may hold a password: it is never printed or written anywhere; messages name the
// server as host:port/dbname.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace lexivet::app {

// The environment variable read when no --team is given.
inline constexpr const char* kTeamVariable = "LEXIVET_TEAM";

// Adds --team URL to `command`, into `url`.
void addTeamOption(CLI::App& command, std::string& url);

// The URL given with --team, else LEXIVET_TEAM's; empty for none.
[[nodiscard]] std::string chosenTeam(const std::string& flag);

}  // namespace lexivet::app
