// lexivet-cli: the scenario player and the command-line tools.
#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>

#include "app/cli_check.h"
#include "app/cli_dict.h"
#include "app/cli_suggest.h"
#include "app/scenario/scenario_runner.h"

namespace {

int play(const std::vector<std::string>& files, bool verbose, const std::string& dictionaries) {
  lexivet::scenario::ScenarioRunner runner(std::cout, verbose, dictionaries);
  lexivet::scenario::Tally tally;
  for (const std::string& file : files) runner.runFile(file, tally);
  std::cout << tally.passed << " passed, " << tally.failed << " failed\n";
  if (tally.error) return 2;
  return tally.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"lexivet-cli: scenario player, checking and dictionary tools"};
  app.require_subcommand(1);
  std::function<int()> run;

  auto* playCommand = app.add_subcommand("play", "Play scenario files on the engine, headless");
  std::vector<std::string> files;
  bool verbose = false;
  std::string dictionaries;
  playCommand->add_option("FILE", files, "Scenario files")->required()->check(CLI::ExistingFile);
  playCommand->add_flag("--verbose,-v", verbose, "Print a transcript of every step");
  playCommand
      ->add_option("--dictionaries", dictionaries,
                   "Start each workspace with words1.db and words2.db from this directory "
                   "instead of empty ones")
      ->check(CLI::ExistingDirectory);
  playCommand->callback([&] { run = [&] { return play(files, verbose, dictionaries); }; });

  lexivet::cli::addDictCommands(app, run);
  lexivet::cli::addCheckCommand(app, run);
  lexivet::cli::addSuggestCommand(app, run);

  CLI11_PARSE(app, argc, argv);
  return run ? run() : 2;
}
