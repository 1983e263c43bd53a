/*
 * Takes a fingerprint of a SQLite table file from its 100-byte database header, its size and its
 * modification time. Checks on the path come first, then a read-only connection is opened to reach
 * SQLite's own file handle, and the header is tested before the state is filled in. A step that
 * fails ends in nullopt, so the caller gets a whole state or none.
 */
#include "host/table_file_state.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string_view>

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

std::optional<TableFileState> tableFileState(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  if (exists(file.string() + "-journal") || exists(file.string() + "-wal")) return std::nullopt;
  // Read through a connection of SQLite's own: closing a descriptor of ours would drop the
  // locks this process's other connections hold on the file.
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite can hand back a connection even when the open fails, so the owner takes it before
  // `opened` is looked at; closing null does nothing.
  const std::unique_ptr<sqlite3, CloseDb> db(raw);
  if (opened != SQLITE_OK) return std::nullopt;
  sqlite3_file* handle = nullptr;
  if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK ||
      handle == nullptr || handle->pMethods == nullptr) {
    return std::nullopt;
  }
  TableFileState state;
  sqlite3_int64 size = 0;
  // Opening reads nothing from the file yet, so an empty or cut-off one gets this far; under 100
  // bytes there is no header to take.
  if (handle->pMethods->xFileSize(handle, &size) != SQLITE_OK ||
      size < static_cast<sqlite3_int64>(state.header.size()) ||
      handle->pMethods->xRead(handle, state.header.data(), static_cast<int>(state.header.size()),
                              0) != SQLITE_OK) {
    return std::nullopt;
  }
  // kMagic has 15 characters; the + 1 takes in the NUL that ends the literal, which is the 16th
  // byte of the header.
  if (std::memcmp(state.header.data(), kMagic.data(), kMagic.size() + 1) != 0 ||
      state.header[kWriteVersionOffset] != 1 || state.header[kReadVersionOffset] != 1) {
    return std::nullopt;
  }
  const auto modified = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  state.size = static_cast<std::uint64_t>(size);
  // Counted from the file clock's own epoch, which the library chooses: fit for comparing with
  // other states made here, not for use as Unix time.
  state.modifiedNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
  return state;
}

}  // namespace lexivet::host
