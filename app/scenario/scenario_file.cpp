/*
 * Turns scenario text into numbered commands. parseScenario cuts the text at newlines, passes over
 * blank and # lines and gives the rest to splitArguments, whose reason for a failure it pairs with
 * the line number. A malformed line discards the commands read before it, so the caller gets the
 * whole scenario or an error.
 */
#include "app/scenario/scenario_file.h"

namespace lexivet::scenario {

namespace {

// Counting \r as a blank keeps the line ends of a CRLF file out of the last argument.
bool isBlankChar(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<std::vector<std::string>> splitArguments(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlankChar(line[i])) ++i;
    if (i == line.size()) break;
    std::string word;
    // A quote opens a quoted argument just at the start of a word: ab"c keeps its quote, and ""
    // gives an empty argument.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word += c;
          continue;
        }
        // A backslash that ends the line leaves `closed` false, so it is reported as an
        // unterminated argument.
        if (i == line.size()) break;
        switch (const char e = line[i++]) {
          case '"':
          case '\\':
            word += e;
            break;
          case 'n':
            word += '\n';
            break;
          case 'r':
            word += '\r';
            break;
          case 't':
            word += '\t';
            break;
          default:
            error = std::string("unknown escape \\") + e;
            return std::nullopt;
        }
      }
      if (!closed) {
        error = "unterminated quoted argument";
        return std::nullopt;
      }
      if (i < line.size() && !isBlankChar(line[i])) {
        error = "a quoted argument must be followed by a blank";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !isBlankChar(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<Command> parseScenario(std::string_view text, std::optional<ParseError>& error) {
  std::vector<Command> commands;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    ++number;
    // Going one past the end stops the loop after a last line that has no newline.
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    std::size_t first = 0;
    while (first < line.size() && isBlankChar(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    std::string reason;
    auto words = splitArguments(line, reason);
    if (!words) {
      error = ParseError{number, reason};
      return {};
    }
    commands.push_back(Command{number, std::move(*words)});
  }
  return commands;
}

}  // namespace lexivet::scenario
