// lexivet-cli: the scenario player and the command-line tools.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstring>
#include <functional>
#include <iostream>

#include "app/checked_output.h"
#include "app/cli_check.h"
#include "app/cli_dict.h"
#include "app/cli_languages.h"
#include "app/cli_pipe.h"
#include "app/cli_suggest.h"
#include "app/program_directories.h"
#include "app/scenario/scenario_runner.h"
#include "app/standard_streams.h"
#include "app/team_option.h"
#include "dictionary/installed_languages.h"

namespace {

int play(const std::vector<std::string>& files, bool verbose,
         lexivet::scenario::PlayerOptions options, const std::string& language) {
  if (!language.empty()) {
    std::string error;
    const auto directory =
        lexivet::dictionary::languageDirectory(lexivet::app::languagesFolder(), language, error);
    if (!directory) {
      std::cerr << "lexivet-cli play: " << error << "\n";
      return 2;
    }
    options.dictionaries = *directory;
  }
  lexivet::scenario::ScenarioRunner runner(std::cout, verbose, options);
  lexivet::scenario::Tally tally;
  for (const std::string& file : files) runner.runFile(file, tally);
  std::cout << tally.passed << " passed, " << tally.failed << " failed\n";
  if (tally.error) return 2;
  return tally.failed == 0 ? 0 : 1;
}

// "lexivet-cli dict add": the program and the subcommands it was given, for messages.
std::string commandName(const CLI::App& app) {
  std::string name = "lexivet-cli";
  for (std::vector<CLI::App*> chosen = app.get_subcommands(); !chosen.empty();
       chosen = chosen.front()->get_subcommands()) {
    name += " " + chosen.front()->get_name();
  }
  return name;
}

// std::cout written through `output` while it lives.
class OutputThrough {
 public:
  explicit OutputThrough(std::streambuf& output) : original_(std::cout.rdbuf(&output)) {}
  ~OutputThrough() { std::cout.rdbuf(original_); }
  OutputThrough(const OutputThrough&) = delete;
  OutputThrough& operator=(const OutputThrough&) = delete;

 private:
  std::streambuf* original_;
};

}  // namespace

int main(int argc, char** argv) {
  const lexivet::cli::StandardStreams streams = lexivet::cli::claimStandardStreams();
  lexivet::cli::CheckedOutput output(STDOUT_FILENO, streams.outputClosed);
  const OutputThrough through(output);

  CLI::App app{"lexivet-cli: scenario player, checking and dictionary tools"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "lexivet-cli " LEXIVET_VERSION);
  std::function<int()> run;

  auto* playCommand = app.add_subcommand("play", "Play scenario files on the engine, headless");
  std::vector<std::string> files;
  bool verbose = false;
  lexivet::scenario::PlayerOptions options;
  playCommand->add_option("FILE", files, "Scenario files")->required()->check(CLI::ExistingFile);
  playCommand->add_flag("--verbose,-v", verbose, "Print a transcript of every step");
  auto* dictionaries =
      playCommand
          ->add_option("--dictionaries", options.dictionaries,
                       "Start each workspace with words1.db and words2.db from this directory "
                       "instead of empty ones")
          ->check(CLI::ExistingDirectory);
  playCommand
      ->add_option("--checker", options.checker,
                   "Play with this directory as the checker's own (its lexivet.lxf, words1.db "
                   "and words2.db), which may be read only and is never written; each file "
                   "still gets a private directory of its own")
      ->check(CLI::ExistingDirectory)
      ->excludes(dictionaries);
  std::string language;
  playCommand
      ->add_option("--language", language,
                   "A language tag (see languages): start each workspace with that language's "
                   "words1.db, words2.db and language.json")
      ->excludes(dictionaries)
      ->excludes(playCommand->get_option("--checker"));
  lexivet::app::addTeamOption(*playCommand, options.team);
  playCommand->callback([&] {
    options.team = lexivet::app::chosenTeam(options.team);
    run = [&] { return play(files, verbose, options, language); };
  });

  lexivet::cli::addDictCommands(app, run);
  lexivet::cli::addCheckCommand(app, run, streams);
  lexivet::cli::addSuggestCommand(app, run);
  lexivet::cli::addLanguagesCommand(app, run);
  lexivet::cli::addPipeCommand(app, run, streams);

  // An editor starts its checker as an Ispell (lexivet-cli -a, -l, -vv): that is the pipe.
  std::vector<char*> arguments(argv, argv + argc);
  char pipeCommand[] = "pipe";
  if (argc > 1 && lexivet::cli::isIspellCommandLine(argv[1])) {
    arguments.insert(arguments.begin() + 1, pipeCommand);
  }

  int status = 2;
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
    if (run) status = run();
  } catch (const CLI::ParseError& e) {
    status = app.exit(e);
  }
  // Output that did not get out is a failure, whatever the command made of its work.
  if (!output.flushAll()) {
    std::cerr << commandName(app)
              << ": cannot write standard output: " << std::strerror(output.failure()) << "\n";
    return 2;
  }
  return status;
}
