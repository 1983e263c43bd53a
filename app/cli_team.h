// `lexivet-cli team push` and `team pull`: a workspace's tables moved to the team server and
// back.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace lexivet::cli {

// Adds the `team` subcommand with `push` and `pull`; `run` is set to what runs the one parsed.
void addTeamCommands(CLI::App& app, std::function<int()>& run);

}  // namespace lexivet::cli
