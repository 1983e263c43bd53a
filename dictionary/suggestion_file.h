// The suggester of the main dictionaries kept beside them, so that a process that suggests
// need not read every word and make its structures first. The tables stay the truth: the file
// records their state and is used only while they are still in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/commonness.h"
#include "dictionary/language.h"
#include "host/text.h"

namespace lexivet::dictionary {

[[nodiscard]] std::filesystem::path suggestionsFile(const std::filesystem::path& directory);

// What the file records of words1, words2 and the commonness table (or that there is none) in
// `directory` as they are now; nullopt when the state of one cannot be trusted, and the file
// is then never used.
[[nodiscard]] std::optional<std::string> suggestionIdentity(const std::filesystem::path& directory);

// Writes the suggester of `words` (those of words1 and words2, as written there) graded by
// `commonness` for the tables in `directory` as they are now; false, with `error`, when it
// cannot (a reader then makes the suggester itself, as without the file).
bool writeSuggestionsFile(const std::filesystem::path& directory,
                          const std::vector<host::Text>& words, const Commonness& commonness,
                          const Language& language, std::string& error);

}  // namespace lexivet::dictionary
