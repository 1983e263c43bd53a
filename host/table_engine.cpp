/*
 * Routes table calls by path to the workspace's files or the team server, and moves a cursor over
 * one table's rows. A cursor is opened, put in edit mode, changed with setField or insertrecord,
 * and written by postrecord; until then the changes live only in its own copy of the row. Failures
 * pass through TableEngine::report, which hands the sink the details and the caller the words. The
 * cursor compares the store's unanswered count before and after a call to tell a silent table from
 * a missing row.
 */
#include "host/table_engine.h"

#include <utility>

#include "host/host_path.h"
#include "host/table_place.h"
#include "host/team_server.h"

namespace lexivet::host {

// The callback given to the file tables holds this engine's address, so the engine must stay where
// it is while they live.
TableEngine::TableEngine(std::filesystem::path privateDirectory, FailureSink report)
    : report_(std::move(report)),
      files_(std::make_unique<FileTables>(std::move(privateDirectory),
                                          [this](const std::string& text) { notice(text); })),
      team_(std::make_unique<TeamTables>()) {}

TableEngine::~TableEngine() = default;

const std::filesystem::path& TableEngine::privateDirectory() const {
  return files_->privateDirectory();
}

std::filesystem::path TableEngine::fileOf(TextView hostPath) const {
  return files_->fileOf(hostPath);
}

// A team path goes to the team tables even when no server is joined, so it is never looked for
// among the files.
TablePlace& TableEngine::placeOf(TextView hostPath) {
  if (teamTableOf(hostPath)) return *team_;
  return *files_;
}

const TablePlace& TableEngine::placeOf(TextView hostPath) const {
  if (teamTableOf(hostPath)) return *team_;
  return *files_;
}

std::string TableEngine::describe(TextView hostPath) const {
  return placeOf(hostPath).describe(hostPath);
}

// Having no connection string is a success without a team. A refusal can leave two states: with no
// server object the team is marked away with the reason; with one that is not connected yet, the
// server is kept all the same.
Result<void> TableEngine::joinTeam(const std::string& conninfo, bool keepTrying) {
  if (conninfo.empty()) return {};
  auto server = TeamServer::connect(conninfo, keepTrying);
  if (!server) {
    team_->setAway(server.error());
    return server.error();
  }
  // The state and the error text are taken before the server is moved into team_, after which this
  // pointer can no longer be used.
  const bool connected = (*server)->connected();
  Refusal why = refused((*server)->lastError().text);
  team_->setServer(std::move(*server));
  if (!connected) return why;
  return {};
}

bool TableEngine::teamConnected() const {
  return team_->server() && team_->server()->connected();
}

void TableEngine::setTeam(std::shared_ptr<TeamServer> team) {
  team_->setServer(std::move(team));
}

bool TableEngine::teamNamed() const {
  return team_->named();
}

std::shared_ptr<TeamServer> TableEngine::teamServer() const {
  return team_->server();
}

// The number goes along with key lookups, rowChanges and keyIndexUse, so a store can tell calls of
// one action from those of the next.
void TableEngine::beginAction() {
  ++action_;
  files_->beginAction();
  team_->beginAction();
}

Refusal TableEngine::report(Failure failure) const {
  // Plain words win over the technical cause for the caller; the sink below gets the failure with
  // both.
  Refusal why{failure.plain.empty() ? failure.cause : failure.plain};
  if (report_) report_(failure);
  return why;
}

void TableEngine::notice(const std::string& text) {
  // insert says whether the text is new, so a repeated notice is not passed on again. While no
  // receiver is set nothing is recorded, and the text can still be told later.
  if (notices_ && noticed_.insert(text).second) notices_(text);
}

IndexUse TableEngine::keyIndexUse(TextView hostPath) {
  return placeOf(hostPath).keyIndexUse(hostPath, action_);
}

bool TableEngine::isTable(TextView hostPath) {
  return placeOf(hostPath).isTable(hostPath);
}

bool TableEngine::holdsNoTable(TextView hostPath) const {
  return placeOf(hostPath).holdsNoTable(hostPath);
}

bool TableEngine::mayOpenLater(TextView hostPath) const {
  return placeOf(hostPath).mayOpenLater();
}

Result<void> TableEngine::writeTable(TextView hostPath, const std::vector<std::string>& columns,
                                     const std::vector<std::vector<Text>>& rows,
                                     std::string_view keyField, std::string_view operation,
                                     RowOrder order) {
  auto written = placeOf(hostPath).write(hostPath, columns, rows, keyField, order);
  if (!written) return report({std::string(operation), toUtf8(hostPath), written.why()});
  return {};
}

Result<void> TableEngine::writeKeyIndex(TextView hostPath, std::string_view operation) {
  auto written = placeOf(hostPath).writeKeyIndex(hostPath);
  if (!written) return report({std::string(operation), toUtf8(hostPath), written.why()});
  return {};
}

Result<void> TableEngine::createTable(TextView hostPath, const std::vector<std::string>& columns,
                                      std::string_view keyField, IfThere ifThere) {
  const auto made = placeOf(hostPath).create(hostPath, columns, keyField);
  if (!made) return report({"create", toUtf8(hostPath), made.why()});
  // A false value means that the table was there already, which is a failure only when the caller
  // asked to refuse it.
  if (!*made && ifThere == IfThere::Refuse) {
    return report({"create", toUtf8(hostPath), "the table already exists"});
  }
  return {};
}

Cursor::~Cursor() {
  close();
}

Cursor::Cursor(Cursor&& other) noexcept {
  *this = std::move(other);
}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
  if (this != &other) {
    // This cursor's own lock and store are released before the other's are taken over. The
    // exchanges below leave the source without a row or a locked record, so its destructor does
    // not release the lock that has moved here.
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

// For failures the cursor finds itself, before the store is asked. A cursor that was never opened
// has no engine, so its words go back to the caller without reaching a sink; a closed one keeps
// its engine and still reports.
Refusal Cursor::report(std::string operation, std::string cause, TableRefusal::Kind kind) const {
  std::string plain;
  if (wording_) plain = wording_(TableRefusal{kind, {}, hostPath_, {}});
  Failure failure{std::move(operation), hostPath_, std::move(cause), std::move(plain)};
  if (engine_ == nullptr) return Refusal{failure.plain.empty() ? failure.cause : failure.plain};
  return engine_->report(std::move(failure));
}

// For failures of the store. It reads the store's last refusal and last error, so it must come
// right after the failed call, before the store is asked anything else.
Refusal Cursor::reportRefusal(std::string operation) const {
  if (!table_) return report(std::move(operation), "the cursor is not open");
  std::string plain;
  if (wording_) {
    TableRefusal refusal = table_->lastRefusal();
    // The refusal names the table by the path the cursor was opened with, which the wording turns
    // into the name people see.
    refusal.table = hostPath_;
    plain = wording_(refusal);
  }
  Failure failure{std::move(operation), hostPath_, table_->lastError(), std::move(plain)};
  if (engine_ == nullptr) return Refusal{failure.plain.empty() ? failure.cause : failure.plain};
  return engine_->report(std::move(failure));
}

std::uint64_t Cursor::rowChanges() const {
  return table_ ? table_->rowChanges(engine_ != nullptr ? engine_->action() : 0) : 0;
}

// The engine is kept by address and must outlive the cursor's use. It is set with the path before
// the store is asked, so a failed open leaves the cursor closed but able to report. An empty table
// opens successfully, with the cursor on no row.
Result<void> Cursor::open(TableEngine& engine, TextView hostPath) {
  close();
  engine_ = &engine;
  hostPath_ = toUtf8(hostPath);
  auto store = engine.placeOf(hostPath).store(hostPath);
  if (!store) return engine.report({"open", hostPath_, store.why()});
  table_ = std::move(*store);
  standOn(table_->firstRow());
  return {};
}

LockResult Cursor::lockRecord() {
  if (!table_) return {LockResult::Kind::Unavailable, "the cursor is not open"};
  const auto row = recordId();
  // A cursor holds one record lock at most: the lock on another row is given up first, even if the
  // new one is then not granted.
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
  // The lock goes first, as releasing it needs the store that the next line drops.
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

Result<void> Cursor::createLike(TextView hostPath, std::string_view keyField,
                                IfThere ifThere) const {
  if (!table_ || engine_ == nullptr) {
    return report("create", "the cursor to copy the fields from is not open");
  }
  const auto key = table_->column(keyField);
  if (!key) {
    return engine_->report(
        {"create", toUtf8(hostPath), "no field " + std::string(keyField) + " in " + hostPath_});
  }
  // The key is passed as column() returned it, the form that matches the names in columns(), and
  // not as the caller wrote it.
  return engine_->createTable(hostPath, table_->columns(), *key, ifThere);
}

bool Cursor::readOnly() const {
  return table_ && table_->readOnly();
}

Result<void> Cursor::edit() {
  if (!table_) return report("edit", "the cursor is not open");
  if (table_->readOnly())
    return report("edit", "the table is read only", TableRefusal::Kind::ReadOnly);
  editMode_ = true;
  return {};
}

// Prepares a row of nulls in memory only. With no rowid, next and prior return false, and standing
// on another row drops the insertion.
Result<void> Cursor::insertrecord() {
  if (!table_) return report("insertrecord", "the cursor is not open");
  if (!editMode_) return report("insertrecord", "the cursor is not in edit mode");
  pendingInsert_ = true;
  rowid_.reset();
  row_.assign(table_->columns().size(), std::nullopt);
  changed_.assign(row_.size(), false);
  return {};
}

std::optional<Text> Cursor::field(std::string_view name) const {
  if (!table_) return std::nullopt;
  const auto& columns = table_->columns();
  const auto column = table_->column(name);
  if (!column || row_.empty()) return std::nullopt;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // A null reads as an empty text; no value at all means that there is no such field or no row.
    if (columns[i] == *column) return row_[i] ? text(*row_[i]) : Text{};
  }
  return std::nullopt;
}

Result<void> Cursor::setField(std::string_view name, TextView value) {
  if (!table_) return report("set field " + std::string(name), "the cursor is not open");
  if (!editMode_) return report("set field " + std::string(name), "the cursor is not in edit mode");
  const auto column = table_->column(name);
  if (!column) return report("set field " + std::string(name), "no such field");
  if (row_.empty()) return report("set field " + std::string(name), "the cursor stands on no row");
  const auto& columns = table_->columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == *column) {
      // Only the first change saves the old value: a field read as A, set to B and then to C keeps
      // A in before_, which postrecord needs to rebuild the row as it was read.
      if (!changed_[i]) {
        before_.resize(row_.size());
        before_[i] = row_[i];
      }
      row_[i] = toUtf8(value);
      changed_[i] = true;
    }
  }
  return {};
}

// Writes the changed fields of the current row, or inserts the pending one. asShown is the row as
// the form showed it; without it, the row as the cursor read it stands in.
Result<void> Cursor::postrecord(const RowValues* asShown) {
  if (!table_) return report("postrecord", "the cursor is not open");
  if (!editMode_) return report("postrecord", "the cursor is not in edit mode");
  std::vector<std::size_t> set;
  for (std::size_t i = 0; i < changed_.size(); ++i) {
    if (changed_[i]) set.push_back(i);
  }
  // An update without changes succeeds without touching the table, while an insertion goes on even
  // if no field was set.
  if (!pendingInsert_ && set.empty()) return {};
  RowValues read;
  if (!pendingInsert_ && asShown == nullptr) {
    read = row_;
    // Undoes the changes in the copy: a row read as {1, Ada} with its second field set to Eve
    // gives {1, Ada} again, while row_ keeps {1, Eve}.
    for (const std::size_t i : set) read[i] = i < before_.size() ? before_[i] : std::nullopt;
  }
  // insertRow answers with the new row's id and updateRow with yes or no; both become an optional
  // id, where none means refused.
  const std::optional<long long> rowid =
      pendingInsert_
          ? table_->insertRow(set, row_)
          : (table_->updateRow(*rowid_, set, row_, asShown ? *asShown : read) ? rowid_
                                                                              : std::nullopt);
  if (!rowid) {
    Refusal why = reportRefusal("postrecord");
    // A table that did not answer keeps the row the cursor stands on: the post is tried again.
    using Kind = TableRefusal::Kind;
    const Kind kind = table_->lastRefusal().kind;
    if (!pendingInsert_ &&
        (kind == Kind::Busy || kind == Kind::Silent || kind == Kind::Unreachable)) {
      changed_.assign(row_.size(), false);
      return why;
    }
    // The refused row is dropped, so the next insertion starts clean.
    pendingInsert_ = false;
    row_.clear();
    changed_.clear();
    rowid_.reset();
    return why;
  }
  pendingInsert_ = false;
  // Written, the row is read back; one gone meanwhile leaves the cursor on none.
  standOn(rowid);
  return {};
}

TableStore::RowNow Cursor::recordNow(const RowValues& asShown) const {
  if (!table_ || !recordId()) return TableStore::RowNow::Unknown;
  return table_->rowNow(*rowid_, asShown);
}

Result<void> Cursor::deleterecord() {
  if (!table_) return report("deleterecord", "the cursor is not open");
  if (!editMode_) return report("deleterecord", "the cursor is not in edit mode");
  if (!recordId()) return report("deleterecord", "the cursor stands on no posted row");
  const long long gone = *rowid_;
  // Both neighbours are looked up while the row still exists to be searched from. Deleting the
  // last row leads to the one before it, and deleting the only row leaves the cursor on none.
  const auto after = table_->rowAfter(gone);
  const auto before = table_->rowBefore(gone);
  if (!table_->deleteRow(gone)) return reportRefusal("deleterecord");
  standOn(after ? after : before);
  return {};
}

// Loads a row and makes it current, dropping an insertion or changes not yet posted. False does
// not prove that the cursor stands on no row: when the table did not answer, the old row stays.
bool Cursor::standOn(std::optional<long long> rowid) {
  pendingInsert_ = false;
  fromHome_ = false;
  changed_.clear();
  if (!rowid || !table_) {
    rowid_.reset();
    row_.clear();
    return false;
  }
  // row() gives nothing both for a row that is gone and for a table that did not answer; only a
  // changed count tells the second.
  const std::uint64_t before = table_->unanswered();
  auto values = table_->row(*rowid);
  // A table that did not answer (another program's lock, a silent server) tells nothing of
  // its rows: the cursor stays on the row it stood on.
  if (!values && table_->unanswered() != before) {
    changed_.assign(row_.size(), false);
    return false;
  }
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
  // A key that is not found leaves the cursor, and whatever was typed into its row, as it was.
  if (!rowid) return false;
  // The key searched for is then the row, as it compares.
  if (table_->rowIsItsKey() && surelyNfc(key)) return standOnKey(*rowid, searched_);
  return standOn(rowid);
}

// Does for a one-column row what standOn does, without asking the store, so the caller must know
// that the row exists and holds this key.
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
  const std::uint64_t before = table_->unanswered();
  const auto first = table_->firstRow();
  // Without an answer first is empty, and passing that to standOn would clear the row the cursor
  // still stands on.
  if (table_->unanswered() != before) return false;
  const bool found = standOn(first);
  // Set after standOn, which clears it; it lets the next locatenext test the first row too.
  fromHome_ = found;
  return found;
}

// At the last row this returns false and the cursor stays there; it never stands past the end.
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
  const std::uint64_t before = table_->unanswered();
  const auto row = table_->lastRow();
  return table_->unanswered() == before && row && standOn(row);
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
  if (!table_) return 0;
  const std::uint64_t before = table_->unanswered();
  const std::size_t count = table_->rowCount();
  // Unanswered, the table still holds what it held when last counted.
  if (table_->unanswered() == before) shownCount_ = count;
  return shownCount_;
}

// Gives 0 when the cursor stands on no posted row. When the table does not answer, the last number
// that was answered is given again.
std::size_t Cursor::recordNumber() const {
  if (!table_ || !rowid_) return 0;
  const std::uint64_t before = table_->unanswered();
  const std::size_t number = table_->rowsUpTo(*rowid_);
  if (table_->unanswered() == before) shownNumber_ = number;
  return shownNumber_;
}

std::uint64_t Cursor::unanswered() const {
  return table_ ? table_->unanswered() : 0;
}

TableRefusal Cursor::unansweredRefusal() const {
  TableRefusal refusal = table_ ? table_->unansweredRefusal() : TableRefusal{};
  refusal.table = hostPath_;
  return refusal;
}

bool Cursor::fieldMatches(std::string_view fieldName, TextView value) const {
  const auto current = field(fieldName);
  if (!current) return false;
  return engine_ != nullptr && engine_->locateIgnoresCase() ? equalsIgnoringCase(*current, value)
                                                            : *current == value;
}

// Tests one column of the rows after `after`, up to and including upTo: with 3 and 7, rows 4 to 7.
// A null is tested as an empty text. The whole row is loaded only on a match, and without one the
// cursor stays where it was.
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
    // Moves the start past the row just tested; otherwise nextRow would return it again without
    // end.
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
  // The search begins after the current row, so right after home the first row must be tested here
  // or it would be skipped. The mark is spent at once: with Ada in rows 1 and 4, home and two
  // calls find 1 and then 4.
  if (fromHome_) {
    fromHome_ = false;
    if (fieldMatches(fieldName, value)) return true;
  }
  // On no row the search starts from 0, before a first row numbered 1.
  long long after = rowid_.value_or(0);
  if (engine_ != nullptr && engine_->locateIgnoresCase()) {
    // Ignoring case is done here, text by text, which means fetching each row's value; an exact
    // search is left to the store's nextMatch below.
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
