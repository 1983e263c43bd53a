// A table's key index kept in a file beside it (`words1.db` -> `words1.db.keys`), searched in
// place through a memory map, so a process can find keys without reading every row first. The
// table stays the truth: the index records the state of the table file it was made from and is
// used only while the file is still in that state.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivet::host {

// The state of a table file as far as an index can tell: SQLite's database header (page size,
// file format, change counter, page count, schema cookie...) and the file's size, time and
// inode, so that another file in the same place, however alike, does not pass for it.
// Every committing write in rollback-journal mode changes the counter; a write-ahead-log file
// changes it not, so it never gets a stamp at all.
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

[[nodiscard]] std::filesystem::path keyIndexFileOf(const std::filesystem::path& table);

// Writes the index for `keys` (NFC UTF-8, distinct, each with its rowid) under a temporary
// name, then gives it its own; an error text on failure.
[[nodiscard]] std::optional<std::string> writeKeyIndexFile(
    const std::filesystem::path& indexFile, const TableStamp& stamp, std::string_view keyColumn,
    const std::vector<std::pair<std::string, long long>>& keys);

class MappedKeyIndex {
 public:
  // Maps the index when it is whole and was made from the table in the state `stamp` with the
  // key column `keyColumn`; nullptr otherwise (missing, truncated, corrupt, of another table).
  static std::unique_ptr<MappedKeyIndex> open(const std::filesystem::path& indexFile,
                                              const TableStamp& stamp, std::string_view keyColumn);
  ~MappedKeyIndex();
  MappedKeyIndex(const MappedKeyIndex&) = delete;
  MappedKeyIndex& operator=(const MappedKeyIndex&) = delete;

  [[nodiscard]] std::optional<long long> find(std::string_view key) const;
  [[nodiscard]] const TableStamp& stamp() const { return stamp_; }

 private:
  MappedKeyIndex() = default;

  const unsigned char* map_ = nullptr;
  std::size_t mapBytes_ = 0;
  const unsigned char* slots_ = nullptr;
  std::uint64_t slotCount_ = 0;
  const unsigned char* arena_ = nullptr;
  std::uint64_t arenaBytes_ = 0;
  TableStamp stamp_;
};

}  // namespace lexivet::host
