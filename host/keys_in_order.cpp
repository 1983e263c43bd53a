/*
 * Holds the keys of a table kept in key order, back to back in one string, and finds a key's row
 * by binary search. A row is the key's position counted from 1, so no row numbers are stored for
 * the keys themselves. Keys must be added in ascending byte order, and seal must follow the last
 * add before find can rely on the NFC forms.
 */
#include "host/keys_in_order.h"

#include <algorithm>
#include <limits>

#include "host/text.h"

namespace lexivet::host {

void KeysInOrder::clear() {
  bytes_ = {};
  ends_ = {};
  nfcForms_ = {};
}

bool KeysInOrder::add(std::string_view key) {
  if (key.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size()) return false;
  bytes_.append(key);
  // Only ends are kept: "ab" and "c" give 2 and 3, and a key starts where the one before it ends.
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  if (!surelyNfc(key)) {
    std::string normal = nfcUtf8(key);
    if (normal != key) nfcForms_.emplace_back(std::move(normal), static_cast<long long>(size()));
  }
  return true;
}

void KeysInOrder::seal() {
  // The first in the table's order of the keys that share an NFC form keeps it.
  std::erase_if(nfcForms_, [&](const auto& form) { return findStored(form.first).has_value(); });
  // Being stable, the sort keeps forms of equal spelling in row order, so of rows 3 and 8 unique
  // leaves row 3.
  std::stable_sort(nfcForms_.begin(), nfcForms_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  nfcForms_.erase(std::unique(nfcForms_.begin(), nfcForms_.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  nfcForms_.end());
}

// The view points into the shared string, so a later add or clear can invalidate it.
std::string_view KeysInOrder::at(std::size_t i) const {
  const std::uint32_t from = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(bytes_).substr(from, ends_[i] - from);
}

std::optional<long long> KeysInOrder::findStored(std::string_view key) const {
  std::size_t low = 0;
  std::size_t high = size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (at(middle) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // For the last of three keys, `low` goes from 0 to 2 and stops there, which gives row 3.
  if (low < size() && at(low) == key) return static_cast<long long>(low) + 1;
  return std::nullopt;
}

std::optional<long long> KeysInOrder::find(std::string_view key) const {
  if (auto row = findStored(key)) return row;
  const auto form = std::lower_bound(nfcForms_.begin(), nfcForms_.end(), key,
                                     [](const auto& f, std::string_view k) { return f.first < k; });
  if (form != nfcForms_.end() && form->first == key) return form->second;
  return std::nullopt;
}

bool KeysInOrder::keyOf(long long row, std::string& key) const {
  // Rejects rows outside the table before the subtraction and the cast, and leaves `key`
  // untouched.
  if (row < 1 || row > static_cast<long long>(size())) return false;
  key.assign(at(static_cast<std::size_t>(row - 1)));
  return true;
}

}  // namespace lexivet::host
