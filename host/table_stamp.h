// What a file derived from a table (an index or other structure kept beside it) records of the
// table file it was made from, so that it is used only while the table holds what it held then.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

struct sqlite3;

namespace lexivet::host {

// The table by what it holds, not where it lies, so that a copy or an install of the table and
// its index keeps the index in use: SQLite's database header and the file's size. In
// rollback-journal mode every commit that changes the file raises the header's change counter
// (in exclusive locking mode once a lock, before any other connection can read), and so does a
// change of journal mode; the header also holds the page count, the schema cookie and the build
// id (user_version) that a table written whole gets from its rows, which tells apart two tables
// alike in shape. A file in write-ahead-log mode gets no stamp: its commits go to the log and
// leave the header as it was.
// Whether a file derived from a table is used.
enum class IndexUse {
  Used,
  Missing,      // no such file beside the table
  Unmatched,    // there, but made from other rows, damaged, or the table is in WAL mode
  ChangedHere,  // this process has written the table's keys since it opened it
};

struct TableStamp {
  std::array<unsigned char, 100> header{};
  std::uint64_t fileSize = 0;
  friend bool operator==(const TableStamp&, const TableStamp&) = default;
};

// The stamp of the connection's main database as it is on disk now, read through the
// connection's own file handle (a second descriptor, once closed, would drop its locks);
// nullopt when the file is no rollback-journal SQLite file.
[[nodiscard]] std::optional<TableStamp> readTableStamp(sqlite3* db);

// The stamp of a table file no connection of the caller's has open; nullopt besides when there
// is no such file or a journal or log beside it (a write under way or to be rolled back).
[[nodiscard]] std::optional<TableStamp> readTableStamp(const std::filesystem::path& file);

}  // namespace lexivet::host
