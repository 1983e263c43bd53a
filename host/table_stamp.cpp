/*
 * Reads the first 100 bytes and the size of a database file as they lie on disk, to make the stamp
 * a derived file is matched against. The overload for a path opens a read-only connection for the
 * purpose and hands it to the overload for a connection. A failed read or an unfit header gives
 * nullopt, not a partial stamp.
 */
#include "host/table_stamp.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

namespace lexivet::host {

namespace {

constexpr std::string_view kMagic = "SQLite format 3";
constexpr int kWriteVersionOffset = 18;  // 1: rollback journal, 2: write-ahead log
constexpr int kReadVersionOffset = 19;

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

bool exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

}  // namespace

std::optional<TableStamp> readTableStamp(sqlite3* db) {
  sqlite3_file* handle = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK ||
      handle == nullptr || handle->pMethods == nullptr) {
    return std::nullopt;
  }
  TableStamp stamp;
  // A file shorter than the header, an empty one included, makes xRead report a short read and so
  // gets no stamp.
  if (handle->pMethods->xRead(handle, stamp.header.data(), stamp.header.size(), 0) != SQLITE_OK) {
    return std::nullopt;
  }
  // The + 1 takes in the literal's closing zero, as the magic on disk is 15 characters and a zero
  // byte.
  if (std::memcmp(stamp.header.data(), kMagic.data(), kMagic.size() + 1) != 0 ||
      stamp.header[kWriteVersionOffset] != 1 || stamp.header[kReadVersionOffset] != 1) {
    return std::nullopt;
  }
  sqlite3_int64 size = 0;
  if (handle->pMethods->xFileSize(handle, &size) != SQLITE_OK || size < 0) return std::nullopt;
  stamp.fileSize = static_cast<std::uint64_t>(size);
  return stamp;
}

std::optional<TableStamp> readTableStamp(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  if (exists(file.string() + "-journal") || exists(file.string() + "-wal")) return std::nullopt;
  // Through a connection of SQLite's own: closing a descriptor of ours would drop the locks
  // this process's other connections hold on the file.
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // Owned before the result is checked, since a failed open usually still leaves a handle to
  // close.
  const std::unique_ptr<sqlite3, CloseDb> db(raw);
  if (opened != SQLITE_OK) return std::nullopt;
  return readTableStamp(raw);
}

}  // namespace lexivet::host
