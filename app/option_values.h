// Checks of option values that say in a few words what is wrong with a value
// ("--most: 0 is not a whole number from 1 to 100"), for the usage error that tells it.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace lexivet::cli {

// A whole number, written in digits, from `least` to `most`.
[[nodiscard]] CLI::Validator wholeNumber(long least, long most);
// A file that exists and is no directory.
[[nodiscard]] CLI::Validator existingFile();
// A directory that exists.
[[nodiscard]] CLI::Validator existingDirectory();
// One of `names`, in any letter case.
[[nodiscard]] CLI::Validator oneOf(std::vector<std::string> names);

// The names as a message lists them: "a, b and c".
[[nodiscard]] std::string listedInWords(const std::vector<std::string>& names);

}  // namespace lexivet::cli
