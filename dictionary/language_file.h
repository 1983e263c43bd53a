// The language description that lies beside a checker directory's dictionaries, language.json:
// which language its word list is of and what checking it needs (see Language).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/language.h"
#include "host/result.h"

namespace lexivet::dictionary {

inline constexpr std::string_view kLanguageFile = "language.json";

[[nodiscard]] inline std::filesystem::path languageFile(const std::filesystem::path& directory) {
  return directory / std::string(kLanguageFile);
}

// The description as JSON text: tag, name, keyboard ("qwerty", "qwertz", "azerty"),
// englishSounds, letters (one string), elisions (an array of strings).
[[nodiscard]] std::string languageJson(const Language& language);
// The description read from JSON text; refused, naming the key at fault, when it is not one.
[[nodiscard]] host::Result<Language> parseLanguageJson(std::string_view json);

// The language of a checker directory: its language.json, or defaultLanguage() when it has none;
// refused (why, the file unnamed) when the file is there but cannot be read or is no
// description.
[[nodiscard]] host::Result<Language> readLanguageOf(const std::filesystem::path& directory);
// Writes `directory`/language.json anew; refused when it cannot.
[[nodiscard]] host::Result<void> writeLanguageFile(const std::filesystem::path& directory,
                                                   const Language& language);

// Every letter beyond A-Z and a-z (ICU's alphabetic characters) that the words are written with,
// each with its other case where it has one, in code point order.
[[nodiscard]] host::Text lettersOf(const std::vector<host::Text>& words,
                                   const std::vector<host::Text>& more = {});

}  // namespace lexivet::dictionary
