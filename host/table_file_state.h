// What a file derived from a table (a precomputed structure kept beside it) records of the
// table file it was made from, so that it is used only while the table is still in that state.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace lexivet::host {

// SQLite's database header (its change counter, at offset 24, moves with every committed
// write in rollback-journal mode), the file's size and its modification time.
struct TableFileState {
  std::array<unsigned char, 100> header{};
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  friend bool operator==(const TableFileState&, const TableFileState&) = default;
};

// The state of the table file now; nullopt when there is none to trust: no such file, not a
// SQLite file, one in write-ahead-log mode (whose writes leave the header alone) or one with
// a journal beside it (a write under way or to be rolled back).
[[nodiscard]] std::optional<TableFileState> tableFileState(const std::filesystem::path& file);

}  // namespace lexivet::host
