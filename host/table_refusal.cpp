/*
 * Turns the error SQLite keeps on a connection into a refusal with a kind and fields. It must run
 * before another call on that connection replaces the code and message it reads. A lost file is
 * looked for first, then a broken constraint, then the broader causes.
 */
#include "host/table_refusal.h"

#include <filesystem>
#include <string_view>

#include "host/table_file.h"

namespace lexivet::host {

namespace {

// "UNIQUE constraint failed: records.A, records.B" names the fields after the colon.
std::vector<std::string> fieldsNamedIn(std::string_view message) {
  std::vector<std::string> fields;
  const std::size_t colon = message.find(": ");
  if (colon == std::string_view::npos) return fields;
  const std::string prefix = std::string(kRecordsTable) + ".";
  std::string_view rest = message.substr(colon + 2);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(", ");
    std::string_view name = rest.substr(0, comma);
    if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    if (!name.empty()) fields.emplace_back(name);
    // Must come before remove_prefix: npos + 2 would wrap round to 1 and the loop would go on
    // inside the last name.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 2);
  }
  return fields;
}

}  // namespace

TableRefusal refusalOf(sqlite3* db, std::string table) {
  TableRefusal refusal;
  refusal.table = std::move(table);
  const int code = sqlite3_extended_errcode(db);
  // A file deleted under the open table reads as read only to SQLite; it is missing.
  const char* file = sqlite3_db_filename(db, "main");
  std::error_code ec;
  // An empty name means a database without a file, and an error from exists proves nothing, so
  // neither counts as gone.
  if (code == SQLITE_READONLY_DBMOVED ||
      (file != nullptr && *file != '\0' && !std::filesystem::exists(file, ec) && !ec)) {
    refusal.kind = TableRefusal::Kind::Gone;
    return refusal;
  }
  switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
      refusal.kind = TableRefusal::Kind::Duplicate;
      refusal.fields = fieldsNamedIn(sqlite3_errmsg(db));
      return refusal;
    case SQLITE_CONSTRAINT_NOTNULL:
      refusal.kind = TableRefusal::Kind::Missing;
      refusal.fields = fieldsNamedIn(sqlite3_errmsg(db));
      return refusal;
    default:
      break;
  }
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 517 &
  // 0xFF = 5, SQLITE_BUSY.
  switch (code & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
      refusal.kind = TableRefusal::Kind::ReadOnly;
      break;
    case SQLITE_FULL:
      refusal.kind = TableRefusal::Kind::DiskFull;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      refusal.kind = TableRefusal::Kind::Busy;
      break;
    default:
      break;
  }
  return refusal;
}

}  // namespace lexivet::host
