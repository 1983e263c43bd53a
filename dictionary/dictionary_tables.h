// Where the dictionaries live and what their tables are called: the one place that names them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "host/text.h"

namespace lexivet::dictionary {

// The main dictionaries, in the checker's own directory: words of up to 15 characters in
// words1, of 16 to 30 in words2. The check never looks up a longer word.
inline constexpr host::TextView kShortWordsTable = U"words1";
inline constexpr host::TextView kLongWordsTable = U"words2";
inline constexpr std::size_t kShortWordMax = 15;
inline constexpr std::size_t kLongWordMax = 30;

// The custom dictionary: "custom.db" in the host's private directory, or with a team server
// the team's table "custom", shared by everyone on it.
inline constexpr host::TextView kCustomTable = U":PRIV:custom.db";
inline constexpr host::TextView kTeamCustomTable = U":TEAM:custom";

// The one field of every dictionary table, and its key.
inline constexpr std::string_view kWordField = "Word";

// Beside the main dictionaries, when they were built from lists graded by commonness: each
// word's level (see commonness.h) in the field Level, the word the key. Optional: without it
// every word counts as equally common.
inline constexpr host::TextView kCommonnessTable = U"commonness";
inline constexpr std::string_view kLevelField = "Level";

// The main dictionaries' files in a checker directory.
[[nodiscard]] inline std::filesystem::path shortWordsFile(const std::filesystem::path& directory) {
  return directory / (host::toUtf8(kShortWordsTable) + ".db");
}
[[nodiscard]] inline std::filesystem::path longWordsFile(const std::filesystem::path& directory) {
  return directory / (host::toUtf8(kLongWordsTable) + ".db");
}
[[nodiscard]] inline std::filesystem::path commonnessFile(const std::filesystem::path& directory) {
  return directory / (host::toUtf8(kCommonnessTable) + ".db");
}

// Beside the main dictionaries of a language that joins words into compounds, built from a
// Hunspell dictionary: that dictionary's own files, in UTF-8, whose rules the lookup asks last.
[[nodiscard]] inline std::filesystem::path rulesAffixFile(const std::filesystem::path& directory) {
  return directory / "rules.aff";
}
[[nodiscard]] inline std::filesystem::path rulesWordsFile(const std::filesystem::path& directory) {
  return directory / "rules.dic";
}
// Beside the main dictionaries of a language built from a Hunspell dictionary that forbids words
// as written: those words, one a line, in UTF-8, which no case of a listed word passes.
[[nodiscard]] inline std::filesystem::path forbiddenWordsFile(
    const std::filesystem::path& directory) {
  return directory / "forbidden.txt";
}

}  // namespace lexivet::dictionary
