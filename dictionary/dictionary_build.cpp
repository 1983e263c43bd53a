#include "dictionary/dictionary_build.h"

#include <fstream>
#include <unordered_set>

#include "host/host_path.h"
#include "host/table_engine.h"
#include "host/text.h"

namespace lexivet::dictionary {

namespace {

std::string_view trimmed(std::string_view line) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

bool writeMainDictionaries(host::TableEngine& tables, const std::filesystem::path& directory,
                           const std::vector<host::Text>& words, std::string_view operation) {
  std::vector<std::vector<host::Text>> shortRows;
  std::vector<std::vector<host::Text>> longRows;
  for (const host::Text& word : words) {
    (word.size() <= kShortWordMax ? shortRows : longRows).push_back({word});
  }
  return tables.writeTable(host::hostPathOf(directory / "words1.db"), {"Word"}, shortRows, "Word",
                           operation) &&
         tables.writeTable(host::hostPathOf(directory / "words2.db"), {"Word"}, longRows, "Word",
                           operation);
}

bool buildDictionaries(const std::vector<std::filesystem::path>& lists,
                       const std::filesystem::path& outDirectory, std::ostream& diagnostics,
                       BuildReport& report, std::string& error) {
  std::vector<host::Text> words;
  std::unordered_set<std::string> seen;
  for (const auto& list : lists) {
    std::ifstream in(list, std::ios::binary);
    if (!in) {
      error = "cannot read " + list.string();
      return false;
    }
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
      const std::string_view word = trimmed(line);
      if (word.empty()) {
        ++report.blank;
        continue;
      }
      host::Utf8Error where;
      const auto decoded = host::fromUtf8(word, &where);
      if (!decoded) {
        ++report.invalid;
        diagnostics << list.string() << ":" << number << ": not UTF-8 at column " << where.column
                    << ", skipped\n";
        continue;
      }
      if (!seen.insert(std::string(word)).second) {
        ++report.duplicates;
        continue;
      }
      if (decoded->size() <= kShortWordMax) {
        ++report.shortWords;
      } else if (decoded->size() <= kLongWordMax) {
        ++report.longWords;
      } else {
        ++report.tooLong;
        continue;
      }
      words.push_back(*std::move(decoded));
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(outDirectory, ec);
  std::string failure;
  host::TableEngine tables(outDirectory, [&](const host::Failure& f) { failure = describe(f); });
  const bool written = writeMainDictionaries(tables, outDirectory, words, "dict build");
  if (!written) error = failure;
  return written;
}

}  // namespace lexivet::dictionary
