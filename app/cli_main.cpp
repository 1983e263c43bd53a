// lexivet-cli: the scenario player and the command-line tools.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstring>
#include <functional>
#include <iostream>

#include "app/checked_output.h"
#include "app/chosen_command.h"
#include "app/cli_check.h"
#include "app/cli_dict.h"
#include "app/cli_languages.h"
#include "app/cli_pipe.h"
#include "app/cli_suggest.h"
#include "app/cli_team.h"
#include "app/option_values.h"
#include "app/program_directories.h"
#include "app/scenario/scenario_runner.h"
#include "app/standard_streams.h"
#include "app/team_option.h"
#include "app/usage_error.h"
#include "dictionary/installed_languages.h"
#include "host/sqlite_setup.h"

namespace {

// Gives 0 when everything passed, 1 when something failed and 2 when the tally reports an error.
// `options` is a copy because a language replaces its dictionaries directory.
int play(const std::vector<std::string>& files, bool verbose,
         lexivet::scenario::PlayerOptions options, const std::string& language) {
  if (!language.empty()) {
    // A scenario plays the same wherever it runs: the environment's language is not asked.
    const lexivet::dictionary::LanguageChoice choice = lexivet::dictionary::chooseLanguage(
        lexivet::app::languagesFolder(), language, lexivet::dictionary::LanguageVariables{});
    if (!choice.error.empty()) throw lexivet::cli::UsageError(choice.error);
    // Nothing the user gave is overwritten here: --language excludes --dictionaries.
    options.dictionaries = choice.directory;
  }
  lexivet::scenario::ScenarioRunner runner(std::cout, verbose, options);
  lexivet::scenario::Tally tally;
  // One tally runs through all the files, so the totals and the status are those of the whole run.
  for (const std::string& file : files) runner.runFile(file, tally);
  std::cout << tally.passed << " passed, " << tally.failed << " failed\n";
  // An error outranks failures: three failed and an error give 2, not 1.
  if (tally.error) return 2;
  return tally.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // SQLite takes process-wide settings only before it is initialised, so this stands ahead of
  // whatever may open a database.
  lexivet::host::sqlite::configureForThisProgram();
  const lexivet::cli::StandardStreams streams = lexivet::cli::claimStandardStreams();
  lexivet::cli::CheckedOutput output(STDOUT_FILENO, streams.outputClosed);
  // Declared after `output`, and so destroyed before the object it refers to.
  const lexivet::cli::OutputThrough through(output);

  // An editor starts its checker as an Ispell (lexivet-cli -a, -l, -vv): that is the pipe.
  std::vector<char*> arguments(argv, argv + argc);
  // A writable array, since the argument vector holds char* and a string literal does not convert
  // to that. It has to live until the parse is over.
  char pipeCommand[] = "pipe";
  if (argc > 1 && lexivet::cli::isIspellCommandLine(argv[1])) {
    // `lexivet-cli -a` becomes `lexivet-cli pipe -a`: the word goes in behind the program's name
    // and the rest keeps its order.
    arguments.insert(arguments.begin() + 1, pipeCommand);
  }

  // Made after the insertion above, so that an editor's command line already shows `pipe` as its
  // command.
  const lexivet::cli::ChosenCommand chosen(arguments);
  // The list repeats the names of the subcommands added below, so a new one has to be entered here
  // as well as in its own `if`.
  const auto wanted = [&chosen](std::string_view name) {
    return chosen.wanted(1, name,
                         {"play", "dict", "check", "suggest", "languages", "pipe", "team"});
  };

  CLI::App app{"lexivet-cli: scenario player, checking and dictionary tools"};
  // A command is needed, unless an option of the program's own does the work: told below.
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", "lexivet-cli " LEXIVET_VERSION);
  // Stays empty until the callback of a parsed subcommand fills it; the test after the parse
  // relies on that.
  std::function<int()> run;

  auto* playCommand = app.add_subcommand("play", "Play scenario files on the engine, headless");
  // The options of `play` are bound to locals of main, which outlive both the parse and run(), so
  // they need no shared ownership.
  std::vector<std::string> files;
  bool verbose = false;
  lexivet::scenario::PlayerOptions options;
  playCommand->add_option("FILE", files, "Scenario files")
      ->required()
      ->check(lexivet::cli::existingFile());
  playCommand->add_flag("--verbose,-v", verbose, "Print a transcript of every step");
  auto* dictionaries =
      playCommand
          ->add_option("--dictionaries", options.dictionaries,
                       "Start each workspace with words1.db and words2.db from this directory "
                       "instead of empty ones")
          ->type_name("DIR")
          ->check(lexivet::cli::existingDirectory());
  playCommand
      ->add_option("--checker", options.checker,
                   "Play with this directory as the checker's own (its lexivet.lxf, words1.db "
                   "and words2.db), which may be read only and is never written; each file "
                   "still gets a private directory of its own")
      ->type_name("DIR")
      ->check(lexivet::cli::existingDirectory())
      ->excludes(dictionaries);
  std::string language;
  playCommand
      ->add_option("--language", language,
                   "A language tag (see languages): start each workspace with that language's "
                   "words1.db, words2.db and language.json")
      ->type_name("TAG")
      ->excludes(dictionaries)
      ->excludes(playCommand->get_option("--checker"));
  lexivet::app::addTeamOption(*playCommand, options.team);
  playCommand->callback([&] {
    // Done in the callback, which CLI11 calls once the options are parsed; before that,
    // options.team could not yet hold what --team gave.
    options.team = lexivet::app::chosenTeam(options.team);
    run = [&] { return play(files, verbose, options, language); };
  });

  if (wanted("dict")) lexivet::cli::addDictCommands(app, run, chosen);
  if (wanted("check")) lexivet::cli::addCheckCommand(app, run, streams);
  if (wanted("suggest")) lexivet::cli::addSuggestCommand(app, run);
  if (wanted("languages")) lexivet::cli::addLanguagesCommand(app, run);
  if (wanted("pipe")) lexivet::cli::addPipeCommand(app, run, streams);
  if (wanted("team")) lexivet::cli::addTeamCommands(app, run);

  int status = lexivet::cli::kUsageErrorStatus;
  try {
    // The count comes from the vector, not from argc, which would be one short after `pipe` was
    // inserted.
    app.parse(static_cast<int>(arguments.size()), arguments.data());
    if (!run) throw lexivet::cli::UsageError(lexivet::cli::noCommandGiven(app));
    // Run inside the try block, so that a ParseError thrown during the work is answered like one
    // from the parse itself.
    status = run();
  } catch (const CLI::ParseError& e) {
    // Requests for help or the version arrive here too, as CLI11 reports them by throwing kinds of
    // ParseError.
    status = lexivet::cli::answerParseError(app, e, "lexivet-cli");
  }
  // Output that did not get out is a failure, whatever the command made of its work.
  if (!output.flushAll()) {
    std::cerr << lexivet::cli::commandPath(lexivet::cli::chosenCommand(app), "lexivet-cli")
              << ": cannot write standard output: " << std::strerror(output.failure()) << "\n";
    // Replaces the command's own status: a run that gave 0 still ends with 2 when its output was
    // lost.
    return 2;
  }
  return status;
}
