// Keys to rows in memory: the index a key search uses for a table without a usable key index
// file, whether the table is a file of this machine or a team table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivet::host {

// A key as a table stores it, in the form the key index compares: nullopt when it is in NFC
// already, as almost every key is; else its NFC form.
[[nodiscard]] std::optional<std::string> otherNfcForm(std::string_view key);

// Key to rowid in memory, for a table in rowid order without a usable index file, so an exact
// key search costs a hash probe instead of a statement. The keys sit in one arena and the slots
// hold offsets into it: a few megabytes for a dictionary's keys, against tens in a node-based
// map.
class KeyIndex {
 public:
  void clear();
  // Adds or replaces; false (nothing added) once the arena would outgrow its 32-bit offsets.
  bool add(std::string_view key, long long rowid);
  // Takes the key out when it names `rowid`, so an old row's removal spares a newer one's key.
  bool remove(std::string_view key, long long rowid);
  [[nodiscard]] std::optional<long long> find(std::string_view key) const;
  [[nodiscard]] std::size_t size() const { return count_; }

  // Loading a whole table: `stage` each (distinct) key, then `placeStaged` writes the slots in
  // order, front to back; one at a time, each key costs a cache miss at a random slot.
  // `reserve` first when the number of keys is known: growing the arena and the staging area
  // as they fill costs more than the hashing.
  void reserve(std::size_t keys, std::size_t keyBytes);
  bool stage(std::string_view key, long long rowid);
  // Keys are compared in NFC: the few that a table stores otherwise are set aside in NFC (see
  // otherNfcForm) and placed after the rest, so that a key stored both ways keeps the row of its
  // NFC form. False when one of them does not fit.
  using LaterKeys = std::vector<std::pair<std::string, long long>>;
  bool placeStaged(const LaterKeys& notNfc = {});

 private:
  struct Staged {
    std::size_t hash;
    std::uint32_t offset;
    long long rowid;
  };
  struct Slot {
    long long rowid = 0;
    std::uint32_t offset = kEmpty;  // of the key's length prefix in the arena
    std::uint32_t tag = 0;          // high hash bits, so most misses never touch the arena
  };
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  [[nodiscard]] std::string_view keyAt(std::uint32_t offset) const;
  [[nodiscard]] std::size_t slotOf(std::string_view key, std::size_t hash) const;
  void grow();
  // Appends the key to the arena; nullopt once its offsets would run out.
  std::optional<std::uint32_t> store(std::string_view key);

  std::string arena_;
  std::vector<Slot> slots_;  // a power of two long, at most 70% full
  std::vector<Staged> staged_;
  std::size_t count_ = 0;
};

}  // namespace lexivet::host
