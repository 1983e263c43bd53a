// The languages whose checker directories are built: one directory a language under one folder,
// named by its tag (build/languages/de-DE), each with its dictionaries and language.json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/language.h"

namespace lexivet::dictionary {

struct InstalledLanguage {
  Language language;  // from its language.json
  std::filesystem::path directory;
  std::size_t words = 0;  // in words1 and words2, when counted
};

// The folder of language directories: $LEXIVET_LANGUAGES_DIR when it is set, else `builtIn`.
[[nodiscard]] std::filesystem::path languagesFolder(const std::filesystem::path& builtIn);

// Every directory of `folder` that holds words1 and a language.json whose tag is the
// directory's name, in tag order; with `countWords`, each with the number of its words.
[[nodiscard]] std::vector<InstalledLanguage> installedLanguages(const std::filesystem::path& folder,
                                                                bool countWords = false);

// The checker directory of the language `tag` under `folder`; nullopt, with `error` saying that
// the tag is unknown or not installed and naming those that are, when it is not there.
[[nodiscard]] std::optional<std::filesystem::path> languageDirectory(
    const std::filesystem::path& folder, std::string_view tag, std::string& error);

}  // namespace lexivet::dictionary
