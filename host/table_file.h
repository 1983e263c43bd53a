// One open table file, shared by every cursor on it in this process.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/sqlite_handle.h"

namespace lexivet::host {

// The SQLite table inside a table file.
inline constexpr std::string_view kRecordsTable = "records";

class TableFile {
 public:
  // Opens an existing table file; on failure gives nullopt and sets `error`.
  static std::unique_ptr<TableFile> open(const std::filesystem::path& file, std::string& error);

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] sqlite::Connection& connection() { return db_; }
  [[nodiscard]] const std::vector<std::string>& columns() const { return columns_; }
  [[nodiscard]] const std::string& keyColumn() const { return keyColumn_; }
  // The declared name of a field, found without regard to letter case.
  [[nodiscard]] std::optional<std::string> column(std::string_view name) const;
  // Reads the columns and key again after the table was rewritten.
  bool loadSchema(std::string& error);

  [[nodiscard]] std::optional<long long> rowByKey(std::string_view key);
  [[nodiscard]] std::optional<long long> firstRow();
  // The next row after `after` whose column equals `value` exactly.
  [[nodiscard]] std::optional<long long> nextMatch(const std::string& column, long long after,
                                                   std::string_view value);
  // The next row after `after` with that column's value, for comparisons made outside SQL.
  [[nodiscard]] std::optional<std::pair<long long, std::optional<std::string>>> nextRow(
      const std::string& column, long long after);
  // The row's values, by column, in declared order.
  [[nodiscard]] std::optional<std::vector<std::optional<std::string>>> row(long long rowid);
  [[nodiscard]] std::string lastError() const { return db_.lastError(); }

 private:
  std::filesystem::path file_;
  sqlite::Connection db_;
  std::vector<std::string> columns_;
  std::string keyColumn_;
  sqlite::Statement byKey_;
  sqlite::Statement first_;
  sqlite::Statement rowById_;
  std::map<std::string, sqlite::Statement> nextMatch_;
  std::map<std::string, sqlite::Statement> nextRow_;
};

}  // namespace lexivet::host
