/*
 * Prints one line of suggestions for each word given. The arguments are decoded first, then the
 * language is settled, the team server joined, the dictionaries opened and the suggestion data
 * loaded; a failure at one of these steps ends the command before it prints a result. After that
 * each word is looked up in the order given.
 */
#include "app/cli_suggest.h"

#include <iostream>

#include "app/cli_dictionaries.h"
#include "app/option_values.h"
#include "dictionary/word_rules.h"

namespace lexivet::cli {

namespace {

struct SuggestOptions {
  std::vector<std::string> words;
  CheckerLocation location;
  std::size_t most = 5;
};

// Takes a copy, because useChosenLanguage may write another checker directory into the location.
int suggest(SuggestOptions options) {
  std::vector<host::Text> typed;
  for (const std::string& word : options.words) {
    host::Utf8Error where;
    auto decoded = host::fromUtf8(word, &where);
    if (!decoded) {
      std::cerr << "lexivet-cli suggest: \"" << word << "\": not valid UTF-8 at character "
                << where.column << "\n";
      return 2;
    }
    // The word as a check would cut it out of the argument: "teh?" asks about "teh".
    const std::vector<dictionary::WordSpan> words = dictionary::cutWords(*decoded);
    // An argument without a word keeps its place as an empty text, so that the third output line
    // still answers the third argument. Only the first word counts: "foo bar" asks about "foo".
    typed.push_back(words.empty() ? host::Text{}
                                  : decoded->substr(words.front().start, words.front().length));
  }
  if (!useChosenLanguage(options.location, "lexivet-cli suggest")) return 2;
  ToolDictionaries tool(options.location);
  if (!tool.connected("lexivet-cli suggest")) return 2;
  // Valid only from here on, as connected makes the object this refers to.
  dictionary::Dictionaries& dictionaries = tool.dictionaries();
  if (auto opened = tool.open(); !opened) {
    std::cerr << "lexivet-cli suggest: " << opened.why() << "\n";
    return 2;
  }
  if (const auto loaded = dictionaries.loadSuggestions(); !loaded) {
    std::cerr << "lexivet-cli suggest: " << loaded.why() << "\n";
    return 2;
  }
  for (const host::Text& word : typed) {
    std::string line;
    // A listed word needs no other: it is spelt as the dictionaries have it.
    if (word.empty() || dictionaries.isListed(word)) {
      std::cout << "\n";
      continue;
    }
    // A suggestion may be two words ("a lot"), so commas part them, as the pipe's do.
    for (const host::Text& s : dictionaries.suggest(word, options.most)) {
      // The separator goes before every suggestion but the first, giving "the, ten"; with no
      // suggestion the line stays empty and is still printed.
      line += (line.empty() ? "" : ", ") + host::toUtf8(s);
    }
    std::cout << line << "\n";
  }
  return 0;
}

}  // namespace

void addSuggestCommand(CLI::App& app, std::function<int()>& run) {
  // Shared with the callback and the stored job, since CLI11 writes into it and the job reads it
  // after this function has returned.
  auto options = std::make_shared<SuggestOptions>();
  auto* command = app.add_subcommand(
      "suggest",
      "For each word, one line: up to five (--most) listed words most likely meant, best first, "
      "separated by \", \" (one may be two words run together: \"a lot\"; an empty line when "
      "none is near)");
  command->add_option("WORD", options->words, "Words")->required();
  command->add_option("--most", options->most, "How many suggestions at most, 1 to 100")
      ->type_name("N")
      ->capture_default_str()
      ->check(wholeNumber(1, 100));
  addCheckerOptions(*command, options->location);
  // Has to follow addCheckerOptions, whose --checker it looks up.
  addLanguageOption(*command, options->location);
  command->callback([&run, options] { run = [options] { return suggest(*options); }; });
}

}  // namespace lexivet::cli
