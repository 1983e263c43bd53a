// The misspellings that the suggestions are scored on. The Wikipedia list falls in two fixed
// halves: one to tune the ranking by, one held out to report how well it does on words it was
// not tuned on. The other lists are read whole and held out entirely.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/text.h"

namespace lexivet::bench {

enum class Half { Tuning, HeldOut };

struct MisspellingCase {
  host::Text typed;
  std::vector<host::Text> meant;  // any of them counts as right; two words hold a space
  Half half = Half::HeldOut;
};

// The 64-bit FNV-1a hash of the UTF-8 bytes: fixed by its definition, unlike std::hash, so
// that halves and samples stay the same whatever the list's order or size.
[[nodiscard]] std::uint64_t stableHash(const std::string& utf8);

// The half of a misspelling, from a hash of its UTF-8 bytes alone.
[[nodiscard]] Half halfOf(const std::string& misspelt);

// Whether a misspelling falls in the sample of one in `n` that its hash picks.
[[nodiscard]] bool inSample(const host::Text& misspelt, unsigned n);

// The Wikipedia list's pairs (a JSON object of misspelling: "correction, correction"), each in
// its half; nullopt, with `error`, when the file is not such an object.
[[nodiscard]] std::optional<std::vector<MisspellingCase>> readMisspellings(
    const std::filesystem::path& file, std::string& error);

// codespell's dictionary: lines of "misspelling->correction, correction," where a line that
// does not end with a comma gives, after its last one, why it is no fix ("clas->class, name
// clash"); nullopt, with `error`, when the file cannot be read.
[[nodiscard]] std::optional<std::vector<MisspellingCase>> readCodespellList(
    const std::filesystem::path& file, std::string& error);

// cspell's dictionary definitions (JSON): the "misspelling->correction, correction" strings of
// every definition's suggestWords and flagWords; nullopt, with `error`, for another file.
[[nodiscard]] std::optional<std::vector<MisspellingCase>> readCspellList(
    const std::filesystem::path& file, std::string& error);

}  // namespace lexivet::bench
