// A whole table as it is copied between a workspace's files and the team server: its fields,
// its key and its rows.
#pragma once

#include <string>
#include <vector>

#include "host/table_store.h"

namespace lexivet::host {

struct TableCopy {
  std::string name;  // the team table's name, and the file's without ".db"
  std::vector<std::string> columns;
  std::string key;              // the key field; empty for none
  std::vector<RowValues> rows;  // each by column, in table order
};

// Whether two tables hold the same fields and the same rows, in any order; a null and an
// empty value are the same, as a form shows both blank.
[[nodiscard]] bool sameContents(const TableCopy& a, const TableCopy& b);

}  // namespace lexivet::host
