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

std::shared_ptr<TableFile> FileTables::opened(const std::filesystem::path& file) const {
  const auto it = open_.find(file);
  return it == open_.end() ? nullptr : it->second.lock();
}

Result<std::shared_ptr<TableFile>> FileTables::file(TextView hostPath) {
  const std::filesystem::path file = fileOf(hostPath);
  if (auto shared = opened(file)) return shared;
  auto table = TableFile::open(file);
  if (!table) return table.error();
  std::shared_ptr<TableFile> shared = std::move(*table);
  shared->setNotices(notice_);
  open_[file] = shared;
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

// Makes (or rewrites) a table file in one transaction.
Result<void> buildTable(sqlite::Connection& db, const std::vector<std::string>& columns,
                        std::string_view key, const std::vector<std::vector<Text>>& rows,
                        RowOrder order) {
  sqlite::Transaction transaction(db);
  if (!transaction.began()) return refused(db.lastError());
  if (!db.exec("DROP TABLE IF EXISTS " + sqlite::quoteIdentifier(kRecordsTable)) ||
      !db.exec(createTableStatement(columns, key, order))) {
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
  return {};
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
  sqlite::Connection own;
  sqlite::Connection* db = nullptr;
  if (shared) {
    db = &shared->connection();
  } else {
    if (auto made = own.open(file, true); !made) return made;
    db = &own;
  }
  // A written table is made whole in one go and can be made again (an inventory, a built
  // dictionary): no need to wait for the disk, only for the journal's protection.
  db->exec("PRAGMA synchronous = OFF");
  auto built = buildTable(*db, columns, keyField, rows, order);
  // Written over an earlier table, the file keeps that one's pages as free ones; and rows put
  // into a tree of keys one by one leave its pages an eighth empty. Either is made anew at the
  // size of its rows.
  if (built && !shared) {
    sqlite::Statement free(db->get(), "PRAGMA freelist_count");
    const bool freePages = free.ok() && free.step() == SQLITE_ROW && free.columnInt(0) > 0;
    free = {};
    if ((freePages || order == RowOrder::Key) && !db->exec("VACUUM")) {
      built = refused(db->lastError());
    }
  }
  db->exec("PRAGMA synchronous = FULL");
  if (!built) return built;
  if (shared) return shared->loadSchema();
  return {};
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
