// The keys of a table kept in key order, read into memory from its rows when its index file
// cannot be used: each row's key by its number in that order, and the number of a key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivet::host {

class KeysInOrder {
 public:
  void clear();
  // The table's next key, which sorts after the one before (the table's order is their bytes');
  // it is numbered size() from then on. False (nothing added) once the keys outgrow 4 GB.
  bool add(std::string_view key);
  // Once every key is added: a key stored outside NFC is found by its NFC form as well, unless
  // that form is stored too.
  void seal();

  [[nodiscard]] std::size_t size() const { return ends_.size(); }
  // The number (from 1) of the row whose key is `key` in NFC, as the key search compares it.
  [[nodiscard]] std::optional<long long> find(std::string_view key) const;
  // The number of the row whose key is these bytes exactly.
  [[nodiscard]] std::optional<long long> findStored(std::string_view key) const;
  bool keyOf(long long row, std::string& key) const;

 private:
  [[nodiscard]] std::string_view at(std::size_t i) const;

  std::string bytes_;
  std::vector<std::uint32_t> ends_;                          // of each key in bytes_
  std::vector<std::pair<std::string, long long>> nfcForms_;  // sorted by the form
};

}  // namespace lexivet::host
