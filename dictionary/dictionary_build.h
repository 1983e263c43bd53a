// Builds the main dictionaries from word lists: one word a line, UTF-8.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/word_lengths.h"
#include "host/table_engine.h"

namespace lexivet::dictionary {

struct BuildReport {
  std::size_t shortWords = 0;  // into words1
  std::size_t longWords = 0;   // into words2
  std::size_t tooLong = 0;     // over 30 characters, left out
  std::size_t duplicates = 0;
  std::size_t blank = 0;
  std::size_t invalid = 0;  // lines that are not UTF-8, each reported
};

// Writes `directory`/words1.db and words2.db anew: words of up to 15 characters into words1,
// the rest into words2 (a list meant for the checker leaves out those over 30, which it never
// looks up). False when a table cannot be written; the engine has reported why.
bool writeMainDictionaries(host::TableEngine& tables, const std::filesystem::path& directory,
                           const std::vector<host::Text>& words, std::string_view operation);

// Reads the lists in order and writes `outDirectory`/words1.db and words2.db anew. Problems
// with single lines go to `diagnostics` ("FILE:LINE: ..."); false, with `error`, when a list
// cannot be read or a table cannot be written.
[[nodiscard]] bool buildDictionaries(const std::vector<std::filesystem::path>& lists,
                                     const std::filesystem::path& outDirectory,
                                     std::ostream& diagnostics, BuildReport& report,
                                     std::string& error);

}  // namespace lexivet::dictionary
