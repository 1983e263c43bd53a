/*
 * Turns the checker options of a command line into opened dictionaries. The option functions bind
 * their results to the caller's CheckerLocation, which therefore has to outlive the parse. Once
 * parsing is done, a command settles the language with useChosenLanguage, builds a
 * ToolDictionaries from the result, calls connected and then open. That order matters: the
 * constructor copies the location, so a language settled later would not be seen, and the
 * Dictionaries object exists only after connected.
 */
#include "app/cli_dictionaries.h"

#include <iostream>

#include "app/index_notices.h"
#include "app/option_values.h"
#include "app/program_directories.h"
#include "app/team_option.h"
#include "app/usage_error.h"
#include "dictionary/installed_languages.h"
#include "host/host_path.h"

namespace lexivet::cli {

void addCheckerOptions(CLI::App& command, CheckerLocation& location) {
  // The defaults are set before the options are added, since capture_default_str copies the value
  // of that moment into the help text.
  location.checker = app::defaultCheckerDirectory().string();
  location.privateDirectory = host::defaultPrivateDirectory().string();
  command
      .add_option("--checker", location.checker,
                  "The checker's own directory: lexivet.lxf, words1.db and words2.db; by default "
                  "American English's")
      ->type_name("DIR")
      ->capture_default_str()
      ->check(existingDirectory())
      ->each([&location](const std::string&) { location.checkerNamed = true; });
  command
      .add_option("--private", location.privateDirectory,
                  "The private directory, which holds the custom dictionary custom.db")
      ->type_name("DIR")
      ->capture_default_str();
  app::addTeamOption(command, location.team);
}

void addLanguageOption(CLI::App& command, CheckerLocation& location) {
  // CLI11's get_option throws when there is no such option, so addCheckerOptions has to come
  // first.
  CLI::Option* checker = command.get_option("--checker");
  checker->description(
      "The checker's own directory: lexivet.lxf, words1.db and words2.db; by default the "
      "language's that --language, LEXIVET_LANGUAGE or the locale names, else American "
      "English's");
  command
      .add_option("--language", location.language,
                  "A language tag (lexivet-cli languages lists them; de_DE, de-de and de name "
                  "de-DE): the checker directory built for that language; not with --checker")
      ->type_name("TAG")
      ->excludes(checker);
}

bool useChosenLanguage(CheckerLocation& location, const std::string& command) {
  if (location.checkerNamed) return true;
  const dictionary::LanguageChoice choice = dictionary::chooseLanguage(
      app::languagesFolder(), location.language, dictionary::languageVariables());
  if (!choice.error.empty()) {
    if (!location.language.empty()) throw UsageError(choice.error);
    std::cerr << command << ": LEXIVET_LANGUAGE: " << choice.error << "\n";
    return false;
  }
  // With neither an error nor a directory, the default from addCheckerOptions stands.
  if (!choice.directory.empty()) location.checker = choice.directory.string();
  return true;
}

// The failure handler keeps `this`, so the object has to stay where it was built. failure_ is
// declared before tables_ and so is alive whenever the engine can report.
ToolDictionaries::ToolDictionaries(const CheckerLocation& location)
    : location_(location),
      team_(app::chosenTeam(location.team)),
      tables_(location.privateDirectory, [this](const host::Failure& f) {
        if (failure_.empty()) failure_ = host::describe(f);
      }) {
  tables_.setNotices(app::indexNoticesOf("lexivet-cli"));
}

bool ToolDictionaries::connected(const std::string& command) {
  const auto joined = tables_.joinTeam(team_);
  if (!joined) {
    std::cerr << command << ": " << joined.why() << "\n";
    return false;
  }
  // Appending an empty path ends the directory in a separator: /opt/en becomes /opt/en/.
  dictionaries_.emplace(tables_, host::hostPathOf(std::filesystem::path(location_.checker) / ""));
  return true;
}

host::Result<void> ToolDictionaries::open() {
  // Dereferences the optional, so connected must have returned true before.
  if (dictionaries_->open(dictionary::MissingCustom::TakeAsEmpty)) return {};
  return host::refused(
      "cannot open the dictionaries of " + location_.checker + " and the custom dictionary " +
      (team_.empty() ? "in " + location_.privateDirectory : "of the team") + ": " + failure_);
}

}  // namespace lexivet::cli
