// The misspellings that the suggestions are scored on, each in one of two fixed halves: one to
// tune the ranking by, one held out to report how well it does on words it was not tuned on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/text.h"

namespace lexivet::bench {

enum class Half { Tuning, HeldOut };

struct MisspellingCase {
  host::Text typed;
  std::vector<host::Text> meant;  // any of them counts as right
  Half half = Half::Tuning;
};

// The half of a misspelling, from a hash of its UTF-8 bytes alone: the same whatever the list's
// order or size.
[[nodiscard]] Half halfOf(const std::string& misspelt);

// The list's pairs (a JSON object of misspelling: "correction, correction"); nullopt, with
// `error`, when the file is not such an object.
[[nodiscard]] std::optional<std::vector<MisspellingCase>> readMisspellings(
    const std::filesystem::path& file, std::string& error);

}  // namespace lexivet::bench
