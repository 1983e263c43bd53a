/*
 * Lists the installed languages as tab-separated lines on standard output. The subcommand's
 * callback only stores a job in `run`, and the work starts when the caller invokes it after
 * parsing. The verbose form also builds a table engine for each language to ask which of its index
 * files are used.
 */
#include "app/cli_languages.h"

#include <iostream>
#include <memory>

#include "app/program_directories.h"
#include "dictionary/index_files.h"
#include "dictionary/installed_languages.h"

namespace lexivet::cli {

namespace {

// "indexes used", or which are not and why.
std::string indexesOf(const dictionary::InstalledLanguage& language) {
  host::TableEngine tables(language.directory, {});
  std::string unused;
  for (const dictionary::IndexFileUse& index :
       dictionary::indexFileUses(tables, language.directory, language.language)) {
    if (index.use != host::IndexUse::Used) {
      // Two unused files are joined as "indexes not used: A, B".
      unused += (unused.empty() ? "" : ", ") + dictionary::describe(index);
    }
  }
  return unused.empty() ? "indexes used" : "indexes not used: " + unused;
}

int listLanguages(bool verbose) {
  const std::filesystem::path folder = app::languagesFolder();
  const auto installed = dictionary::installedLanguages(folder, true);
  // Told on standard error, so that a script reading the list gets no line at all; the status is
  // still 0.
  if (installed.empty()) std::cerr << "lexivet-cli languages: none in " << folder.string() << "\n";
  for (const dictionary::InstalledLanguage& language : installed) {
    std::cout << language.language.tag << '\t' << language.language.name << '\t' << language.words;
    if (verbose) std::cout << '\t' << language.directory.string() << '\t' << indexesOf(language);
    std::cout << '\n';
  }
  return 0;
}

}  // namespace

void addLanguagesCommand(CLI::App& app, std::function<int()>& run) {
  auto* command = app.add_subcommand(
      "languages",
      "The installed languages, one a line: tag, name and number of words, separated by tabs");
  // The flag is bound by reference and read after this function has returned, so the callback and
  // the job share its ownership.
  auto verbose = std::make_shared<bool>(false);
  command->add_flag("-v,--verbose", *verbose,
                    "Also each language's directory, and whether its index files are used "
                    "(\"indexes used\", else which are not and why)");
  command->callback([&run, verbose] { run = [verbose] { return listLanguages(*verbose); }; });
}

}  // namespace lexivet::cli
