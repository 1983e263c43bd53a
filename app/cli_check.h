// `lexivet-cli check`: the unlisted words of files, and the options that locate the checker,
// which every tool that looks words up shares.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <string>

namespace lexivet::cli {

// The checker's own directory (form file, words1, words2) and the private one (custom.db), as
// the desktop host finds them.
struct CheckerLocation {
  std::string checker;
  std::string privateDirectory;
  [[nodiscard]] std::filesystem::path customDictionary() const;
};

void addCheckerOptions(CLI::App& command, CheckerLocation& location);

// Adds the `check` subcommand; `run` is set to what runs it once parsed.
void addCheckCommand(CLI::App& app, std::function<int()>& run);

}  // namespace lexivet::cli
