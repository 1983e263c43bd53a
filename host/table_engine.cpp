#include "host/table_engine.h"

#include <algorithm>
#include <utility>

#include "host/byte_hash.h"
#include "host/first_creation.h"
#include "host/host_path.h"
#include "host/table_file.h"
#include "host/team_server.h"
#include "host/team_table.h"

namespace lexivet::host {

TableEngine::TableEngine(std::filesystem::path privateDirectory, FailureSink report)
    : privateDir_(std::move(privateDirectory)), report_(std::move(report)) {}

TableEngine::~TableEngine() = default;

std::filesystem::path TableEngine::fileOf(TextView hostPath) const {
  return tableFileOf(hostPath, privateDir_);
}

void TableEngine::setTeam(std::shared_ptr<TeamServer> team) {
  team_ = std::move(team);
  openTeam_.clear();
}

void TableEngine::beginAction() {
  ++action_;
  if (team_) team_->poll();
}

std::shared_ptr<TeamTable> TableEngine::openedTeamTable(const std::string& name) const {
  const auto it = openTeam_.find(name);
  return it == openTeam_.end() ? nullptr : it->second.lock();
}

std::shared_ptr<TeamTable> TableEngine::openTeamTable(const std::string& name, std::string& error) {
  if (auto shared = openedTeamTable(name)) return shared;
  if (!team_) {
    error = kNoTeamServer;
    return nullptr;
  }
  std::shared_ptr<TeamTable> table = TeamTable::open(team_, name, error);
  if (table) openTeam_[name] = table;
  return table;
}

std::shared_ptr<TeamTable> TableEngine::teamTable(const std::string& name, TextView hostPath,
                                                  std::string_view operation) {
  std::string error;
  std::shared_ptr<TeamTable> table = openTeamTable(name, error);
  if (!table) report({std::string(operation), toUtf8(hostPath), error});
  return table;
}

void TableEngine::report(Failure failure) const {
  if (report_) report_(failure);
}

std::shared_ptr<TableFile> TableEngine::tableFile(TextView hostPath, std::string_view operation) {
  if (teamTableOf(hostPath)) {
    report({std::string(operation), toUtf8(hostPath),
            team_ ? "a team table is no file" : std::string(kNoTeamServer)});
    return nullptr;
  }
  const std::filesystem::path file = fileOf(hostPath);
  if (auto it = open_.find(file); it != open_.end()) {
    if (auto shared = it->second.lock()) return shared;
  }
  std::string error;
  std::shared_ptr<TableFile> table = TableFile::open(file, error);
  if (!table) {
    report({std::string(operation), toUtf8(hostPath), error});
    return nullptr;
  }
  table->setNotices([this](const std::string& text) { notice(text); });
  open_[file] = table;
  return table;
}

void TableEngine::notice(const std::string& text) {
  if (notices_ && noticed_.insert(text).second) notices_(text);
}

IndexUse TableEngine::keyIndexUse(TextView hostPath) {
  if (teamTableOf(hostPath)) return IndexUse::Missing;
  std::shared_ptr<TableFile> table = openedTableFile(fileOf(hostPath));
  if (!table) {
    std::string error;
    table = TableFile::open(fileOf(hostPath), error);
  }
  return table ? table->keyIndexUse(action_) : IndexUse::Missing;
}

std::shared_ptr<TableStore> TableEngine::tableStore(TextView hostPath, std::string_view operation) {
  if (const auto team = teamTableOf(hostPath)) return teamTable(*team, hostPath, operation);
  return tableFile(hostPath, operation);
}

std::shared_ptr<TableFile> TableEngine::openedTableFile(const std::filesystem::path& file) const {
  const auto it = open_.find(file);
  return it == open_.end() ? nullptr : it->second.lock();
}

bool TableEngine::isTable(TextView hostPath) {
  if (const auto team = teamTableOf(hostPath)) {
    if (openedTeamTable(*team)) return true;
    std::string error;
    return team_ && TeamTable::exists(*team_, *team, error).value_or(false);
  }
  const std::filesystem::path file = fileOf(hostPath);
  if (auto it = open_.find(file); it != open_.end() && !it->second.expired()) return true;
  std::string error;
  return TableFile::open(file, error) != nullptr;
}

bool TableEngine::holdsNoTable(TextView hostPath) const {
  if (const auto team = teamTableOf(hostPath)) {
    if (openedTeamTable(*team) || !team_) return false;
    std::string error;
    return !TeamTable::exists(*team_, *team, error).value_or(true);
  }
  const std::filesystem::path file = fileOf(hostPath);
  if (openedTableFile(file)) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  if (std::filesystem::file_size(file, ec) == 0 && !ec) return true;
  sqlite::Connection db;
  if (db.open(file, false)) return false;
  return host::holdsNoTable(db.get()).value_or(false);
}

namespace {

// Makes (or rewrites) a table file in one transaction; an error text on failure.
std::optional<std::string> buildTable(sqlite::Connection& db,
                                      const std::vector<std::string>& columns, std::string_view key,
                                      const std::vector<std::vector<Text>>& rows, RowOrder order) {
  sqlite::Transaction transaction(db);
  if (!transaction.began()) return db.lastError();
  if (!db.exec("DROP TABLE IF EXISTS " + sqlite::quoteIdentifier(kRecordsTable)) ||
      !db.exec(createTableStatement(columns, key, order))) {
    return db.lastError();
  }
  // Rows in key order go in in that order, which fills the pages of the key's tree.
  std::vector<std::size_t> inOrder(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) inOrder[i] = i;
  const auto keyAt =
      static_cast<std::size_t>(std::find(columns.begin(), columns.end(), key) - columns.begin());
  if (order == RowOrder::Key && keyAt < columns.size()) {
    std::stable_sort(inOrder.begin(), inOrder.end(), [&](std::size_t a, std::size_t b) {
      const TextView none;
      return (keyAt < rows[a].size() ? TextView(rows[a][keyAt]) : none) <
             (keyAt < rows[b].size() ? TextView(rows[b][keyAt]) : none);
    });
  }
  // The build id: what an index made of this table recalls of it, beside its header, so that
  // another table alike in shape and size does not pass for it (see table_stamp.h).
  std::uint64_t rowsHash = hashBytes(key.data(), key.size());
  for (const std::string& column : columns) {
    rowsHash = hashBytes(column.data(), column.size()) ^ (rowsHash * 0x9e3779b97f4a7c15ULL);
  }
  if (!rows.empty()) {
    std::string insert = "INSERT INTO " + sqlite::quoteIdentifier(kRecordsTable) + " VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) insert += i ? ", ?" : "?";
    sqlite::Statement st(db.get(), insert + ")");
    if (!st.ok()) return db.lastError();
    for (const std::size_t r : inOrder) {
      const auto& row = rows[r];
      st.reset();
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i < row.size()) {
          const std::string value = toUtf8(row[i]);
          rowsHash = hashBytes(value.data(), value.size()) ^ (rowsHash * 0x9e3779b97f4a7c15ULL);
          st.bind(static_cast<int>(i + 1), value);
        } else {
          rowsHash *= 0x9e3779b97f4a7c15ULL;
          st.bindNull(static_cast<int>(i + 1));
        }
      }
      if (st.step() != SQLITE_DONE) return db.lastError();
    }
  }
  const auto buildId = static_cast<std::int32_t>(static_cast<std::uint32_t>(rowsHash >> 32));
  if (!db.exec("PRAGMA user_version = " + std::to_string(buildId))) return db.lastError();
  if (!transaction.commit()) return db.lastError();
  return std::nullopt;
}

std::optional<std::string> ensureParent(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return ec.message();
  return std::nullopt;
}

}  // namespace

bool TableEngine::writeTable(TextView hostPath, const std::vector<std::string>& columns,
                             const std::vector<std::vector<Text>>& rows, std::string_view keyField,
                             std::string_view operation, RowOrder order) {
  const std::string op(operation);
  const std::string subject = toUtf8(hostPath);
  if (const auto team = teamTableOf(hostPath)) {
    if (!team_) {
      report({op, subject, std::string(kNoTeamServer)});
      return false;
    }
    std::vector<std::vector<std::string>> utf8;
    utf8.reserve(rows.size());
    for (const auto& row : rows) {
      auto& values = utf8.emplace_back();
      for (const Text& value : row) values.push_back(toUtf8(value));
    }
    std::string error;
    if (!TeamTable::write(*team_, *team, columns, utf8, keyField, error)) {
      report({op, subject, error});
      return false;
    }
    if (auto shared = openedTeamTable(*team); shared && !shared->loadSchema(error)) {
      report({op, subject, error});
    }
    return true;
  }
  const std::filesystem::path file = fileOf(hostPath);
  if (auto error = ensureParent(file)) {
    report({op, subject, *error});
    return false;
  }
  std::shared_ptr<TableFile> shared;
  if (auto it = open_.find(file); it != open_.end()) shared = it->second.lock();
  sqlite::Connection own;
  sqlite::Connection* db = nullptr;
  if (shared) {
    db = &shared->connection();
  } else {
    if (auto error = own.open(file, true)) {
      report({op, subject, *error});
      return false;
    }
    db = &own;
  }
  // A written table is made whole in one go and can be made again (an inventory, a built
  // dictionary): no need to wait for the disk, only for the journal's protection.
  db->exec("PRAGMA synchronous = OFF");
  auto failed = buildTable(*db, columns, keyField, rows, order);
  // Written over an earlier table, the file keeps that one's pages as free ones; and rows put
  // into a tree of keys one by one leave its pages an eighth empty. Either is made anew at the
  // size of its rows.
  if (!failed && !shared) {
    sqlite::Statement free(db->get(), "PRAGMA freelist_count");
    const bool freePages = free.ok() && free.step() == SQLITE_ROW && free.columnInt(0) > 0;
    free = {};
    if ((freePages || order == RowOrder::Key) && !db->exec("VACUUM")) failed = db->lastError();
  }
  db->exec("PRAGMA synchronous = FULL");
  if (failed) {
    report({op, subject, *failed});
    return false;
  }
  if (shared) {
    std::string error;
    if (!shared->loadSchema(error)) report({op, subject, error});
  }
  return true;
}

bool TableEngine::writeKeyIndex(TextView hostPath, std::string_view operation) {
  // A team table's key index lives in each program's memory only.
  if (teamTableOf(hostPath) && team_) return true;
  const std::shared_ptr<TableFile> table = tableFile(hostPath, operation);
  if (!table) return false;
  if (auto error = table->writeKeyIndex()) {
    report({std::string(operation), toUtf8(hostPath), *error});
    return false;
  }
  return true;
}

Cursor::~Cursor() {
  close();
}

Cursor::Cursor(Cursor&& other) noexcept {
  *this = std::move(other);
}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
  if (this != &other) {
    close();
    table_ = std::move(other.table_);
    hostPath_ = std::move(other.hostPath_);
    editMode_ = std::exchange(other.editMode_, false);
    rowid_ = std::exchange(other.rowid_, std::nullopt);
    pendingInsert_ = std::exchange(other.pendingInsert_, false);
    row_ = std::move(other.row_);
    changed_ = std::move(other.changed_);
    engine_ = std::exchange(other.engine_, nullptr);
    wording_ = std::move(other.wording_);
    lockedRow_ = std::exchange(other.lockedRow_, std::nullopt);
  }
  return *this;
}

void Cursor::report(std::string operation, std::string cause, TableRefusal::Kind kind) const {
  if (engine_ == nullptr) return;
  std::string plain;
  if (wording_) plain = wording_(TableRefusal{kind, {}, hostPath_, {}});
  engine_->report({std::move(operation), hostPath_, std::move(cause), std::move(plain)});
}

void Cursor::reportRefusal(std::string operation) const {
  if (engine_ == nullptr || !table_) return;
  std::string plain;
  if (wording_) {
    TableRefusal refusal = table_->lastRefusal();
    refusal.table = hostPath_;
    plain = wording_(refusal);
  }
  engine_->report({std::move(operation), hostPath_, table_->lastError(), std::move(plain)});
}

std::uint64_t Cursor::rowChanges() const {
  return table_ ? table_->rowChanges(engine_ != nullptr ? engine_->action() : 0) : 0;
}

bool Cursor::open(TableEngine& engine, TextView hostPath) {
  close();
  engine_ = &engine;
  hostPath_ = toUtf8(hostPath);
  table_ = engine.tableStore(hostPath, "open");
  if (!table_) return false;
  standOn(table_->firstRow());
  return true;
}

LockResult Cursor::lockRecord() {
  if (!table_) return {LockResult::Kind::Unavailable, "the cursor is not open"};
  const auto row = recordId();
  if (!row) return {};
  // A lock held already is asked for again: its store knows whether it still stands.
  if (lockedRow_ != row) unlockRecord();
  LockResult result = table_->lockRecord(*row);
  if (result.kind == LockResult::Kind::Locked) lockedRow_ = row;
  return result;
}

void Cursor::unlockRecord() {
  if (table_ && lockedRow_) table_->unlockRecord(*lockedRow_);
  lockedRow_.reset();
}

void Cursor::close() {
  unlockRecord();
  table_.reset();
  editMode_ = false;
  rowid_.reset();
  pendingInsert_ = false;
  row_.clear();
  changed_.clear();
}

std::string Cursor::tableName() const {
  return hostPath_;
}

std::vector<std::string> Cursor::fieldNames() const {
  return table_ ? table_->columns() : std::vector<std::string>{};
}

std::vector<std::string> Cursor::keyFields() const {
  return table_ ? table_->keyColumns() : std::vector<std::string>{};
}

bool Cursor::hasField(std::string_view name) const {
  return table_ && table_->column(name).has_value();
}

bool TableEngine::createTable(TextView hostPath, const std::vector<std::string>& columns,
                              std::string_view keyField, IfThere ifThere) {
  const std::string subject = toUtf8(hostPath);
  auto failed = [&](std::string cause) {
    report({"create", subject, std::move(cause)});
    return false;
  };
  const auto alreadyThere = [&] {
    return ifThere == IfThere::Keep || failed("the table already exists");
  };
  if (const auto team = teamTableOf(hostPath)) {
    if (!team_) return failed(std::string(kNoTeamServer));
    if (openedTeamTable(*team)) return alreadyThere();
    std::string error;
    const auto made = TeamTable::create(*team_, *team, columns, keyField, error);
    if (!made) return failed(error);
    return *made || alreadyThere();
  }
  const std::filesystem::path file = fileOf(hostPath);
  // A cursor of this program on it: the table is there.
  if (openedTableFile(file)) return alreadyThere();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    NewTableFile fresh(file);
    if (auto error = fresh.open()) return failed(*error);
    sqlite::Connection& db = fresh.connection();
    if (!db.exec(createTableStatement(columns, keyField))) return failed(db.lastError());
    NewTableFile::Placed placed = NewTableFile::Placed::NameTaken;
    if (auto error = fresh.place(placed)) return failed(*error);
    if (placed == NewTableFile::Placed::Yes) return true;
    // Made by another program meanwhile: from here on as a file that is there.
  }
  sqlite::Connection db;
  if (auto error = db.open(file, false)) return failed(*error);
  std::optional<bool> made;
  {
    // The lock is taken first, so a table made by another program meanwhile is seen here.
    sqlite::Transaction transaction(db);
    if (transaction.began()) {
      made = makeTableIfNone(db, columns, keyField);
      if (made && *made && !transaction.commit()) made.reset();
    }
    if (!made) return failed(db.lastError());
  }
  return *made || alreadyThere();
}

bool Cursor::createLike(TextView hostPath, std::string_view keyField, IfThere ifThere) const {
  if (!table_) {
    report("create", "the cursor to copy the fields from is not open");
    return false;
  }
  if (engine_ == nullptr) return false;
  const auto key = table_->column(keyField);
  if (!key) {
    engine_->report(
        {"create", toUtf8(hostPath), "no field " + std::string(keyField) + " in " + hostPath_});
    return false;
  }
  return engine_->createTable(hostPath, table_->columns(), *key, ifThere);
}

bool Cursor::edit() {
  if (!table_) {
    report("edit", "the cursor is not open");
    return false;
  }
  if (table_->readOnly()) {
    report("edit", "the table is read only", TableRefusal::Kind::ReadOnly);
    return false;
  }
  editMode_ = true;
  return true;
}

bool Cursor::insertrecord() {
  if (!table_) {
    report("insertrecord", "the cursor is not open");
    return false;
  }
  if (!editMode_) {
    report("insertrecord", "the cursor is not in edit mode");
    return false;
  }
  pendingInsert_ = true;
  rowid_.reset();
  row_.assign(table_->columns().size(), std::nullopt);
  changed_.assign(row_.size(), false);
  return true;
}

std::optional<Text> Cursor::field(std::string_view name) const {
  if (!table_) return std::nullopt;
  const auto& columns = table_->columns();
  const auto column = table_->column(name);
  if (!column || row_.empty()) return std::nullopt;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == *column) return row_[i] ? text(*row_[i]) : Text{};
  }
  return std::nullopt;
}

bool Cursor::setField(std::string_view name, TextView value) {
  if (!table_) {
    report("set field " + std::string(name), "the cursor is not open");
    return false;
  }
  if (!editMode_) {
    report("set field " + std::string(name), "the cursor is not in edit mode");
    return false;
  }
  const auto column = table_->column(name);
  if (!column) {
    report("set field " + std::string(name), "no such field");
    return false;
  }
  if (row_.empty()) {
    report("set field " + std::string(name), "the cursor stands on no row");
    return false;
  }
  const auto& columns = table_->columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == *column) {
      row_[i] = toUtf8(value);
      changed_[i] = true;
    }
  }
  return true;
}

bool Cursor::postrecord() {
  if (!table_) {
    report("postrecord", "the cursor is not open");
    return false;
  }
  if (!editMode_) {
    report("postrecord", "the cursor is not in edit mode");
    return false;
  }
  std::vector<std::size_t> set;
  for (std::size_t i = 0; i < changed_.size(); ++i) {
    if (changed_[i]) set.push_back(i);
  }
  if (!pendingInsert_ && set.empty()) return true;
  const std::optional<long long> rowid =
      pendingInsert_ ? table_->insertRow(set, row_)
                     : (table_->updateRow(*rowid_, set, row_) ? rowid_ : std::nullopt);
  if (!rowid) {
    reportRefusal("postrecord");
    // The refused row is dropped, so the next insertion starts clean.
    pendingInsert_ = false;
    row_.clear();
    changed_.clear();
    rowid_.reset();
    return false;
  }
  pendingInsert_ = false;
  return standOn(rowid);
}

bool Cursor::deleterecord() {
  if (!table_) {
    report("deleterecord", "the cursor is not open");
    return false;
  }
  if (!editMode_) {
    report("deleterecord", "the cursor is not in edit mode");
    return false;
  }
  if (!recordId()) {
    report("deleterecord", "the cursor stands on no posted row");
    return false;
  }
  const long long gone = *rowid_;
  const auto after = table_->rowAfter(gone);
  const auto before = table_->rowBefore(gone);
  if (!table_->deleteRow(gone)) {
    reportRefusal("deleterecord");
    return false;
  }
  standOn(after ? after : before);
  return true;
}

bool Cursor::standOn(std::optional<long long> rowid) {
  pendingInsert_ = false;
  fromHome_ = false;
  changed_.clear();
  if (!rowid || !table_) {
    rowid_.reset();
    row_.clear();
    return false;
  }
  auto values = table_->row(*rowid);
  if (!values) {
    rowid_.reset();
    row_.clear();
    return false;
  }
  rowid_ = rowid;
  row_ = std::move(*values);
  changed_.assign(row_.size(), false);
  return true;
}

bool Cursor::qlocate(TextView key) {
  if (!table_) return false;
  if (table_->keyColumn().empty()) {
    report("qlocate", "the table has no key");
    return false;
  }
  toUtf8(key, searched_);
  const auto rowid = table_->rowByKey(searched_, engine_ != nullptr ? engine_->action() : 0);
  if (!rowid) return false;
  // The key searched for is then the row, as it compares.
  if (table_->rowIsItsKey() && surelyNfc(key)) return standOnKey(*rowid, searched_);
  return standOn(rowid);
}

bool Cursor::standOnKey(long long rowid, std::string_view key) {
  pendingInsert_ = false;
  fromHome_ = false;
  rowid_ = rowid;
  row_.resize(1);
  // Assigned into the string already there, which then allocates only to grow.
  if (row_.front()) {
    row_.front()->assign(key);
  } else {
    row_.front().emplace(key);
  }
  if (changed_.size() != 1 || changed_.front()) changed_.assign(1, false);
  return true;
}

bool Cursor::home() {
  if (!table_) {
    report("home", "the cursor is not open");
    return false;
  }
  const bool found = standOn(table_->firstRow());
  fromHome_ = found;
  return found;
}

bool Cursor::next() {
  if (!table_ || !rowid_) return false;
  const auto after = table_->rowAfter(*rowid_);
  return after && standOn(after);
}

bool Cursor::prior() {
  if (!table_ || !rowid_) return false;
  const auto before = table_->rowBefore(*rowid_);
  return before && standOn(before);
}

bool Cursor::last() {
  if (!table_) return false;
  const auto row = table_->lastRow();
  return row && standOn(row);
}

bool Cursor::moveToRecord(long long id) {
  return table_ && standOn(id);
}

bool Cursor::moveToRecordNumber(std::size_t number) {
  if (!table_) return false;
  const auto row = table_->rowAt(number);
  return row && standOn(row);
}

std::size_t Cursor::recordCount() const {
  return table_ ? table_->rowCount() : 0;
}

std::size_t Cursor::recordNumber() const {
  return table_ && rowid_ ? table_->rowsUpTo(*rowid_) : 0;
}

bool Cursor::fieldMatches(std::string_view fieldName, TextView value) const {
  const auto current = field(fieldName);
  if (!current) return false;
  return engine_ != nullptr && engine_->locateIgnoresCase() ? equalsIgnoringCase(*current, value)
                                                            : *current == value;
}

bool Cursor::locateWhere(std::string_view fieldName, const std::function<bool(TextView)>& holds,
                         long long after, std::optional<long long> upTo) {
  if (!table_) {
    report("locate", "the cursor is not open");
    return false;
  }
  const auto column = table_->column(fieldName);
  if (!column) {
    report("locate", "no field " + std::string(fieldName));
    return false;
  }
  while (auto next = table_->nextRow(*column, after)) {
    if (upTo && next->first > *upTo) return false;
    if (holds(next->second ? text(*next->second) : Text{})) return standOn(next->first);
    after = next->first;
  }
  return false;
}

bool Cursor::locatenext(std::string_view fieldName, TextView value) {
  if (!table_) {
    report("locatenext", "the cursor is not open");
    return false;
  }
  const auto column = table_->column(fieldName);
  if (!column) {
    report("locatenext", "no field " + std::string(fieldName));
    return false;
  }
  if (fromHome_) {
    fromHome_ = false;
    if (fieldMatches(fieldName, value)) return true;
  }
  long long after = rowid_.value_or(0);
  if (engine_ != nullptr && engine_->locateIgnoresCase()) {
    while (auto next = table_->nextRow(*column, after)) {
      if (next->second && equalsIgnoringCase(text(*next->second), value)) {
        return standOn(next->first);
      }
      after = next->first;
    }
    return false;
  }
  const auto next = table_->nextMatch(*column, after, toUtf8(value));
  if (!next) return false;
  return standOn(next);
}

}  // namespace lexivet::host
