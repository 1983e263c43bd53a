/*
 * Reads a word list line by line: each line is trimmed as bytes, decoded from UTF-8, normalised if
 * need be and handed to the callback, while blank and undecodable lines are only counted.
 */
#include "dictionary/word_list_lines.h"

#include <string>
#include <string_view>

namespace lexivet::dictionary {

namespace {

std::string_view trimmed(std::string_view line) {
  // No '\n' here, as getline has removed it; the '\r' of a CR LF file is still there.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

void forEachWordLine(std::istream& in, const std::filesystem::path& file, std::ostream& diagnostics,
                     WordLineCounts& counts, const std::function<void(host::Text word)>& word) {
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    const std::string_view bytes = trimmed(line);
    if (bytes.empty()) {
      ++counts.blank;
      continue;
    }
    host::Utf8Error where;
    auto decoded = host::fromUtf8(bytes, &where);
    if (!decoded) {
      ++counts.invalid;
      // The column counts from the trimmed start, not from the line's own.
      diagnostics << file.string() << ":" << number << ": not UTF-8 at column " << where.column
                  << ", skipped\n";
      continue;
    }
    word(host::surelyNfc(*decoded) ? *std::move(decoded) : host::nfc(*decoded));
  }
}

}  // namespace lexivet::dictionary
