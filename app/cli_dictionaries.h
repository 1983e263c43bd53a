// The dictionaries as the command-line tools open them: the checker's own directory and the
// private one named by their options, and a table engine whose failures are kept for the
// message the tool prints.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "dictionary/dictionaries.h"
#include "host/table_engine.h"

namespace lexivet::cli {

// The checker's own directory (form file, words1, words2) and the private one (custom.db), as
// the desktop host finds them.
struct CheckerLocation {
  std::string checker;        // --checker's, else American English's until useChosenLanguage
  bool checkerNamed = false;  // by --checker
  std::string privateDirectory;
  std::string language;  // --language's tag, as written; empty when not given
  std::string team;      // --team's URL; empty: LEXIVET_TEAM's, or none
};

// The checker options, and --team.
void addCheckerOptions(CLI::App& command, CheckerLocation& location);
// --language TAG, for a command with the checker options, which it excludes --checker from.
void addLanguageOption(CLI::App& command, CheckerLocation& location);
// Unless --checker named one, makes the checker's directory that of the language that
// --language, LEXIVET_LANGUAGE or the locale names (see dictionary::chooseTag), else American
// English's. A --language that names no installed language is a UsageError; a LEXIVET_LANGUAGE
// that names none is told on standard error after `command`, and gives false.
[[nodiscard]] bool useChosenLanguage(CheckerLocation& location, const std::string& command);

class ToolDictionaries {
 public:
  explicit ToolDictionaries(const CheckerLocation& location);

  // With a team server chosen, connects to it: false, told on standard error after `command`
  // with the server named, when it cannot be reached. Every command calls it first, before it
  // asks for the dictionaries.
  [[nodiscard]] bool connected(const std::string& command);

  // Opens words1, words2 and the custom dictionary when there is one, writing nothing; refused
  // when one does not open.
  [[nodiscard]] host::Result<void> open();

  [[nodiscard]] dictionary::Dictionaries& dictionaries() { return *dictionaries_; }
  [[nodiscard]] host::TableEngine& tables() { return tables_; }
  // The first failure the table engine reported, in words.
  [[nodiscard]] std::string& failure() { return failure_; }

 private:
  CheckerLocation location_;
  std::string team_;  // the URL chosen, or empty
  std::string failure_;
  host::TableEngine tables_;
  // Made once the team server is joined, which decides where the custom dictionary is.
  std::optional<dictionary::Dictionaries> dictionaries_;
};

}  // namespace lexivet::cli
