#include "host/file_tables.h"

#include <algorithm>
#include <utility>

#include "host/byte_hash.h"
#include "host/first_creation.h"
#include "host/host_path.h"
#include "host/table_file.h"

namespace lexivet::host {

FileTables::FileTables(std::filesystem::path privateDirectory,
                       std::function<void(const std::string&)> notice)
    : privateDir_(std::move(privateDirectory)), notice_(std::move(notice)) {}

FileTables::~FileTables() = default;

std::filesystem::path FileTables::fileOf(TextView hostPath) const {
  return tableFileOf(hostPath, privateDir_);
}

std::string FileTables::describe(TextView hostPath) const {
  return fileOf(hostPath).string();
}

namespace {

// Enough for a workspace's forms, the checker's dictionaries and its inventories.
constexpr std::size_t kKeptFiles = 8;

}  // namespace

bool FileTables::inUse(const std::shared_ptr<TableFile>& table) const {
  const bool kept = std::find(kept_.begin(), kept_.end(), table) != kept_.end();
  return table.use_count() > (kept ? 2 : 1);
}

void FileTables::keep(const std::shared_ptr<TableFile>& table) const {
  std::erase(kept_, table);
  kept_.push_back(table);
  if (kept_.size() > kKeptFiles) kept_.erase(kept_.begin());
}

void FileTables::forget(const std::filesystem::path& file) const {
  std::erase_if(kept_, [&](const std::shared_ptr<TableFile>& t) { return t->file() == file; });
}

std::shared_ptr<TableFile> FileTables::opened(const std::filesystem::path& file) const {
  const auto it = open_.find(file);
  std::shared_ptr<TableFile> shared = it == open_.end() ? nullptr : it->second.lock();
  // A file no cursor holds is taken up again only as it still is, and as if opened anew.
  if (shared && !inUse(shared)) {
    if (!shared->stillCurrent()) {
      forget(file);
      return nullptr;
    }
    shared->takenUpAgain();
  }
  return shared;
}

Result<std::shared_ptr<TableFile>> FileTables::file(TextView hostPath) {
  const std::filesystem::path file = fileOf(hostPath);
  if (auto shared = opened(file)) {
    keep(shared);
    return shared;
  }
  auto table = TableFile::open(file);
  if (!table) return table.error();
  std::shared_ptr<TableFile> shared = std::move(*table);
  shared->setNotices(notice_);
  open_[file] = shared;
  keep(shared);
  return shared;
}

Result<std::shared_ptr<TableStore>> FileTables::store(TextView hostPath) {
  auto table = file(hostPath);
  if (!table) return table.error();
  return std::shared_ptr<TableStore>(std::move(*table));
}

IndexUse FileTables::keyIndexUse(TextView hostPath, std::uint64_t action) {
  std::shared_ptr<TableFile> table = opened(fileOf(hostPath));
  if (!table) {
    auto read = TableFile::open(fileOf(hostPath));
    if (!read) return IndexUse::Missing;
    table = std::move(*read);
  }
  return table->keyIndexUse(action);
}

bool FileTables::isTable(TextView hostPath) {
  const std::filesystem::path file = fileOf(hostPath);
  return opened(file) != nullptr || TableFile::open(file).ok();
}

bool FileTables::holdsNoTable(TextView hostPath) const {
  const std::filesystem::path file = fileOf(hostPath);
  if (opened(file)) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  if (std::filesystem::file_size(file, ec) == 0 && !ec) return true;
  sqlite::Connection db;
  if (!db.open(file, false)) return false;
  return host::holdsNoTable(db.get()).value_or(false);
}

namespace {

// Makes (or rewrites) a table file in one transaction; true when the table kept its schema.
Result<bool> buildTable(sqlite::Connection& db, const std::vector<std::string>& columns,
                        std::string_view key, const std::vector<std::vector<Text>>& rows,
                        RowOrder order) {
  sqlite::Transaction transaction(db);
  if (!transaction.began()) return refused(db.lastError());
  // A table of the same fields (a form's inventory, written at every check) keeps its schema,
  // so no connection to it has to read that again, and its pages are used again.
  const std::string create = createTableStatement(columns, key, order);
  sqlite::Statement stored(db.get(), "SELECT sql FROM sqlite_schema WHERE name = ?1");
  stored.bind(1, kRecordsTable);
  const bool sameShape =
      stored.ok() && stored.step() == SQLITE_ROW && stored.columnView(0) == create;
  stored = {};
  if (sameShape ? !db.exec("DELETE FROM " + sqlite::quoteIdentifier(kRecordsTable))
                : !db.exec("DROP TABLE IF EXISTS " + sqlite::quoteIdentifier(kRecordsTable)) ||
                      !db.exec(create)) {
    return refused(db.lastError());
  }
  // Rows in key order go in in that order, which fills the pages of the key's tree.
  std::vector<std::size_t> inOrder(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) inOrder[i] = i;
  const auto keyAt =
      static_cast<std::size_t>(std::find(columns.begin(), columns.end(), key) - columns.begin());
  if (order == RowOrder::Key && keyAt < columns.size()) {
    std::stable_sort(inOrder.begin(), inOrder.end(), [&](std::size_t a, std::size_t b) {
      const TextView none;
      return (keyAt < rows[a].size() ? TextView(rows[a][keyAt]) : none) <
             (keyAt < rows[b].size() ? TextView(rows[b][keyAt]) : none);
    });
  }
  // The build id: what an index made of this table recalls of it, beside its header, so that
  // another table alike in shape and size does not pass for it (see table_stamp.h).
  std::uint64_t rowsHash = hashBytes(key.data(), key.size());
  for (const std::string& column : columns) {
    rowsHash = hashBytes(column.data(), column.size()) ^ (rowsHash * 0x9e3779b97f4a7c15ULL);
  }
  if (!rows.empty()) {
    std::string insert = "INSERT INTO " + sqlite::quoteIdentifier(kRecordsTable) + " VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) insert += i ? ", ?" : "?";
    sqlite::Statement st(db.get(), insert + ")");
    if (!st.ok()) return refused(db.lastError());
    for (const std::size_t r : inOrder) {
      const auto& row = rows[r];
      st.reset();
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i < row.size()) {
          const std::string value = toUtf8(row[i]);
          rowsHash = hashBytes(value.data(), value.size()) ^ (rowsHash * 0x9e3779b97f4a7c15ULL);
          st.bind(static_cast<int>(i + 1), value);
        } else {
          rowsHash *= 0x9e3779b97f4a7c15ULL;
          st.bindNull(static_cast<int>(i + 1));
        }
      }
      if (st.step() != SQLITE_DONE) return refused(db.lastError());
    }
  }
  const auto buildId = static_cast<std::int32_t>(static_cast<std::uint32_t>(rowsHash >> 32));
  if (!db.exec("PRAGMA user_version = " + std::to_string(buildId))) {
    return refused(db.lastError());
  }
  if (!transaction.commit()) return refused(db.lastError());
  return sameShape;
}

// Whether the file's table is one without a key that holds just `rows` in the fields `columns`:
// a form's inventory, written at every check and mostly as it was. Only small tables are read
// through, as the writing costs little beside the reading in a big one.
bool holdsJust(sqlite::Connection& db, const std::vector<std::string>& columns,
               const std::vector<std::vector<Text>>& rows) {
  constexpr std::size_t kComparedRows = 256;
  if (rows.size() > kComparedRows) return false;
  sqlite::Statement stored(db.get(), "SELECT sql FROM sqlite_schema WHERE name = ?1");
  stored.bind(1, kRecordsTable);
  if (!stored.ok() || stored.step() != SQLITE_ROW ||
      stored.columnView(0) != createTableStatement(columns, {})) {
    return false;
  }
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    select += (i ? ", " : "") + sqlite::quoteIdentifier(columns[i]);
  }
  sqlite::Statement all(db.get(), select + " FROM " + sqlite::quoteIdentifier(kRecordsTable) +
                                      " ORDER BY rowid LIMIT " + std::to_string(kComparedRows + 1));
  if (!all.ok()) return false;
  std::size_t r = 0;
  for (; all.step() == SQLITE_ROW; ++r) {
    if (r == rows.size()) return false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto value = all.columnText(static_cast<int>(i));
      if (i < rows[r].size() ? value != toUtf8(rows[r][i]) : value.has_value()) return false;
    }
  }
  return r == rows.size();
}

Result<void> ensureParent(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return refused(ec.message());
  return {};
}

}  // namespace

Result<void> FileTables::write(TextView hostPath, const std::vector<std::string>& columns,
                               const std::vector<std::vector<Text>>& rows,
                               std::string_view keyField, RowOrder order) {
  const std::filesystem::path file = fileOf(hostPath);
  if (auto parent = ensureParent(file); !parent) return parent;
  const std::shared_ptr<TableFile> shared = opened(file);
  // With no cursor on it the rows may be renumbered, as VACUUM does.
  const bool cursors = shared && inUse(shared);
  sqlite::Connection own;
  sqlite::Connection* db = nullptr;
  if (shared) {
    db = &shared->connection();
    if (!cursors) shared->resetStatements();
  } else {
    if (auto made = own.open(file, true); !made) return made;
    db = &own;
  }
  if (keyField.empty() && order == RowOrder::Rowid && holdsJust(*db, columns, rows)) return {};
  // A written table is made whole in one go and can be made again (an inventory, a built
  // dictionary): no need to wait for the disk, only for the journal's protection.
  db->exec("PRAGMA synchronous = OFF");
  const auto built = buildTable(*db, columns, keyField, rows, order);
  Result<void> done;
  if (!built) done = built.error();
  // Written over an earlier table, the file keeps that one's pages as free ones; and rows put
  // into a tree of keys one by one leave its pages an eighth empty. Either is made anew at the
  // size of its rows.
  bool vacuumed = false;
  if (built && !cursors) {
    sqlite::Statement free(db->get(), "PRAGMA freelist_count");
    const bool freePages = free.ok() && free.step() == SQLITE_ROW && free.columnInt(0) > 0;
    free = {};
    if (freePages || order == RowOrder::Key) {
      vacuumed = true;
      if (!db->exec("VACUUM")) done = refused(db->lastError());
    }
  }
  db->exec("PRAGMA synchronous = FULL");
  if (!done || !shared) return done;
  // VACUUM may number the rows anew, which the statements do not mind but a cursor would.
  if (*built && !vacuumed) {
    shared->rowsRewritten();
    return {};
  }
  return shared->loadSchema();
}

Result<void> FileTables::writeKeyIndex(TextView hostPath) {
  auto table = file(hostPath);
  if (!table) return table.error();
  return (*table)->writeKeyIndex();
}

Result<bool> FileTables::create(TextView hostPath, const std::vector<std::string>& columns,
                                std::string_view keyField) {
  const std::filesystem::path file = fileOf(hostPath);
  // A cursor of this program on it: the table is there.
  if (opened(file)) return false;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    NewTableFile fresh(file);
    if (auto made = fresh.open(); !made) return made.error();
    sqlite::Connection& db = fresh.connection();
    if (!db.exec(createTableStatement(columns, keyField))) return refused(db.lastError());
    const auto placed = fresh.place();
    if (!placed) return placed.error();
    if (*placed == NewTableFile::Placed::Yes) return true;
    // Made by another program meanwhile: from here on as a file that is there.
  }
  sqlite::Connection db;
  if (auto opened = db.open(file, false); !opened) return opened.error();
  // The lock is taken first, so a table made by another program meanwhile is seen here.
  sqlite::Transaction transaction(db);
  if (!transaction.began()) return refused(db.lastError());
  const auto made = makeTableIfNone(db, columns, keyField);
  if (!made || (*made && !transaction.commit())) return refused(db.lastError());
  return *made;
}

}  // namespace lexivet::host
