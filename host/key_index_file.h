// A table's key index kept in a file beside it (`words1.db` -> `words1.db.keys`), searched in
// place through a memory map, so a process can find keys without reading every row first. The
// table stays the truth: the index records what the table file held when it was made (see
// TableStamp) and is used only while the file still holds that, wherever the two were copied.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/table_stamp.h"

namespace lexivet::host {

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
  const unsigned char* starts_ = nullptr;  // of each bucket's entries in the arena, and its end
  std::uint64_t bucketCount_ = 0;
  const unsigned char* arena_ = nullptr;
  std::uint64_t arenaBytes_ = 0;
  std::size_t rowidBytes_ = 0;
  TableStamp stamp_;
};

}  // namespace lexivet::host
