/*
 * Compares two tables by bringing both to one form, with columns in name order, blanks as empty
 * texts and rows sorted, so that neither column order nor row order counts.
 */
#include "host/table_copy.h"

#include <algorithm>

namespace lexivet::host {

namespace {

// The rows by the sorted columns, blanks as "", sorted: equal for equal contents.
std::vector<std::vector<std::string>> normalRows(const TableCopy& table,
                                                 const std::vector<std::string>& columns) {
  std::vector<std::size_t> order;
  for (const std::string& column : columns) {
    // Columns {name, id} sorted as {id, name} give the order 1, 0. Each name is found, as
    // sameContents has matched the names first.
    order.push_back(static_cast<std::size_t>(
        std::find(table.columns.begin(), table.columns.end(), column) - table.columns.begin()));
  }
  std::vector<std::vector<std::string>> rows;
  rows.reserve(table.rows.size());
  for (const RowValues& row : table.rows) {
    auto& out = rows.emplace_back();
    // A row shorter than the column list counts as blank in the fields it lacks.
    for (const std::size_t i : order) out.push_back(i < row.size() ? row[i].value_or("") : "");
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

bool sameContents(const TableCopy& a, const TableCopy& b) {
  std::vector<std::string> columns = a.columns;
  std::vector<std::string> others = b.columns;
  std::sort(columns.begin(), columns.end());
  std::sort(others.begin(), others.end());
  if (columns != others || a.rows.size() != b.rows.size()) return false;
  // Repeated rows count: x, x, y differs from x, y, y.
  return normalRows(a, columns) == normalRows(b, columns);
}

}  // namespace lexivet::host
