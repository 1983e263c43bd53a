// What the benchmarks run on, named by the environment that bench/run sets up; each benchmark
// whose input is missing skips itself with a note.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/text.h"

namespace lexivet::bench {

// LEXIVET_BENCH_TEXT: the English text, UTF-8.
[[nodiscard]] std::filesystem::path textFile();
// LEXIVET_BENCH_HUNSPELL: the Hunspell dictionary made from the word list, without .aff/.dic.
[[nodiscard]] std::filesystem::path hunspellDictionary();
// LEXIVET_BENCH_WORDS: the word list the dictionaries are made from.
[[nodiscard]] std::filesystem::path wordList();
// LEXIVET_BENCH_CHECKER, else the build tree's checker directory.
[[nodiscard]] std::filesystem::path checkerDirectory();
// The build tree's checker directory of the language `tag` (de-DE).
[[nodiscard]] std::filesystem::path languageDirectory(const std::string& tag);

// Every token of the text as the check loop cuts it, in order, repeats kept; empty when the
// file is missing or not UTF-8.
[[nodiscard]] std::vector<host::Text> tokensOf(const std::filesystem::path& file);

// A private directory of its own, gone when the benchmark program ends.
[[nodiscard]] const std::filesystem::path& scratchDirectory();

}  // namespace lexivet::bench
