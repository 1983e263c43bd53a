// `lexivet-cli dict ...`: the dictionary tools.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

#include "app/chosen_command.h"

namespace lexivet::cli {

// Adds the `dict` subcommand and its own subcommands (build, add, remove, list, lookup); `run`
// is set to what runs the one parsed. Of those, only the one `chosen` names is set up.
void addDictCommands(CLI::App& app, std::function<int()>& run, const ChosenCommand& chosen);

}  // namespace lexivet::cli
