// The batch tools' work on the files of this machine (see table_batch.h).
#include <algorithm>
#include <filesystem>

#include "host/file_tables.h"
#include "host/first_creation.h"
#include "host/sqlite_handle.h"
#include "host/table_batch.h"
#include "host/table_file.h"

namespace lexivet::host {

namespace {

using Kind = TableProblem::Kind;

// Why the last statement on `db` failed, in the words a person at the desktop would use.
TableProblem failure(sqlite3* db, const std::filesystem::path& file) {
  switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Kind::Locked, file.string() + " is locked by another program"};
    case SQLITE_READONLY:
      return {Kind::ReadOnly, file.string() + " is read only"};
    case SQLITE_NOTADB:
      return {Kind::NotADatabase, file.string() + " is not a table"};
    default:
      return {Kind::Other, file.string() + ": " + sqlite3_errmsg(db)};
  }
}

// A connection to one table file for one call: the one the engine's cursors share when they
// have the file open (so they see the change at once), else one of its own.
class Session {
 public:
  Session(const FileTables& files, TextView hostPath)
      : file_(files.fileOf(hostPath)), shared_(files.opened(file_)) {}
  ~Session() {
    if (shared_) {
      sqlite3_busy_timeout(db(), kDefaultLockWait.count());
      // Rows written here are not in the cursors' key index yet.
      if (wrote_) shared_->keyIndexStale();
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] sqlite3* db() const { return shared_ ? shared_->connection().get() : own_.get(); }
  [[nodiscard]] sqlite::Connection& connection() { return shared_ ? shared_->connection() : own_; }
  void wrote() { wrote_ = true; }

  // Opens the file, which is there.
  std::optional<TableProblem> open(std::chrono::milliseconds lockWait) {
    if (!shared_) {
      if (auto opened = own_.open(file_, false); !opened) {
        return TableProblem{Kind::Other, file_.string() + ": " + opened.why()};
      }
    }
    sqlite3_busy_timeout(db(), static_cast<int>(lockWait.count()));
    return std::nullopt;
  }

  // The declared name of any field of the records table.
  std::optional<TableProblem> findField(std::string_view field, std::string& declared) {
    declared.clear();
    sqlite::Statement info(db(), "SELECT name FROM pragma_table_info(?1)");
    if (!info.ok()) return failure(db(), file_);
    info.bind(1, kRecordsTable);
    int rc = 0;
    while ((rc = info.step()) == SQLITE_ROW) {
      const std::string name = info.columnText(0).value_or("");
      if (lowerAscii(name) == lowerAscii(field)) declared = name;
    }
    if (rc != SQLITE_DONE) return failure(db(), file_);
    if (declared.empty()) {
      return TableProblem{Kind::NoSuchField,
                          file_.string() + " has no field " + std::string(field)};
    }
    return std::nullopt;
  }

  // What to make of a file that holds no table at all.
  enum class NoTable { Refuse, Create, TakeAsEmpty };

  // The declared name of `field` in the records table, which must be its key. A file that
  // holds no table at all gets the records table, with `field` its key (`NoTable::Create`), or
  // is taken as empty (`NoTable::TakeAsEmpty`: `declared` stays empty).
  std::optional<TableProblem> findKeyField(std::string_view field, NoTable noTable,
                                           std::string& declared) {
    declared.clear();
    sqlite::Statement info(db(), "SELECT name, pk FROM pragma_table_info(?1)");
    if (!info.ok()) return failure(db(), file_);
    info.bind(1, kRecordsTable);
    bool anyField = false;
    std::vector<std::pair<long long, std::string>> key;
    int rc = 0;
    while ((rc = info.step()) == SQLITE_ROW) {
      anyField = true;
      const std::string name = info.columnText(0).value_or("");
      // Field names match as cursors match them: ASCII letters in any case.
      if (lowerAscii(name) == lowerAscii(field)) declared = name;
      if (const long long place = info.columnInt(1); place > 0) key.emplace_back(place, name);
    }
    if (rc != SQLITE_DONE) return failure(db(), file_);
    if (!anyField && noTable == NoTable::Create) {
      const auto made = makeTableIfNone(connection(), {std::string(field)}, field);
      if (!made) return failure(db(), file_);
      if (*made) {
        declared = field;
        return std::nullopt;
      }
    } else if (!anyField && noTable == NoTable::TakeAsEmpty) {
      const auto none = host::holdsNoTable(db());
      if (!none) return failure(db(), file_);
      if (*none) return std::nullopt;
    }
    if (!anyField)
      return TableProblem{Kind::NotOurTable, file_.string() + " is not a table of this host"};
    if (declared.empty()) {
      return TableProblem{Kind::NoSuchField,
                          file_.string() + " has no field " + std::string(field)};
    }
    std::sort(key.begin(), key.end());
    if (key.size() != 1 || key.front().second != declared) {
      TableProblem problem{
          Kind::NotTheKey, file_.string() + ": " + declared + " is not the table's key", {}};
      for (auto& [place, name] : key) problem.keyFields.push_back(std::move(name));
      return problem;
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path file_;
  std::shared_ptr<TableFile> shared_;
  sqlite::Connection own_;
  bool wrote_ = false;
};

std::string insertStatement(const std::string& declared) {
  return "INSERT INTO " + sqlite::quoteIdentifier(kRecordsTable) + " (" +
         sqlite::quoteIdentifier(declared) + ") VALUES (?1) ON CONFLICT DO NOTHING";
}

// Runs `sql` once for each value, with the value as ?1; `done[i]`: whether value i changed a
// row. False on an error (see the connection's last error).
bool eachValue(sqlite3* db, const std::string& sql, const std::vector<Text>& values,
               std::vector<bool>& done) {
  sqlite::Statement st(db, sql);
  if (!st.ok()) return false;
  done.assign(values.size(), false);
  for (std::size_t i = 0; i < values.size(); ++i) {
    st.reset();
    st.bind(1, toUtf8(values[i]));
    if (st.step() != SQLITE_DONE) return false;
    done[i] = sqlite3_changes(db) > 0;
  }
  return true;
}

// Inserting into a missing table file: the file made whole, rows and all, under a temporary
// name and then given its own. Nullopt with `nameTaken` when another program made the file
// meanwhile: the rows then go into that file.
std::optional<TableProblem> insertIntoNewFile(const std::filesystem::path& file,
                                              std::string_view field,
                                              const std::vector<Text>& values,
                                              std::vector<bool>& changed, bool& nameTaken) {
  nameTaken = false;
  NewTableFile fresh(file);
  if (auto opened = fresh.open(); !opened) {
    return TableProblem{Kind::Other, file.string() + ": " + opened.why()};
  }
  sqlite::Connection& db = fresh.connection();
  std::vector<bool> done;
  {
    sqlite::Transaction transaction(db);
    const std::string declared(field);
    if (!transaction.began() || !db.exec(createTableStatement({declared}, declared)) ||
        !eachValue(db.get(), insertStatement(declared), values, done) || !transaction.commit()) {
      return failure(db.get(), file);
    }
  }
  const auto placed = fresh.place();
  if (!placed) return TableProblem{Kind::Other, file.string() + ": " + placed.why()};
  if (*placed == NewTableFile::Placed::NameTaken) {
    nameTaken = true;
    return std::nullopt;
  }
  changed = std::move(done);
  return std::nullopt;
}

// Changing the rows of a table file that is there (perhaps one that holds no table yet).
std::optional<TableProblem> changeFileInPlace(FileTables& files, TextView hostPath,
                                              std::string_view field, RowChange what,
                                              const std::vector<Text>& values,
                                              std::vector<bool>& changed,
                                              std::chrono::milliseconds lockWait) {
  Session session(files, hostPath);
  const std::filesystem::path& file = session.file();
  if (writeProtected(file)) return TableProblem{Kind::ReadOnly, file.string() + " is read only"};
  if (auto problem = session.open(lockWait)) return problem;
  if (sqlite3_db_readonly(session.db(), "main") == 1) {
    return TableProblem{Kind::ReadOnly, file.string() + " is read only"};
  }
  if (what == RowChange::Insert) sweepCreationLeftovers(file);
  // The lock is taken first, so a table made by another program meanwhile is seen here.
  sqlite::Transaction transaction(session.connection());
  if (!transaction.began()) return failure(session.db(), file);
  std::string declared;
  if (auto problem = session.findKeyField(
          field,
          what == RowChange::Insert ? Session::NoTable::Create : Session::NoTable::TakeAsEmpty,
          declared)) {
    return problem;
  }
  // A file that holds no table has nothing to delete.
  if (declared.empty()) return std::nullopt;
  const std::string sql = what == RowChange::Insert
                              ? insertStatement(declared)
                              : "DELETE FROM " + sqlite::quoteIdentifier(kRecordsTable) +
                                    " WHERE " + sqlite::quoteIdentifier(declared) + " = ?1";
  std::vector<bool> done;
  if (!eachValue(session.db(), sql, values, done)) return failure(session.db(), file);
  if (!transaction.commit()) return failure(session.db(), file);
  session.wrote();
  changed = std::move(done);
  return std::nullopt;
}

}  // namespace

Result<void, TableProblem> FileTables::changeRows(TextView hostPath, std::string_view field,
                                                  RowChange what, const std::vector<Text>& values,
                                                  std::vector<bool>& changed,
                                                  std::chrono::milliseconds lockWait) {
  changed.assign(values.size(), false);
  const std::filesystem::path file = fileOf(hostPath);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !opened(file)) {
    // Nothing to delete from a table that is not there.
    if (what == RowChange::Delete) return {};
    bool nameTaken = false;
    auto problem = insertIntoNewFile(file, field, values, changed, nameTaken);
    if (problem) return *problem;
    if (!nameTaken) return {};
  }
  if (auto problem = changeFileInPlace(*this, hostPath, field, what, values, changed, lockWait)) {
    return *problem;
  }
  return {};
}

Result<void, TableProblem> FileTables::readField(TextView hostPath, std::string_view field,
                                                 bool sorted, std::vector<Text>& values,
                                                 std::chrono::milliseconds lockWait) {
  values.clear();
  Session session(*this, hostPath);
  if (auto problem = session.open(lockWait)) return *problem;
  std::string declared;
  if (auto problem = session.findKeyField(field, Session::NoTable::Refuse, declared)) {
    return *problem;
  }
  const std::string column = sqlite::quoteIdentifier(declared);
  std::string sql = "SELECT " + column + " FROM " + sqlite::quoteIdentifier(kRecordsTable) +
                    " WHERE " + column + " IS NOT NULL";
  if (sorted) sql += " ORDER BY " + column;
  sqlite::Statement st(session.db(), sql);
  if (!st.ok()) return failure(session.db(), session.file());
  int rc = 0;
  while ((rc = st.step()) == SQLITE_ROW) values.push_back(text(st.columnText(0).value_or("")));
  if (rc != SQLITE_DONE) {
    values.clear();
    return failure(session.db(), session.file());
  }
  return {};
}

Result<void, TableProblem> FileTables::scanFields(
    TextView hostPath, const std::vector<std::string_view>& fields,
    const std::function<void(const std::vector<std::string_view>& utf8)>& row,
    std::chrono::milliseconds lockWait) {
  Session session(*this, hostPath);
  if (auto problem = session.open(lockWait)) return *problem;
  std::string columns;
  for (const std::string_view field : fields) {
    std::string declared;
    if (auto problem = session.findField(field, declared)) return *problem;
    columns += (columns.empty() ? "" : ", ") + sqlite::quoteIdentifier(declared);
  }
  // Without the order, a field an index holds could be read in the index's order.
  const auto order = tableOrderOf(session.db());
  if (!order) return TableProblem{Kind::Other, session.file().string() + ": " + order.why()};
  sqlite::Statement st(session.db(), "SELECT " + columns + " FROM " +
                                         sqlite::quoteIdentifier(kRecordsTable) + " ORDER BY " +
                                         *order);
  if (!st.ok()) return failure(session.db(), session.file());
  std::vector<std::string_view> values(fields.size());
  int rc = 0;
  while ((rc = st.step()) == SQLITE_ROW) {
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = st.columnView(static_cast<int>(i));
    row(values);
  }
  if (rc != SQLITE_DONE) return failure(session.db(), session.file());
  return {};
}

}  // namespace lexivet::host
