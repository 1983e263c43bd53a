// One dictionary as Enchant asks for it: an installed language's dictionaries with the custom
// dictionary (the team's when LEXIVET_TEAM names a team server, else the one in the private
// directory), asked about one word at a time in UTF-8. Words are judged, suggested and added as
// lexivet-cli check, suggest and dict add do.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionaries.h"
#include "host/table_engine.h"

namespace lexivet::enchant {

// Where a character stands in a word, as Enchant asks about it.
enum class WordPlace { Start, Inside, End };

// Whether the check's word rule lets `c` stand there in a word: letters and the other word
// characters anywhere, an apostrophe only inside.
[[nodiscard]] bool isWordCharacter(char32_t c, WordPlace place);

// The characters beyond letters that the rule takes into words, in UTF-8.
[[nodiscard]] const char* extraWordCharacters();

// The checker directory under `languages` of the language that Enchant names (en_US, or a bare
// language: en); refused when none of the installed ones is that.
[[nodiscard]] host::Result<std::filesystem::path> languageDirectory(
    const std::filesystem::path& languages, std::string_view name);

// The Enchant name of a language tag: en-US is en_US.
[[nodiscard]] std::string enchantName(std::string_view tag);

class Speller {
 public:
  // The speller of the language `name` (an Enchant name: en_US, or a bare language: en) under
  // `languages`; refused when it is not installed or its dictionaries do not open.
  [[nodiscard]] static host::Result<std::unique_ptr<Speller>> open(
      const std::filesystem::path& languages, std::string_view name);
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;
  ~Speller();

  // Whether every word that the check's rule cuts out of `utf8` is listed (a text with none is).
  // Not valid UTF-8: nullopt.
  [[nodiscard]] std::optional<bool> isListed(std::string_view utf8);
  [[nodiscard]] std::vector<std::string> suggest(std::string_view utf8, std::size_t most);
  // Into the custom dictionary; refused, with why, when it was not added.
  [[nodiscard]] host::Result<void> add(std::string_view utf8);

 private:
  Speller();
  // Takes in what other programs changed in the dictionaries since the last question.
  void beginQuestion();

  std::mutex mutex_;  // a program may ask from more than one thread
  std::string failure_;
  host::TableEngine tables_;
  // Made once the team server is joined, which decides where the custom dictionary is.
  std::optional<dictionary::Dictionaries> dictionaries_;
};

}  // namespace lexivet::enchant
