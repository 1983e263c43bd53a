#include "host/table_file.h"

#include "host/text.h"

namespace lexivet::host {

namespace {

const std::string kTable = sqlite::quoteIdentifier(kRecordsTable);

}  // namespace

std::unique_ptr<TableFile> TableFile::open(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such table";
    return nullptr;
  }
  auto table = std::make_unique<TableFile>();
  table->file_ = file;
  if (auto failed = table->db_.open(file, false)) {
    error = *failed;
    return nullptr;
  }
  if (!table->loadSchema(error)) return nullptr;
  return table;
}

bool TableFile::loadSchema(std::string& error) {
  columns_.clear();
  keyColumn_.clear();
  byKey_ = {};
  first_ = {};
  rowById_ = {};
  nextMatch_.clear();
  nextRow_.clear();
  sqlite::Statement info(db_.get(), "SELECT name, pk FROM pragma_table_info(?1)");
  if (!info.ok()) {
    error = db_.lastError();
    return false;
  }
  info.bind(1, kRecordsTable);
  int rc = 0;
  while ((rc = info.step()) == SQLITE_ROW) {
    std::string name = info.columnText(0).value_or("");
    if (info.columnInt(1) == 1) keyColumn_ = name;
    columns_.push_back(std::move(name));
  }
  if (rc != SQLITE_DONE) {
    error = db_.lastError();
    return false;
  }
  if (columns_.empty()) {
    error = "not a table of this host";
    return false;
  }
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    select += (i ? ", " : "") + sqlite::quoteIdentifier(columns_[i]);
  }
  rowById_ = sqlite::Statement(db_.get(), select + " FROM " + kTable + " WHERE rowid = ?1");
  first_ = sqlite::Statement(db_.get(), "SELECT rowid FROM " + kTable + " ORDER BY rowid LIMIT 1");
  if (!keyColumn_.empty()) {
    byKey_ = sqlite::Statement(db_.get(), "SELECT rowid FROM " + kTable + " WHERE " +
                                              sqlite::quoteIdentifier(keyColumn_) + " = ?1");
  }
  if (!rowById_.ok() || !first_.ok()) {
    error = db_.lastError();
    return false;
  }
  return true;
}

std::optional<std::string> TableFile::column(std::string_view name) const {
  const std::string wanted = lowerAscii(name);
  for (const std::string& c : columns_) {
    if (lowerAscii(c) == wanted) return c;
  }
  return std::nullopt;
}

std::optional<long long> TableFile::rowByKey(std::string_view key) {
  if (!byKey_.ok()) return std::nullopt;
  byKey_.reset();
  byKey_.bind(1, key);
  std::optional<long long> rowid;
  if (byKey_.step() == SQLITE_ROW) rowid = byKey_.columnInt(0);
  byKey_.reset();
  return rowid;
}

std::optional<long long> TableFile::firstRow() {
  first_.reset();
  std::optional<long long> rowid;
  if (first_.step() == SQLITE_ROW) rowid = first_.columnInt(0);
  first_.reset();
  return rowid;
}

std::optional<long long> TableFile::nextMatch(const std::string& column, long long after,
                                              std::string_view value) {
  auto [it, added] = nextMatch_.try_emplace(column);
  if (added) {
    it->second = sqlite::Statement(
        db_.get(), "SELECT rowid FROM " + kTable + " WHERE rowid > ?1 AND " +
                       sqlite::quoteIdentifier(column) + " = ?2 ORDER BY rowid LIMIT 1");
  }
  sqlite::Statement& st = it->second;
  if (!st.ok()) return std::nullopt;
  st.reset();
  st.bind(1, after);
  st.bind(2, value);
  std::optional<long long> rowid;
  if (st.step() == SQLITE_ROW) rowid = st.columnInt(0);
  st.reset();
  return rowid;
}

std::optional<std::pair<long long, std::optional<std::string>>> TableFile::nextRow(
    const std::string& column, long long after) {
  auto [it, added] = nextRow_.try_emplace(column);
  if (added) {
    it->second =
        sqlite::Statement(db_.get(), "SELECT rowid, " + sqlite::quoteIdentifier(column) + " FROM " +
                                         kTable + " WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
  }
  sqlite::Statement& st = it->second;
  if (!st.ok()) return std::nullopt;
  st.reset();
  st.bind(1, after);
  std::optional<std::pair<long long, std::optional<std::string>>> found;
  if (st.step() == SQLITE_ROW) found.emplace(st.columnInt(0), st.columnText(1));
  st.reset();
  return found;
}

std::optional<std::vector<std::optional<std::string>>> TableFile::row(long long rowid) {
  rowById_.reset();
  rowById_.bind(1, rowid);
  std::optional<std::vector<std::optional<std::string>>> values;
  if (rowById_.step() == SQLITE_ROW) {
    values.emplace();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      values->push_back(rowById_.columnText(static_cast<int>(i)));
    }
  }
  rowById_.reset();
  return values;
}

}  // namespace lexivet::host
