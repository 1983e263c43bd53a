// `lexivet-cli languages`: the languages whose checker directories are built.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace lexivet::cli {

// Adds the `languages` subcommand; `run` is set to what runs it.
void addLanguagesCommand(CLI::App& app, std::function<int()>& run);

}  // namespace lexivet::cli
