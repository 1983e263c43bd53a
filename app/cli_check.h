// `lexivet-cli check`: the unlisted words of files.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

#include "app/standard_streams.h"

namespace lexivet::cli {

// Adds the `check` subcommand; `run` is set to what runs it once parsed. `streams` tells
// whether there is a standard input to read.
void addCheckCommand(CLI::App& app, std::function<int()>& run, const StandardStreams& streams);

}  // namespace lexivet::cli
