/*
 * Answers what follows from a table's columns and key alone, the same way for every kind of store.
 */
#include "host/table_store.h"

#include "host/text.h"

namespace lexivet::host {

std::optional<std::string> TableStore::column(std::string_view name) const {
  const std::string wanted = lowerAscii(name);
  for (const std::string& c : columns()) {
    // Only the comparison ignores case; the declared spelling is returned, so "ID" can find "Id".
    if (lowerAscii(c) == wanted) return c;
  }
  return std::nullopt;
}

bool TableStore::rowIsItsKey() const {
  return columns().size() == 1 && columns().front() == keyColumn();
}

}  // namespace lexivet::host
