// The suggester of the main dictionaries kept beside them, so that a process that suggests
// need not read every word and make its structures first. The tables stay the truth: the file
// records what they held (see host::TableStamp) and is used only while they still hold it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/commonness.h"
#include "dictionary/language.h"
#include "host/result.h"
#include "host/table_stamp.h"
#include "host/text.h"

namespace lexivet::dictionary {

[[nodiscard]] std::filesystem::path suggestionsFile(const std::filesystem::path& directory);

// What the file records of words1, words2 and the commonness table (or that there is none) in
// `directory` as they are now; nullopt when the state of one cannot be trusted, and the file
// is then never used.
[[nodiscard]] std::optional<std::string> suggestionIdentity(const std::filesystem::path& directory);

// Whether a suggester for `language` would be read from the file in `directory` as it is now.
[[nodiscard]] host::IndexUse suggestionsFileUse(const std::filesystem::path& directory,
                                                const Language& language);
// The tables the file is made from, by file name: "words1.db, words2.db and commonness.db".
[[nodiscard]] std::string suggestionTablesOf(const std::filesystem::path& directory);
// What a reader tells when the file is there but not used.
[[nodiscard]] std::string suggestionsFileUnmatched(const std::filesystem::path& directory);

// Writes the suggester of `words` (those of words1 and words2, as written there) graded by
// `commonness` for the tables in `directory` as they are now; refused when it cannot (a reader
// then makes the suggester itself, as without the file).
host::Result<void> writeSuggestionsFile(const std::filesystem::path& directory,
                                        const std::vector<host::Text>& words,
                                        const Commonness& commonness, const Language& language);

}  // namespace lexivet::dictionary
