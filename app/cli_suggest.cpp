#include "app/cli_suggest.h"

#include <iostream>

#include "app/cli_check.h"
#include "dictionary/suggestions.h"

namespace lexivet::cli {

namespace {

struct SuggestOptions {
  std::vector<std::string> words;
  CheckerLocation location;
  std::size_t most = 5;
};

int suggest(const SuggestOptions& options) {
  std::vector<host::Text> typed;
  for (const std::string& word : options.words) {
    host::Utf8Error where;
    auto decoded = host::fromUtf8(word, &where);
    if (!decoded) {
      std::cerr << "lexivet-cli suggest: \"" << word << "\": not valid UTF-8 at character "
                << where.column << "\n";
      return 2;
    }
    typed.push_back(std::move(*decoded));
  }
  std::vector<host::Text> words;
  std::string error;
  if (!dictionary::readDictionarySet(options.location.checker, options.location.privateDirectory,
                                     words, error)) {
    std::cerr << "lexivet-cli suggest: " << error << "\n";
    return 2;
  }
  const dictionary::Suggester suggester(words);
  for (const host::Text& word : typed) {
    std::string line;
    for (const host::Text& s : suggester.suggest(word, options.most)) {
      line += (line.empty() ? "" : " ") + host::toUtf8(s);
    }
    std::cout << line << "\n";
  }
  return 0;
}

}  // namespace

void addSuggestCommand(CLI::App& app, std::function<int()>& run) {
  auto options = std::make_shared<SuggestOptions>();
  auto* command = app.add_subcommand(
      "suggest",
      "For each word, one line: up to five (--most) listed words most likely meant, best first, "
      "separated by spaces (an empty line when none is near)");
  command->add_option("WORD", options->words, "Words")->required();
  command->add_option("--most", options->most, "How many suggestions at most")
      ->capture_default_str()
      ->check(CLI::Range(1, 100));
  addCheckerOptions(*command, options->location);
  command->callback([&run, options] { run = [options] { return suggest(*options); }; });
}

}  // namespace lexivet::cli
