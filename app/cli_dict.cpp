/*
 * Sets up the `dict` subcommands and does their work: building dictionary files from word lists or
 * a Hunspell dictionary, and changing, listing or searching the dictionaries in use. Parsing fills
 * an options object shared with the command's callback, and the callback merely stores the work in
 * `run`, so nothing is built or changed until the caller invokes it. The work returns 0 when done
 * and 2 on an error it has printed, while lookup also returns 1 for a word not found.
 * Contradictory or incomplete build options are thrown as UsageError instead.
 */
#include "app/cli_dict.h"

#include <iostream>

#include "app/cli_dictionaries.h"
#include "app/option_values.h"
#include "app/program_directories.h"
#include "app/usage_error.h"
#include "dictionary/custom_dictionary.h"
#include "dictionary/dictionary_build.h"
#include "dictionary/installed_languages.h"
#include "dictionary/language_file.h"
#include "dictionary/languages.h"
#include "dictionary/word_finder.h"

namespace lexivet::cli {

namespace {

// An empty member means the option was not given. applyLanguage() fills some of the gaps from the
// known language before build() decides whether enough was named.
struct BuildOptions {
  std::vector<std::string> lists;
  std::string commonness;
  std::string out;
  std::string language;
  std::string encoding;
  std::string hunspell;
};

// The known tags, for a message.
std::string knownTags() {
  std::string tags;
  for (const dictionary::KnownLanguage& known : dictionary::knownLanguages()) {
    tags += (tags.empty() ? "" : " ") + known.language.tag;
  }
  return tags;
}

// The Hunspell dictionary named by --hunspell, or the language's own; a missing one is a usage
// error, as a missing list is.
void applyHunspell(const std::string& written, dictionary::ListLanguage& listLanguage) {
  // Nothing written leaves listLanguage.hunspell unset, which build() takes as having no Hunspell
  // dictionary.
  if (written.empty()) return;
  dictionary::HunspellFiles files;
  if (auto found = dictionary::findHunspellDictionary(written, files); !found) {
    throw UsageError("--hunspell: " + found.why());
  }
  listLanguage.hunspell = files;
}

// What --language adds to the lists given: its own list, where none is (for a language made of a
// Hunspell dictionary, its list and its dictionary beside the lists given); its encoding, where
// none is named; its commonness lists, where they are installed and none are named; its checker
// directory, where --out names none; and its description. An unknown tag is a usage error.
void applyLanguage(BuildOptions& options, dictionary::ListLanguage& listLanguage) {
  // Without a language there is no default list or output directory, so build() will insist on
  // --out and on a list or a Hunspell dictionary.
  if (options.language.empty()) {
    listLanguage.encoding = options.encoding;
    applyHunspell(options.hunspell, listLanguage);
    return;
  }
  const dictionary::KnownLanguage* known =
      dictionary::findKnownLanguage(dictionary::knownTag(options.language));
  if (known == nullptr) {
    throw UsageError("unknown language " + options.language + "; known: " + knownTags());
  }
  // The table's own spelling replaces what was typed, because the tag becomes a directory name
  // below: de_DE and de-DE must end in the same place.
  options.language = known->language.tag;
  if (!known->hunspell.empty()) {
    applyHunspell(options.hunspell.empty() ? known->hunspell : options.hunspell, listLanguage);
    // The language's own list goes in front of the given ones, and its listed encoding is not
    // applied here: the encoding stays what --encoding says, or empty.
    if (!known->wordList.empty()) options.lists.insert(options.lists.begin(), known->wordList);
    listLanguage.encoding = options.encoding;
  } else if (options.lists.empty()) {
    // The language's encoding is a default here because its own list is the one read. In the
    // branch below, lists named by the user may be encoded differently, so they don't inherit it.
    options.lists.push_back(known->wordList.string());
    listLanguage.encoding = options.encoding.empty() ? known->encoding : options.encoding;
    applyHunspell(options.hunspell, listLanguage);
  } else {
    listLanguage.encoding = options.encoding;
    applyHunspell(options.hunspell, listLanguage);
  }
  std::error_code ec;
  if (options.commonness.empty() && !known->commonnessLists.empty()) {
    // The overload with an error code returns false instead of throwing when the path can't be
    // examined, so an unreadable directory counts as not installed. Either way the build goes on,
    // with options.commonness left empty.
    if (std::filesystem::is_directory(known->commonnessLists, ec)) {
      options.commonness = known->commonnessLists.string();
    } else {
      std::cerr << "lexivet-cli dict build: no " << known->commonnessLists.string()
                << " (package scowl): built without commonness\n";
    }
  }
  if (options.out.empty()) {
    options.out = (app::languagesFolder() / options.language).string();
  }
  // Setting the language here is what makes build() print the language line at its end; without
  // --language it stays unset.
  listLanguage.language = known->language;
  listLanguage.lettersFromWords = known->takesListLetters;
  listLanguage.extraLetters = known->extraLetters;
}

// The options come by value because applyLanguage() rewrites them.
int build(BuildOptions options) {
  dictionary::ListLanguage listLanguage;
  applyLanguage(options, listLanguage);
  // Counted after applyLanguage(), so a list or Hunspell dictionary the language brought is
  // enough. A Hunspell dictionary alone will do, with no list at all.
  const bool noWords = options.lists.empty() && !listLanguage.hunspell;
  if (noWords || options.out.empty()) {
    // When words and directory are both absent, the missing words are the ones reported.
    throw UsageError(std::string(noWords ? "no word list given" : "--out is required") +
                     " (or --language TAG)");
  }
  std::vector<std::filesystem::path> lists(options.lists.begin(), options.lists.end());
  dictionary::BuildReport report;
  if (auto built = dictionary::buildDictionaries(lists, options.commonness, options.out, std::cerr,
                                                 report, listLanguage);
      !built) {
    std::cerr << "lexivet-cli dict build: " << built.why() << "\n";
    return 2;
  }
  std::cout << "words1: " << report.shortWords << " words, words2: " << report.longWords
            << " words; left out: " << report.tooLong << " longer than " << dictionary::kLongWordMax
            << " characters, " << report.duplicates << " duplicates, " << report.blank
            << " blank lines, " << report.invalid << " lines that are not UTF-8\n";
  if (report.fromHunspell) {
    std::cout << "hunspell: " << report.stems << " stems; forms left out: " << report.rejected
              << " it does not accept alone, " << report.uncuttable << " the check cuts apart, "
              << report.elided << " elided, " << report.badLines << " lines it cannot read"
              << (report.capped
                      ? "; the forms beyond " + std::to_string(dictionary::kMostHunspellForms) +
                            " left to its rules"
                      : "")
              << (report.rules ? "; its rules beside the tables" : "") << "\n";
  }
  if (report.graded) {
    std::cout << "commonness: " << report.ranked << " words graded, " << report.unranked
              << " in none of the lists\n";
  }
  if (listLanguage.language) {
    // The letters are counted from the description read back from the output directory, not from
    // listLanguage. If it can't be read, the line shows 0 letters and the exit code is still 0.
    const auto described = dictionary::readLanguageOf(options.out);
    std::cout << "language: " << listLanguage.language->tag << ", "
              << (described ? described->letters.size() : 0) << " letters beyond A-Z\n";
  }
  return 0;
}

struct WordsOptions {
  std::vector<std::string> words;
  CheckerLocation location;
};

// The words as text that can be stored; false, reported, when one cannot be.
bool validWords(const std::string& command, const std::vector<std::string>& words,
                bool mustBeCheckable, std::vector<host::Text>& texts) {
  texts.clear();
  // Stops at the first bad word. Callers run this before they touch a dictionary, which is what
  // makes "nothing changed" true: with one good word and one bad, neither is added.
  for (const std::string& word : words) {
    host::Utf8Error where;
    const auto decoded = host::fromUtf8(word, &where);
    host::Result<void> fits;
    if (!decoded) {
      fits = host::refused("not valid UTF-8 at character " + std::to_string(where.column));
    } else if (mustBeCheckable) {
      fits = dictionary::checkCustomWord(*decoded);
    }
    if (!fits) {
      std::cerr << "lexivet-cli dict " << command << ": \"" << word << "\": " << fits.why()
                << "; nothing changed\n";
      return false;
    }
    // One text for each word, in the same order; addOrRemove() relies on it to match results to
    // words by index.
    texts.push_back(*decoded);
  }
  return true;
}

int addOrRemove(const WordsOptions& options, bool adding) {
  const std::string command = adding ? "add" : "remove";
  std::vector<host::Text> words;
  if (!validWords(command, options.words, adding, words)) return 2;
  ToolDictionaries tool(options.location);
  if (!tool.connected("lexivet-cli dict " + command)) return 2;
  dictionary::CustomDictionary& custom = tool.dictionaries().custom();
  std::vector<bool> changed;
  // The words go in one call, and `changed` comes back with a flag for each, in their order. A
  // failure is reported as leaving the dictionary unchanged.
  const auto changing = adding ? custom.add(words, changed) : custom.remove(words, changed);
  if (!changing) {
    std::cerr << "lexivet-cli dict " << command << ": " << changing.why() << "; nothing changed\n";
    return 2;
  }
  for (std::size_t i = 0; i < options.words.size(); ++i) {
    const std::string& word = options.words[i];
    if (changed[i]) {
      std::cout << (adding ? "added " : "removed ") << word << "\n";
    } else {
      // A word already there, or not there to remove, is reported but is no error: the exit code
      // stays 0.
      std::cout << word << (adding ? " is already" : " is not") << " in the custom dictionary\n";
    }
  }
  return 0;
}

int list(const CheckerLocation& location) {
  ToolDictionaries tool(location);
  // Connecting is enough here, as for add and remove: they work on the custom dictionary and do
  // not call open(), as lookup does.
  if (!tool.connected("lexivet-cli dict list")) return 2;
  std::vector<host::Text> words;
  if (const auto listed = tool.dictionaries().custom().list(words); !listed) {
    std::cerr << "lexivet-cli dict list: " << listed.why() << "\n";
    return 2;
  }
  for (const host::Text& word : words) std::cout << host::toUtf8(word) << "\n";
  return 0;
}

int lookup(WordsOptions options) {
  std::vector<host::Text> words;
  if (!validWords("lookup", options.words, false, words)) return 2;
  // Must come before ToolDictionaries is constructed, since that takes the location this call
  // works on.
  if (!useChosenLanguage(options.location, "lexivet-cli dict lookup")) return 2;
  ToolDictionaries tool(options.location);
  if (!tool.connected("lexivet-cli dict lookup")) return 2;
  if (const auto opened = tool.open(); !opened) {
    std::cerr << "lexivet-cli dict lookup: " << opened.why() << "\n";
    return 2;
  }
  bool allFound = true;
  for (const host::Text& word : words) {
    const auto spelling = tool.dictionaries().findSpelling(word);
    // The search stands on its own line, outside the &&, so every word gets its answer even after
    // a miss. With three words and the second unknown, three lines are printed and the exit code
    // is 1.
    allFound = allFound && spelling;
    std::cout << host::toUtf8(dictionary::wordFinderText(word, spelling)) << "\n";
  }
  return allFound ? 0 : 1;
}

// Holds what add, remove and lookup share, and returns the command so that each can attach its
// callback. The parser writes into options->words later, so the caller's callback must keep the
// shared pointer alive after this returns.
CLI::App* addWordsCommand(CLI::App& dict, const std::string& name, const std::string& help,
                          std::shared_ptr<WordsOptions> options) {
  auto* command = dict.add_subcommand(name, help);
  command->add_option("WORD", options->words, "Words")->required();
  addCheckerOptions(*command, options->location);
  return command;
}

void addBuildCommand(CLI::App& dict, std::function<int()>& run) {
  auto options = std::make_shared<BuildOptions>();
  auto* buildCommand = dict.add_subcommand(
      "build",
      "Build words1 and words2 from word lists, one word a line, or from a language's; local "
      "files only (--team does not apply)");
  // The check covers paths typed on the command line. A list that applyLanguage() adds comes after
  // parsing and does not pass through it.
  buildCommand->add_option("LIST", options->lists, "Word lists (with --language: its own)")
      ->check(existingFile());
  buildCommand
      ->add_option("--hunspell", options->hunspell,
                   "A Hunspell dictionary, its path without .aff and .dic (a bare name such as "
                   "de_DE is looked for in /usr/share/hunspell): its word forms beside the lists' "
                   "words, and its rules for compounds")
      ->type_name("PATH");
  buildCommand
      ->add_option("--out", options->out,
                   "Directory for words1.db and words2.db (with --language: its directory "
                   "among the built languages)")
      ->type_name("DIR");
  buildCommand
      ->add_option("--commonness", options->commonness,
                   "Directory of word lists graded by commonness, named NAME.LEVEL (Debian's "
                   "scowl: /usr/share/dict/scowl); writes commonness.db")
      ->type_name("DIR")
      ->check(existingDirectory());
  buildCommand
      ->add_option("--language", options->language,
                   "A known language tag (en-US, de-DE, fr-FR, ...; de_DE, de-de and de name "
                   "de-DE): its word list, encoding and commonness lists unless given, and its "
                   "description, language.json")
      ->type_name("TAG");
  buildCommand
      ->add_option("--encoding", options->encoding,
                   "The lists' encoding, as ICU names it (ISO-8859-1, ...); by default UTF-8, "
                   "or the language's own for its list")
      ->type_name("NAME");
  // Two steps: the outer function runs when the command is parsed, the inner one when the caller
  // invokes `run`. `run` is held by reference and must outlive parsing, while the options are held
  // by shared pointer and so outlast this function.
  buildCommand->callback([&run, options] { run = [options] { return build(*options); }; });
}

void addAddCommand(CLI::App& dict, std::function<int()>& run) {
  auto adding = std::make_shared<WordsOptions>();
  addWordsCommand(dict, "add",
                  "Add words to the custom dictionary; a word already there is reported", adding)
      ->callback([&run, adding] { run = [adding] { return addOrRemove(*adding, true); }; });
}

void addRemoveCommand(CLI::App& dict, std::function<int()>& run) {
  auto removing = std::make_shared<WordsOptions>();
  addWordsCommand(dict, "remove",
                  "Remove words from the custom dictionary; a word not there is reported", removing)
      ->callback([&run, removing] { run = [removing] { return addOrRemove(*removing, false); }; });
}

void addListCommand(CLI::App& dict, std::function<int()>& run) {
  // No words to take, so the location alone is shared with the callback.
  auto listing = std::make_shared<CheckerLocation>();
  auto* listCommand = dict.add_subcommand("list", "List the custom dictionary's words, sorted");
  addCheckerOptions(*listCommand, *listing);
  listCommand->callback([&run, listing] { run = [listing] { return list(*listing); }; });
}

void addLookupCommand(CLI::App& dict, std::function<int()>& run) {
  auto looking = std::make_shared<WordsOptions>();
  auto* lookupCommand =
      addWordsCommand(dict, "lookup",
                      "The word finder's answer for each word: FOUND:  and the dictionary's "
                      "spelling, or NOT FOUND. Exit 0: all found; 1: some not; 2: an error",
                      looking);
  // Of the commands that take words, lookup alone has a language option, as it alone calls
  // useChosenLanguage().
  addLanguageOption(*lookupCommand, looking->location);
  lookupCommand->callback([&run, looking] { run = [looking] { return lookup(*looking); }; });
}

}  // namespace

void addDictCommands(CLI::App& app, std::function<int()>& run, const ChosenCommand& chosen) {
  auto* dict = app.add_subcommand("dict", "Dictionary tools");
  // `dict` by itself is a parse error: exactly one subcommand must follow.
  dict->require_subcommand(1);
  const auto wanted = [&chosen](std::string_view name) {
    // Depth 2 is the argument after `dict`. For `lexivet-cli dict add word` only add is set up;
    // for `lexivet-cli dict --help`, or `dict` with nothing after it, all five are, so that help
    // and errors can list them.
    return chosen.wanted(2, name, {"build", "add", "remove", "list", "lookup"});
  };
  if (wanted("build")) addBuildCommand(*dict, run);
  if (wanted("add")) addAddCommand(*dict, run);
  if (wanted("remove")) addRemoveCommand(*dict, run);
  if (wanted("list")) addListCommand(*dict, run);
  if (wanted("lookup")) addLookupCommand(*dict, run);
}

}  // namespace lexivet::cli
