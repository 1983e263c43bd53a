#include "app/cli_dict.h"

#include <iostream>

#include "dictionary/dictionary_build.h"

namespace lexivet::cli {

namespace {

struct BuildOptions {
  std::vector<std::string> lists;
  std::string out;
};

int build(const BuildOptions& options) {
  std::vector<std::filesystem::path> lists(options.lists.begin(), options.lists.end());
  dictionary::BuildReport report;
  std::string error;
  if (!dictionary::buildDictionaries(lists, options.out, std::cerr, report, error)) {
    std::cerr << "lexivet-cli dict build: " << error << "\n";
    return 2;
  }
  std::cout << "words1: " << report.shortWords << " words, words2: " << report.longWords
            << " words; left out: " << report.tooLong << " longer than " << dictionary::kLongWordMax
            << " characters, " << report.duplicates << " duplicates, " << report.blank
            << " blank lines, " << report.invalid << " lines that are not UTF-8\n";
  return 0;
}

}  // namespace

void addDictCommands(CLI::App& app, std::function<int()>& run) {
  auto* dict = app.add_subcommand("dict", "Dictionary tools");
  dict->require_subcommand(1);

  auto options = std::make_shared<BuildOptions>();
  auto* buildCommand =
      dict->add_subcommand("build", "Build words1 and words2 from word lists, one word a line");
  buildCommand->add_option("LIST", options->lists, "Word lists")->required();
  buildCommand->add_option("--out", options->out, "Directory for words1.db and words2.db")
      ->required();
  buildCommand->callback([&run, options] { run = [options] { return build(*options); }; });
}

}  // namespace lexivet::cli
