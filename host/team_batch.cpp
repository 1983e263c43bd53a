// The batch tools' work on the tables of the team server (see table_batch.h).
#include <algorithm>
#include <utility>

#include "host/host_path.h"
#include "host/table_batch.h"
#include "host/team_server.h"
#include "host/team_table.h"
#include "host/team_tables.h"

namespace lexivet::host {

namespace {

using Kind = TableProblem::Kind;

std::string subjectOf(const std::string& table) {
  return ":TEAM:" + table;
}

// Why the store's last statement failed, as the batch tools tell it.
TableProblem failure(const TeamTable& store) {
  switch (store.lastRefusal().kind) {
    case TableRefusal::Kind::Busy:
      return {Kind::Locked, store.name() + " is locked by another program"};
    case TableRefusal::Kind::ReadOnly:
      return {Kind::ReadOnly, store.name() + " is read only"};
    default:
      return {Kind::Other, store.lastError()};
  }
}

// The table's store; nullptr with `problem` set when it cannot be opened.
std::shared_ptr<TeamTable> openStore(TeamTables& tables, const std::string& table,
                                     std::optional<TableProblem>& problem) {
  auto store = tables.table(table);
  // The store that would give the name is not there, so the message builds it with subjectOf. The
  // kind is told by comparing the reason's text with kNotATeamTable.
  if (!store) {
    problem = TableProblem{store.why() == kNotATeamTable ? Kind::NotOurTable : Kind::Other,
                           subjectOf(table) + ": " + store.why()};
    return nullptr;
  }
  return *store;
}

// `field`'s name as the store declares it; nullopt with the problem when the table lacks the
// field, or (`mustBeKey`) the field is not its key alone.
std::optional<std::string> declaredField(const TeamTable& store, std::string_view field,
                                         bool mustBeKey, std::optional<TableProblem>& problem) {
  const auto column = store.column(field);
  if (!column) {
    problem = TableProblem{Kind::NoSuchField, store.name() + " has no field " + std::string(field)};
    return std::nullopt;
  }
  // Compared with the declared name, as `field` may differ from it in letter case. keyColumn() is
  // empty for a key of several fields, so with the key A, B the field "a" is found as A, refused
  // as NotTheKey, and keyFields lists A and B.
  if (mustBeKey && store.keyColumn() != *column) {
    problem =
        TableProblem{Kind::NotTheKey, store.name() + ": " + *column + " is not the table's key",
                     store.keyColumns()};
    return std::nullopt;
  }
  return column;
}

// The table's store, with its key field `field`'s declared name.
std::shared_ptr<TeamTable> storeKeyedBy(TeamTables& tables, const std::string& table,
                                        std::string_view field, std::string& declared,
                                        std::optional<TableProblem>& problem) {
  // Both steps set `problem` when they fail, so a null store means it holds a value and callers
  // may dereference it unchecked.
  auto store = openStore(tables, table, problem);
  if (!store) return nullptr;
  const auto column = declaredField(*store, field, true, problem);
  if (!column) return nullptr;
  declared = *column;
  return store;
}

}  // namespace

Result<void, TableProblem> TeamTables::changeRows(TextView hostPath, std::string_view field,
                                                  RowChange what, const std::vector<Text>& values,
                                                  std::vector<bool>& changed,
                                                  std::chrono::milliseconds /*lockWait*/) {
  // Sized before the first return, so that each early exit leaves one false per value.
  changed.assign(values.size(), false);
  if (!server_) return TableProblem{Kind::Other, absent().words};
  const std::string table = teamTableOf(hostPath).value_or("");
  // A missing table is decided here, before storeKeyedBy, which would report it as a problem.
  // Deleting three keys from it succeeds with `changed` holding three times false; inserting them
  // first creates a table with `field` as its one column and its key, then goes on as for a table
  // that was there.
  if (!opened(table)) {
    const auto there = TeamTable::exists(*server_, table);
    if (!there) return TableProblem{Kind::Other, there.why()};
    // Nothing to delete from a table that is not there.
    if (!*there && what == RowChange::Delete) return {};
    if (!*there) {
      if (auto made = TeamTable::create(*server_, table, {std::string(field)}, field); !made) {
        return TableProblem{Kind::Other, made.why()};
      }
    }
  }
  std::string declared;
  std::optional<TableProblem> problem;
  const auto store = storeKeyedBy(*this, table, field, declared, problem);
  if (!store) return *problem;
  if (store->readOnly()) return TableProblem{Kind::ReadOnly, store->name() + " is read only"};
  std::vector<std::string> keys;
  keys.reserve(values.size());
  // The keys keep the order and the duplicates of `values`, so that positions in `keys`, `values`
  // and `changed` correspond.
  for (const Text& value : values) keys.push_back(toUtf8(value));
  if (!store->changeKeys(what == RowChange::Insert, keys, changed)) return failure(*store);
  return {};
}

// The values are gathered in `utf8` and converted once the scan has succeeded, so on failure
// `values` is left empty rather than partly filled.
Result<void, TableProblem> TeamTables::readField(TextView hostPath, std::string_view field,
                                                 bool sorted, std::vector<Text>& values,
                                                 std::chrono::milliseconds /*lockWait*/) {
  values.clear();
  std::string declared;
  std::optional<TableProblem> problem;
  const auto store =
      storeKeyedBy(*this, teamTableOf(hostPath).value_or(""), field, declared, problem);
  if (!store) return *problem;
  std::vector<std::string> utf8;
  if (!store->scan({declared}, [&](const std::vector<std::optional<std::string>>& row) {
        // The scan asks for one column, so front() is the key; rows where it is null are left out.
        if (row.front()) utf8.push_back(*row.front());
      })) {
    return failure(*store);
  }
  // UTF-8 in byte order is in code point order.
  if (sorted) std::sort(utf8.begin(), utf8.end());
  values.reserve(utf8.size());
  for (const std::string& value : utf8) values.push_back(text(value));
  return {};
}

Result<void, TableProblem> TeamTables::scanFields(
    TextView hostPath, const std::vector<std::string_view>& fields,
    const std::function<void(const std::vector<std::string_view>& utf8)>& row,
    std::chrono::milliseconds /*lockWait*/) {
  std::optional<TableProblem> problem;
  const auto store = openStore(*this, teamTableOf(hostPath).value_or(""), problem);
  if (!store) return *problem;
  std::vector<std::string> declared;
  // Each name is resolved before the scan starts, so an unknown field is refused before `row` has
  // been called. The fields need not be the key here.
  for (const std::string_view field : fields) {
    auto column = declaredField(*store, field, false, problem);
    if (!column) return *problem;
    declared.push_back(std::move(*column));
  }
  // One vector serves all rows, and its views point into the values of the current row, so `row`
  // must copy whatever it keeps beyond its call.
  std::vector<std::string_view> views(fields.size());
  if (!store->scan(declared, [&](const std::vector<std::optional<std::string>>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
          // A null arrives as an empty view, which compares equal to an empty string.
          views[i] = values[i] ? std::string_view(*values[i]) : std::string_view{};
        }
        row(views);
      })) {
    // `row` may already have been called for earlier rows by the time the scan fails, so a caller
    // must not take what it gathered as the whole table.
    return failure(*store);
  }
  return {};
}

}  // namespace lexivet::host
