// `lexivet-cli dict ...`: the dictionary tools.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace lexivet::cli {

// Adds the `dict` subcommand and its own subcommands (build, add, remove, list, lookup); `run`
// is set to what runs the one parsed.
void addDictCommands(CLI::App& app, std::function<int()>& run);

}  // namespace lexivet::cli
