// A table's key index kept in a file beside it (`words1.db` -> `words1.db.keys`), searched in
// place through a memory map, so a process can find keys without reading every row first. The
// table stays the truth: the index records what the table file held when it was made (see
// TableStamp) and is used only while the file still holds that, wherever the two were copied.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/result.h"
#include "host/table_stamp.h"
#include "host/word_automaton.h"

namespace lexivet::host {

[[nodiscard]] std::filesystem::path keyIndexFileOf(const std::filesystem::path& table);

// Writes the index for `keys` (each key as the table stores it, UTF-8, with its row: a rowid, or
// for a table kept in key order its number there from 1) under a temporary name, then gives it
// its own. A key given twice keeps its first row; a key stored outside
// NFC is also found by its NFC form, unless that form is stored too.
[[nodiscard]] Result<void> writeKeyIndexFile(const std::filesystem::path& indexFile,
                                             const TableStamp& stamp, std::string_view keyColumn,
                                             std::vector<std::pair<std::string, long long>> keys);

class MappedKeyIndex {
 public:
  // Maps the index when it is whole and was made from the table in the state `stamp` with the
  // key column `keyColumn`; nullptr otherwise (missing, truncated, corrupt, of another table or
  // byte order).
  static std::unique_ptr<MappedKeyIndex> open(const std::filesystem::path& indexFile,
                                              const TableStamp& stamp, std::string_view keyColumn);
  ~MappedKeyIndex();
  MappedKeyIndex(const MappedKeyIndex&) = delete;
  MappedKeyIndex& operator=(const MappedKeyIndex&) = delete;

  // The row of `key` (in NFC), as the key search compares it.
  [[nodiscard]] std::optional<long long> find(std::string_view key) const;
  // The row whose key is these bytes exactly.
  [[nodiscard]] std::optional<long long> findStored(std::string_view key) const;
  [[nodiscard]] std::size_t size() const { return keys_.size(); }
  // True when the rows are the keys' numbers in their order from 1, as in a table kept in key
  // order: then keyOf gives each row's key.
  [[nodiscard]] bool numbersRows() const { return rowids_.empty(); }
  bool keyOf(long long row, std::string& key) const;
  [[nodiscard]] const TableStamp& stamp() const { return stamp_; }

 private:
  MappedKeyIndex(std::span<const unsigned char> arcs, std::span<const char32_t> alphabet,
                 const WordAutomaton::Shape& shape)
      : keys_(arcs, alphabet, shape) {}
  [[nodiscard]] long long rowOf(std::uint32_t number) const;

  const unsigned char* map_ = nullptr;
  std::size_t mapBytes_ = 0;
  WordAutomaton keys_;
  std::span<const std::int64_t> rowids_;  // by key number; empty: the numbers from 1
  // Keys stored outside NFC whose NFC form is not stored: those forms, sorted, and their rows.
  std::span<const std::uint32_t> otherStarts_;
  std::span<const char> otherPool_;
  std::span<const std::int64_t> otherRows_;
  TableStamp stamp_;
};

}  // namespace lexivet::host
