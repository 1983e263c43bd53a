// Builds the main dictionaries from word lists: one word a line, UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/commonness.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/hunspell_source.h"
#include "dictionary/language.h"
#include "host/result.h"
#include "host/table_engine.h"

namespace lexivet::dictionary {

struct BuildReport {
  std::size_t shortWords = 0;  // into words1
  std::size_t longWords = 0;   // into words2
  std::size_t tooLong = 0;     // over 30 characters, left out
  std::size_t duplicates = 0;
  std::size_t blank = 0;
  std::size_t invalid = 0;  // lines that are not UTF-8, each reported
  bool graded = false;      // a commonness table was written
  std::size_t ranked = 0;   // words given a level there
  std::size_t unranked = 0;
  // From a Hunspell dictionary: its stems, the forms kept (the words above count them) and
  // those left out, and whether its rules were written beside the tables for its compounds.
  bool fromHunspell = false;
  std::size_t stems = 0;
  std::size_t rejected = 0;
  std::size_t uncuttable = 0;
  std::size_t elided = 0;
  std::size_t badLines = 0;
  bool capped = false;  // more forms than the tables take: the rest left to its rules
  bool rules = false;
};

// Writes `directory`/words1.db and words2.db anew: words of up to 15 characters into words1,
// the rest into words2 (a list meant for the checker leaves out those over 30, which it never
// looks up). False when a table cannot be written; the engine has reported why.
bool writeMainDictionaries(host::TableEngine& tables, const std::filesystem::path& directory,
                           const std::vector<host::Text>& words, std::string_view operation);

// Writes `directory`/commonness.db anew: a row (Word, Level) for each of `words` that
// `commonness` gives a level; `ranked` counts them.
bool writeCommonness(host::TableEngine& tables, const std::filesystem::path& directory,
                     const std::vector<host::Text>& words, const Commonness& commonness,
                     std::string_view operation, std::size_t* ranked = nullptr);

// What a build knows of its lists beyond their words.
struct ListLanguage {
  std::string encoding{};  // every list's, as ICU's converters name it; empty: UTF-8
  // The language of the words, written as language.json (its letters, when
  // `lettersFromWords`, those that the words are written with); none: a language.json left in
  // the directory is removed, as it would describe other words.
  std::optional<Language> language{};
  bool lettersFromWords = false;
  // A Hunspell dictionary whose word forms come before the lists' words.
  std::optional<HunspellFiles> hunspell{};
  // Letters the change-to field takes beyond those of the words (French œ and æ, which its
  // dictionary may write as oe and ae).
  host::Text extraLetters{};
};

// Reads the Hunspell dictionary, if any, and the lists in order and writes `outDirectory`/words1.db
// and words2.db anew, and with `commonnessLists` (a directory of lists graded by commonness, see
// readCommonnessLists) the commonness table of their words; without, a commonness table left there
// is removed, as it would grade other words. A Hunspell dictionary whose .aff joins words into
// compounds or leaves characters out (IGNORE), or whose forms are more than the tables take, has
// its rules written beside the tables (rules.aff, rules.dic), for the lookup; any other build
// removes rules left there. Problems with single lines go to `diagnostics` ("FILE:LINE:
// ..."); refused when a list cannot be read or a table cannot be written.
[[nodiscard]] host::Result<void> buildDictionaries(const std::vector<std::filesystem::path>& lists,
                                                   const std::filesystem::path& commonnessLists,
                                                   const std::filesystem::path& outDirectory,
                                                   std::ostream& diagnostics, BuildReport& report,
                                                   const ListLanguage& language = {});

}  // namespace lexivet::dictionary
