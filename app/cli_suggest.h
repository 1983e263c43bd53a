// `lexivet-cli suggest`: likely corrections from the checker's dictionary set.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace lexivet::cli {

// Adds the `suggest` subcommand; `run` is set to what runs it once parsed.
void addSuggestCommand(CLI::App& app, std::function<int()>& run);

}  // namespace lexivet::cli
