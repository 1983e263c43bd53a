// `lexivet-cli pipe`: the Ispell pipe protocol for editors (Emacs, Vim plugins), which start
// their checker as `PROGRAM -a`, and its list mode (`-l`), which flyspell uses for large regions.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string_view>

#include "app/standard_streams.h"

namespace lexivet::cli {

// Adds the `pipe` subcommand; `run` is set to what runs it once parsed.
void addPipeCommand(CLI::App& app, std::function<int()>& run, const StandardStreams& streams);

// Whether a command line that begins with `first` is meant for the pipe, as an editor starts an
// Ispell: `-a`, `-l`, `-vv`, `-d NAME`, `--lang=NAME` and Ispell's other options, none of which
// lexivet-cli takes itself.
[[nodiscard]] bool isIspellCommandLine(std::string_view first);

}  // namespace lexivet::cli
