// What a file derived from a table (an index or other structure kept beside it) records of the
// table file it was made from, so that it is used only while the table is still in that state.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace lexivet::host {

// SQLite's database header (page size, file format, change counter, page count, schema
// cookie...) and the file's size, time and inode, so that another file in the same place,
// however alike, does not pass for it. Every committing write in rollback-journal mode changes
// the counter; a write-ahead-log file changes it not, so it never gets a stamp at all.
struct TableStamp {
  std::array<unsigned char, 100> header{};
  std::uint64_t fileSize = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const TableStamp&, const TableStamp&) = default;
};

// The stamp of the connection's main database as it is on disk now, read through the
// connection's own file handle (a second descriptor, once closed, would drop its locks);
// nullopt when the file is no rollback-journal SQLite file.
[[nodiscard]] std::optional<TableStamp> readTableStamp(sqlite3* db,
                                                       const std::filesystem::path& file);

// The stamp of a table file no connection of the caller's has open; nullopt besides when there
// is no such file or a journal or log beside it (a write under way or to be rolled back).
[[nodiscard]] std::optional<TableStamp> readTableStamp(const std::filesystem::path& file);

}  // namespace lexivet::host
