// The language description that lies beside a checker directory's dictionaries, language.json:
// which language its word list is of and what checking it needs (see Language).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/language.h"

namespace lexivet::dictionary {

inline constexpr std::string_view kLanguageFile = "language.json";

[[nodiscard]] inline std::filesystem::path languageFile(const std::filesystem::path& directory) {
  return directory / std::string(kLanguageFile);
}

// The description as JSON text: tag, name, keyboard ("qwerty", "qwertz", "azerty"),
// englishSounds, letters (one string), elisions (an array of strings).
[[nodiscard]] std::string languageJson(const Language& language);
// The description read from JSON text; nullopt, with `error` naming the key at fault, when it
// is not one.
[[nodiscard]] std::optional<Language> parseLanguageJson(std::string_view json, std::string& error);

// The language of a checker directory: its language.json, or defaultLanguage() when it has none;
// nullopt, with `error` (why, the file unnamed), when the file is there but cannot be read or
// is no description.
[[nodiscard]] std::optional<Language> readLanguageOf(const std::filesystem::path& directory,
                                                     std::string& error);
// Writes `directory`/language.json anew; false, with `error`, when it cannot.
[[nodiscard]] bool writeLanguageFile(const std::filesystem::path& directory,
                                     const Language& language, std::string& error);

// Every letter beyond A-Z and a-z (ICU's alphabetic characters) that the words are written with,
// each with its other case where it has one, in code point order.
[[nodiscard]] host::Text lettersOf(const std::vector<host::Text>& words,
                                   const std::vector<host::Text>& more = {});

}  // namespace lexivet::dictionary
