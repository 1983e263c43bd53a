/*
 * Turns a scenario's text into numbered commands in one pass. parseScenario cuts the text at
 * newlines, skips blank and comment lines, and hands the others to splitArguments, whose refusal
 * ends the parse with that line's number. Words are copied into the commands, so these outlive the
 * text.
 */
#include "app/scenario/scenario_file.h"

namespace lexivet::scenario {

namespace {

bool isBlankChar(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

host::Result<std::vector<std::string>> splitArguments(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlankChar(line[i])) ++i;
    if (i == line.size()) break;
    std::string word;
    // Quotes count only at the start of a word: ab"c keeps its quote as a plain character, while
    // "" gives an empty argument.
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
        // A backslash as the last character leaves closed false, so the line is refused as
        // unterminated.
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
            return host::refused(std::string("unknown escape \\") + e);
        }
      }
      if (!closed) {
        return host::refused("unterminated quoted argument");
      }
      if (i < line.size() && !isBlankChar(line[i])) {
        return host::refused("a quoted argument must be followed by a blank");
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
  // start may equal the size: after "a\n" (size 2) a last empty line is looked at and skipped,
  // then start becomes 3 and the loop ends.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    ++number;
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    std::size_t first = 0;
    while (first < line.size() && isBlankChar(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    auto words = splitArguments(line);
    if (!words) {
      error = ParseError{number, words.why()};
      return {};
    }
    commands.push_back(Command{number, std::move(*words)});
  }
  return commands;
}

}  // namespace lexivet::scenario
