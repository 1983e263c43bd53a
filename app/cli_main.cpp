// lexivet-cli: the scenario player and the command-line tools.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/scenario/scenario_runner.h"

namespace {

int play(const std::vector<std::string>& files, bool verbose) {
  lexivet::scenario::ScenarioRunner runner(std::cout, verbose);
  lexivet::scenario::Tally tally;
  for (const std::string& file : files) runner.runFile(file, tally);
  std::cout << tally.passed << " passed, " << tally.failed << " failed\n";
  if (tally.error) return 2;
  return tally.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lexivet-cli: scenario player and dictionary tools"};
  app.require_subcommand(1);

  auto* playCommand = app.add_subcommand("play", "Play scenario files on the engine, headless");
  std::vector<std::string> files;
  bool verbose = false;
  playCommand->add_option("FILE", files, "Scenario files")->required()->check(CLI::ExistingFile);
  playCommand->add_flag("--verbose,-v", verbose, "Print a transcript of every step");

  CLI11_PARSE(app, argc, argv);
  if (playCommand->parsed()) return play(files, verbose);
  return 2;
}
