// A scenario file read into commands: one command a line, blank lines and # comments skipped,
// arguments split at blanks, double quotes holding blanks and the escapes \" \\ \n \r \t.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/result.h"

namespace lexivet::scenario {

struct Command {
  std::size_t line = 0;
  std::vector<std::string> words;  // the command's words, then its arguments, unquoted
};

struct ParseError {
  std::size_t line = 0;
  std::string message;
};

// The commands of a scenario's text; the first malformed line gives an error instead.
[[nodiscard]] std::vector<Command> parseScenario(std::string_view text,
                                                 std::optional<ParseError>& error);

// One line's arguments; refused, with the reason, for a malformed line.
[[nodiscard]] host::Result<std::vector<std::string>> splitArguments(std::string_view line);

}  // namespace lexivet::scenario
