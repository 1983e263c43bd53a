/*
 * Registers a subcommand that prints the languages installed under the languages folder, one
 * tab-separated line each. Parsing merely stores the work in `run`, for the caller to carry out
 * afterwards.
 */
#include "app/cli_languages.h"

#include <iostream>

#include "app/program_directories.h"
#include "dictionary/installed_languages.h"

namespace lexivet::cli {

namespace {

int listLanguages() {
  const std::filesystem::path folder = app::languagesFolder();
  const auto installed = dictionary::installedLanguages(folder, true);
  // The notice goes to standard error and the status stays 0, so a script reading the list simply
  // gets empty output.
  if (installed.empty()) std::cerr << "lexivet-cli languages: none in " << folder.string() << "\n";
  for (const dictionary::InstalledLanguage& language : installed) {
    std::cout << language.language.tag << '\t' << language.language.name << '\t' << language.words
              << '\n';
  }
  return 0;
}

}  // namespace

void addLanguagesCommand(CLI::App& app, std::function<int()>& run) {
  auto* command = app.add_subcommand(
      "languages",
      "The installed languages, one a line: tag, name and number of words, separated by tabs");
  command->callback([&run] { run = [] { return listLanguages(); }; });
}

}  // namespace lexivet::cli
