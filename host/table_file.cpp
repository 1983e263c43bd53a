/*
 * Keeps one table in an SQLite file: opens it, finds rows by key or by place, and writes them.
 * Loading the schema settles how rows are named: by rowid or, in a table without rowids, by their
 * 1-based place in key order, and most methods branch on that. Key searches use an index file
 * mapped beside the table, else an index built in memory, else (with rowids) a statement. Inserts,
 * updates and deletes go through `write` and then tell the indexes what changed. An index is used
 * only while the file's stamp or data version still matches the one it was made for.
 */
#include "host/table_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "host/text.h"

namespace lexivet::host {

namespace {

// An identifier cannot be bound as a parameter, so the quoted name is pasted into the text of the
// statements below.
const std::string kTable = sqlite::quoteIdentifier(kRecordsTable);

// Walks the (rowid, key) rows of `keys`, giving `take` each key that is stored in NFC (false
// stops the walk); the few stored otherwise go to `notNfc` in NFC, for the caller to place once
// the rest stand, so that a key stored both ways keeps the row of its NFC form. The last step's
// code.
template <class Take>
int readKeysInNfc(sqlite::Statement& keys, KeyIndex::LaterKeys& notNfc, Take take) {
  int rc = 0;
  while ((rc = keys.step()) == SQLITE_ROW) {
    const auto key = keys.columnText(1);
    // A null key names no row that a search could ask for, so it is left out.
    if (!key) continue;
    if (auto normal = otherNfcForm(*key)) {
      notNfc.emplace_back(std::move(*normal), keys.columnInt(0));
      continue;
    }
    // When `take` refuses a key, the code stays SQLITE_ROW; callers test for SQLITE_DONE and so
    // see that the walk was cut short.
    if (!take(*key, keys.columnInt(0))) break;
  }
  return rc;
}

}  // namespace

// Looks at the mode bits as well as `access`, because for root `access` grants writing even to a
// file without a single write bit. A file whose status cannot be read counts as not protected.
bool writeProtected(const std::filesystem::path& file) {
  using std::filesystem::perms;
  std::error_code ec;
  const perms mode = std::filesystem::status(file, ec).permissions();
  if (ec) return false;
  const perms anyWrite = perms::owner_write | perms::group_write | perms::others_write;
  return (mode & anyWrite) == perms::none || access(file.c_str(), W_OK) != 0;
}

// Fields word and note with key word in key order give (word TEXT PRIMARY KEY NOT NULL, note TEXT)
// WITHOUT ROWID, the names quoted. NOT NULL is spelled out because SQLite otherwise lets a primary
// key of a rowid table hold nulls. The key must match a field name to the letter, else no primary
// key is declared.
std::string createTableStatement(const std::vector<std::string>& columns, std::string_view key,
                                 RowOrder order) {
  std::string sql = "CREATE TABLE " + sqlite::quoteIdentifier(kRecordsTable) + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i ? ", " : "") + sqlite::quoteIdentifier(columns[i]) + " TEXT";
    if (!key.empty() && columns[i] == key) sql += " PRIMARY KEY NOT NULL";
  }
  return sql + (order == RowOrder::Key && !key.empty() ? ") WITHOUT ROWID" : ")");
}

// Gives the term to sort by for table order: `rowid`, or the quoted key field. Asking for the
// field with pk = 1 is enough, since `rowOrderOf` has refused a table without rowids whose key has
// several fields.
Result<std::string> tableOrderOf(sqlite3* db) {
  const auto order = rowOrderOf(db);
  if (!order) return order.error();
  if (*order == RowOrder::Rowid) return "rowid";
  sqlite::Statement key(db, "SELECT name FROM pragma_table_info(?1) WHERE pk = 1");
  key.bind(1, kRecordsTable);
  if (!key.ok() || key.step() != SQLITE_ROW) return refused(sqlite3_errmsg(db));
  return sqlite::quoteIdentifier(key.columnText(0).value_or(""));
}

// The schema is asked through plain PRAGMA statements rather than their table-valued forms,
// which build a virtual table each on every connection: a third of opening a table. Their
// argument is an identifier, which cannot be bound, hence quoted.
Result<RowOrder> rowOrderOf(sqlite3* db) {
  sqlite::Statement kind(db,
                         "PRAGMA main.table_list(" + sqlite::quoteIdentifier(kRecordsTable) + ")");
  if (!kind.ok()) return refused(sqlite3_errmsg(db));
  // Column 4 of table_list tells whether the table is WITHOUT ROWID. A database that lacks the
  // table also answers Rowid here, so a caller must find out by itself whether the table exists,
  // as `loadSchema` does by its fields.
  if (kind.step() != SQLITE_ROW || kind.columnInt(4) == 0) return RowOrder::Rowid;
  // Its rows are named by their number in the key's order, which the index and the rows read
  // take to be the keys' bytes'.
  std::string primaryKey;
  sqlite::Statement indexes(
      db, "PRAGMA main.index_list(" + sqlite::quoteIdentifier(kRecordsTable) + ")");
  if (!indexes.ok()) return refused(sqlite3_errmsg(db));
  while (indexes.step() == SQLITE_ROW) {
    // Column 3 is the index's origin, "pk" for the one behind the primary key, and column 1 its
    // name.
    if (indexes.columnText(3).value_or("") == "pk") primaryKey = indexes.columnText(1).value_or("");
  }
  sqlite::Statement key(db, "PRAGMA main.index_xinfo(" + sqlite::quoteIdentifier(primaryKey) + ")");
  if (!key.ok()) return refused(sqlite3_errmsg(db));
  int fields = 0;
  bool bytes = false;
  while (key.step() == SQLITE_ROW) {
    // index_xinfo also lists the fields that the index merely carries along; column 5 is 1 for
    // those that belong to the key, and column 4 is the collation.
    if (key.columnInt(5) != 1) continue;
    ++fields;
    bytes = key.columnText(4).value_or("") == "BINARY";
  }
  if (fields == 1 && bytes) return RowOrder::Key;
  return refused("a table without rowids keyed otherwise than by one field in byte order");
}

Result<std::unique_ptr<TableFile>> TableFile::open(const std::filesystem::path& file) {
  std::error_code ec;
  // Checked before SQLite is asked, so that a missing file or a directory gets a plain refusal;
  // the error code keeps the check from throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return refused("no such table");
  auto table = std::make_unique<TableFile>();
  table->file_ = file;
  if (auto opened = table->db_.open(file, false); !opened) return opened.error();
  if (auto loaded = table->loadSchema(); !loaded) return loaded.error();
  return table;
}

// Reads what depends on the table's shape (fields, key, row order) and prepares the statements
// made from it. It runs again on an open table, so whatever the former shape left is dropped
// first.
Result<void> TableFile::loadSchema() {
  columns_.clear();
  keyColumn_.clear();
  keyColumns_.clear();
  byKey_ = {};
  first_ = {};
  rowById_ = {};
  nextMatch_.clear();
  nextRow_.clear();
  // Called once the table is rewritten and committed, so the file shows every write again.
  dropKeyIndexes();
  ownKeyWrites_ = false;
  dataVersion_ = sqlite::Statement(db_.get(), "PRAGMA data_version");
  schemaVersion_ = sqlite::Statement(db_.get(), "PRAGMA schema_version");
  // Noted before the fields are read: a schema change that lands in between then makes
  // `stillCurrent` say no, instead of passing unseen.
  readSchema_ = schemaVersionNow();
  noteFileAsItIs();
  sqlite::Statement info(db_.get(),
                         "PRAGMA main.table_info(" + sqlite::quoteIdentifier(kRecordsTable) + ")");
  if (!info.ok()) return refused(db_.lastError());
  int rc = 0;
  std::vector<std::pair<long long, std::string>> key;
  while ((rc = info.step()) == SQLITE_ROW) {
    std::string name = info.columnText(1).value_or("");
    // Column 5 is the field's place in the primary key from 1, or 0 outside it.
    if (const long long place = info.columnInt(5); place > 0) key.emplace_back(place, name);
    columns_.push_back(std::move(name));
  }
  if (rc != SQLITE_DONE) return refused(db_.lastError());
  // Fields come in table order, the key wants its own: with fields a, b and PRIMARY KEY (b, a),
  // the pairs (2, a), (1, b) sort to b, a.
  std::sort(key.begin(), key.end());
  for (auto& [place, name] : key) keyColumns_.push_back(std::move(name));
  // A key search needs a key of one field: one of several does not name a row.
  if (keyColumns_.size() == 1) keyColumn_ = keyColumns_.front();
  if (columns_.empty()) return refused("not a table of this host");
  const auto order = rowOrderOf(db_.get());
  if (!order) return order.error();
  order_ = *order;
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    select += (i ? ", " : "") + sqlite::quoteIdentifier(columns_[i]);
  }
  const std::string keyField = keyColumn_.empty() ? "" : sqlite::quoteIdentifier(keyColumn_);
  if (order_ == RowOrder::Key) {
    // A row is found by its key, which its number gives.
    rowById_ =
        sqlite::Statement(db_.get(), select + " FROM " + kTable + " WHERE " + keyField + " = ?1");
    if (!rowById_.ok()) return refused(db_.lastError());
    // `first_` and `byKey_` stay empty here: both ask for a rowid, which this table does not have.
    return {};
  }
  rowById_ = sqlite::Statement(db_.get(), select + " FROM " + kTable + " WHERE rowid = ?1");
  first_ = sqlite::Statement(db_.get(), "SELECT rowid FROM " + kTable + " ORDER BY rowid LIMIT 1");
  if (!keyColumn_.empty()) {
    byKey_ = sqlite::Statement(db_.get(),
                               "SELECT rowid FROM " + kTable + " WHERE " + keyField + " = ?1");
  }
  if (!rowById_.ok() || !first_.ok()) return refused(db_.lastError());
  return {};
}

// Gives -1 when the file does not answer, which `stillCurrent` takes as not current. The reset at
// the end matters as much as the first one: a statement left standing on a row keeps its read of
// the file open.
long long TableFile::schemaVersionNow() {
  schemaVersion_.reset();
  const long long version = schemaVersion_.step() == SQLITE_ROW ? schemaVersion_.columnInt(0) : -1;
  schemaVersion_.reset();
  return version;
}

void TableFile::noteFileAsItIs() {
  if (stat(file_.c_str(), &known_) != 0) known_ = {};
}

// Device and inode show a file that was replaced under the same name, which the open connection
// would not notice, as it goes on reading the old one. Size and modification time show a write in
// place. The schema version is asked last, as it takes a statement.
bool TableFile::stillCurrent() {
  struct stat st {};
  if (stat(file_.c_str(), &st) != 0 || st.st_dev != known_.st_dev || st.st_ino != known_.st_ino ||
      st.st_size != known_.st_size || st.st_mtim.tv_sec != known_.st_mtim.tv_sec ||
      st.st_mtim.tv_nsec != known_.st_mtim.tv_nsec) {
    return false;
  }
  return readSchema_ >= 0 && schemaVersionNow() == readSchema_;
}

// Readies an open table for a new use: indexes, versions, counters and the last refusal are
// forgotten, while the connection, the fields and the prepared statements are kept. It does not
// look whether these still fit the file; that is for `stillCurrent`.
void TableFile::takenUpAgain() {
  resetStatements();
  dropKeyIndexes();
  ownKeyWrites_ = false;
  wroteHere_ = false;
  checkedAction_ = 0;
  rowChanges_ = 0;
  // The engine counts its actions from 1, so 0 stands for none and the next `rowChanges` asks for
  // the version again.
  changesCheckedIn_ = 0;
  seenVersion_.reset();
  versionReadIn_.reset();
  actionVersion_.reset();
  indexedVersion_ = 0;
  refusal_ = {};
  error_.clear();
}

// For rows replaced under an unchanged schema: the fields, the row order and the prepared
// statements are kept as they are. If any of these may have changed, `loadSchema` is needed
// instead.
void TableFile::rowsRewritten() {
  resetStatements();
  dropKeyIndexes();
  ownKeyWrites_ = false;
  readSchema_ = schemaVersionNow();
  noteFileAsItIs();
}

// Walks all statements of the connection, wherever they were prepared. They are reset, not
// finalized, so their owners can go on using them.
void TableFile::resetStatements() {
  for (sqlite3_stmt* st = sqlite3_next_stmt(db_.get(), nullptr); st != nullptr;
       st = sqlite3_next_stmt(db_.get(), st)) {
    sqlite3_reset(st);
  }
}

std::optional<long long> TableFile::dataVersion() {
  dataVersion_.reset();
  std::optional<long long> version;
  if (dataVersion_.step() == SQLITE_ROW) version = dataVersion_.columnInt(0);
  dataVersion_.reset();
  return version;
}

std::optional<long long> TableFile::dataVersionIn(std::uint64_t action) {
  if (versionReadIn_ != action) {
    versionReadIn_ = action;
    actionVersion_ = dataVersion();
  }
  return actionVersion_;
}

// Leaves `ownKeyWrites_` alone: dropping the indexes does not decide whether the index file may be
// mapped again.
void TableFile::dropKeyIndexes() {
  keyIndex_.clear();
  keysInOrder_.clear();
  indexed_ = false;
  mapped_.reset();
}

// For a write of this connection that the indexes cannot follow. The flag keeps `mapKeyIndex` from
// the index file until the table is loaded, rewritten or taken up again; until then the index is
// built from the rows.
void TableFile::keyIndexStale() {
  ownKeyWrites_ = true;
  dropKeyIndexes();
}

void TableFile::rowInserted(std::string_view key, long long rowid) {
  // A new key numbers the rows after it anew.
  if (order_ == RowOrder::Key) return keyIndexStale();
  ownKeyWrites_ = true;
  // The next search builds the index from the rows, which this connection sees with its own.
  mapped_.reset();
  // This connection's own write leaves its data version as it was, so the index in memory stays
  // valid once the new key is added. If the key is refused, the whole index goes, because one that
  // lacks a row would report it as not found.
  if (indexed_ && !keyIndex_.add(nfcUtf8(key), rowid)) dropKeyIndexes();
}

// Tries to take the index file into use; callers ask only while none is mapped. `tell` allows a
// notice about an index file that is there but does not fit, while a missing one is passed over in
// silence.
IndexUse TableFile::mapKeyIndex(std::uint64_t action, bool tell) {
  if (ownKeyWrites_) return IndexUse::ChangedHere;
  const std::filesystem::path indexFile = keyIndexFileOf(file_);
  const auto stamp = readTableStamp(db_.get());
  if (stamp) mapped_ = MappedKeyIndex::open(indexFile, *stamp, keyColumn_);
  // A table in key order needs the index to number its rows.
  if (mapped_ && order_ == RowOrder::Key && !mapped_->numbersRows()) mapped_.reset();
  if (mapped_) {
    checkedAction_ = action;
    return IndexUse::Used;
  }
  std::error_code ec;
  if (!std::filesystem::exists(indexFile, ec)) return IndexUse::Missing;
  // This process's own writes change the table under its index: nothing to tell.
  if (tell && notices_ && !wroteHere_) {
    notices_(indexFile.string() + " does not match " + file_.filename().string() +
             ": looking words up from the table (slower)");
  }
  return IndexUse::Unmatched;
}

// Asking may itself map the index file, which later searches then use; no notice is given for it.
IndexUse TableFile::keyIndexUse(std::uint64_t action) {
  if (mapped_) return IndexUse::Used;
  if (ownKeyWrites_) return IndexUse::ChangedHere;
  if (keyColumn_.empty()) return IndexUse::Missing;
  return mapKeyIndex(action, false);
}

// Must not be called inside a transaction, since SQLite refuses a BEGIN there.
Result<void> TableFile::writeKeyIndex() {
  if (keyColumn_.empty()) return refused("the table has no key field");
  const std::string keyField = sqlite::quoteIdentifier(keyColumn_);
  // A table in key order gives its keys in that order, each numbered by its place.
  sqlite::Statement keys(db_.get(), order_ == RowOrder::Key
                                        ? "SELECT " + keyField + " FROM " + kTable
                                        : "SELECT rowid, " + keyField + " FROM " + kTable);
  if (!keys.ok() || !db_.exec("BEGIN")) return refused(db_.lastError());
  // Read in one read transaction, which no writer can commit through: the stamp and the keys
  // then describe the same state of the file.
  std::vector<std::pair<std::string, long long>> all;
  int rc = 0;
  while ((rc = keys.step()) == SQLITE_ROW) {
    if (order_ == RowOrder::Key) {
      // The size is read before the key is added, so ant, bee, cat are numbered 1, 2, 3.
      all.emplace_back(keys.columnView(0), static_cast<long long>(all.size()) + 1);
    } else if (const auto key = keys.columnText(1)) {
      all.emplace_back(*key, keys.columnInt(0));
    }
  }
  // Taken before COMMIT, while the read transaction still holds off other writers.
  const auto stamp = readTableStamp(db_.get());
  // Copied now, because the COMMIT below would replace the connection's message.
  const std::string error = db_.lastError();
  // Finalized first, so that no read outlasts the transaction. COMMIT then runs after a failed
  // walk as well, leaving no transaction open on the connection.
  keys = {};
  db_.exec("COMMIT");
  if (rc != SQLITE_DONE) return refused(error);
  if (!stamp) return refused("the table file is not in rollback-journal mode");
  return writeKeyIndexFile(keyIndexFileOf(file_), *stamp, keyColumn_, std::move(all));
}

// Reads the keys into memory: `keysInOrder_` for a table in key order, `keyIndex_` for one with
// rowids. On a failure partway nothing is kept, since a partial index would give wrong numbers or
// miss rows.
bool TableFile::buildKeyIndex(std::uint64_t action) {
  // The version is read first: a write that lands while the keys are read then only costs a
  // needless rebuild, never a missed row.
  const auto version = dataVersion();
  if (!version) return false;
  const std::string keyField = sqlite::quoteIdentifier(keyColumn_);
  if (order_ == RowOrder::Key) {
    sqlite::Statement keys(db_.get(), "SELECT " + keyField + " FROM " + kTable);
    int rc = keys.ok() ? 0 : SQLITE_ERROR;
    while (keys.ok() && (rc = keys.step()) == SQLITE_ROW) {
      // A refused key sets a code other than SQLITE_DONE, so the check after the loop drops the
      // index; going on would number each later row one too low.
      if (!keysInOrder_.add(keys.columnView(0))) rc = SQLITE_FULL;
      if (rc != SQLITE_ROW) break;
    }
    if (rc != SQLITE_DONE) {
      dropKeyIndexes();
      return false;
    }
    keysInOrder_.seal();
    indexed_ = true;
    indexedVersion_ = *version;
    checkedAction_ = action;
    return true;
  }
  // A count walks the table's pages, not its values: cheap beside what it saves. The bytes are
  // a guess at a dictionary's average word; the arena still grows if it is short.
  constexpr std::size_t kTypicalKeyBytes = 10;
  // Only a reservation: 50,000 rows set aside 500,000 bytes for keys. If the count fails, the
  // index is built without it.
  if (const auto rows = number("SELECT count(*) FROM " + kTable); rows && *rows > 0) {
    const auto n = static_cast<std::size_t>(*rows);
    keyIndex_.reserve(n, n * kTypicalKeyBytes);
  }
  sqlite::Statement keys(db_.get(), "SELECT rowid, " + keyField + " FROM " + kTable);
  if (!keys.ok()) return false;
  // Keys are compared in NFC. The few stored otherwise are added once the rest are in place, so
  // that one stored both ways does not stand twice among the staged keys.
  KeyIndex::LaterKeys notNfc;
  const int rc = readKeysInNfc(keys, notNfc, [&](std::string_view key, long long rowid) {
    return keyIndex_.stage(key, rowid);
  });
  if (rc != SQLITE_DONE) {
    dropKeyIndexes();
    return false;
  }
  if (!keyIndex_.placeStaged(notNfc)) {
    dropKeyIndexes();
    return false;
  }
  indexed_ = true;
  indexedVersion_ = *version;
  checkedAction_ = action;
  return true;
}

// First drops an index that no longer fits the file, then searches the mapped file, the index in
// memory (built if need be) or, with rowids, the statement. Without a primary key of exactly one
// field it finds nothing.
std::optional<long long> TableFile::rowByKey(std::string_view key, std::uint64_t action) {
  if (keyColumn_.empty() || (order_ == RowOrder::Rowid && !byKey_.ok())) return std::nullopt;
  // data_version costs about as much as the statement the index replaces, so it is asked once
  // an action, not once a search.
  // The index file is checked by the table file's own header, which every committed write
  // changes, at no more cost.
  if (mapped_ && checkedAction_ != action) {
    checkedAction_ = action;
    if (readTableStamp(db_.get()) != mapped_->stamp()) mapped_.reset();
  }
  if (indexed_ && checkedAction_ != action) {
    checkedAction_ = action;
    // A version that could not be read differs from any number, so it drops the index as well.
    if (dataVersionIn(action) != indexedVersion_) dropKeyIndexes();
  }
  std::string normal;
  // An e followed by a combining acute accent is searched as the single letter é. `normal` is
  // declared outside the test because `key` becomes a view into it.
  if (!surelyNfc(key)) key = normal = nfcUtf8(key);
  if (mapped_ || (!indexed_ && mapKeyIndex(action, true) == IndexUse::Used)) {
    return mapped_->find(key);
  }
  if (indexed_ || buildKeyIndex(action)) {
    return order_ == RowOrder::Key ? keysInOrder_.find(key) : keyIndex_.find(key);
  }
  // A table in key order has no rows to name without its keys.
  if (order_ == RowOrder::Key) return std::nullopt;
  return rowByKeyStatement(key);
}

// Methods for a table in key order call this before they turn a number into a key or back. It
// compares versions at each call, not once an action as `rowByKey` does, because an outdated index
// would give the number of another row. The numbers themselves last only until a row is added or
// removed before them.
bool TableFile::numbered() {
  if (mapped_ && readTableStamp(db_.get()) != mapped_->stamp()) mapped_.reset();
  if (indexed_ && dataVersion() != indexedVersion_) dropKeyIndexes();
  if (mapped_ || indexed_) return true;
  // No action is passed in, so the one last checked is handed on, and a key search in a later
  // action still makes its own check.
  return mapKeyIndex(checkedAction_, true) == IndexUse::Used || buildKeyIndex(checkedAction_);
}

// Like the two methods below, it looks at whichever index is at hand without checking it, so
// `numbered` must have returned true first.
std::size_t TableFile::numberedRows() const {
  return mapped_ ? mapped_->size() : keysInOrder_.size();
}

bool TableFile::keyOfRow(long long row, std::string& key) const {
  return mapped_ ? mapped_->keyOf(row, key) : keysInOrder_.keyOf(row, key);
}

// Takes the key as the table stores it, without the change to NFC that `rowByKey` makes.
std::optional<long long> TableFile::rowOfStoredKey(std::string_view key) const {
  return mapped_ ? mapped_->findStored(key) : keysInOrder_.findStored(key);
}

std::optional<RowValues> TableFile::rowKeyed(std::string_view key) {
  // A table whose rows are their key needs no read.
  if (columns_.size() == 1) return RowValues{std::string(key)};
  rowById_.reset();
  rowById_.bind(1, key);
  std::optional<RowValues> values;
  if (rowById_.step() == SQLITE_ROW) {
    values.emplace();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      values->push_back(rowById_.columnText(static_cast<int>(i)));
    }
  }
  rowById_.reset();
  return values;
}

std::optional<long long> TableFile::rowByKeyStatement(std::string_view key) {
  // SQLite refuses to bind to a statement that is partway through its rows, hence the reset
  // before; the one after ends the read, which could otherwise hold up a writer.
  byKey_.reset();
  byKey_.bind(1, key);
  std::optional<long long> rowid;
  if (byKey_.step() == SQLITE_ROW) rowid = byKey_.columnInt(0);
  byKey_.reset();
  return rowid;
}

std::optional<long long> TableFile::firstRow() {
  if (order_ == RowOrder::Key) return rowAt(1);
  first_.reset();
  std::optional<long long> rowid;
  if (first_.step() == SQLITE_ROW) rowid = first_.columnInt(0);
  first_.reset();
  return rowid;
}

// For one-off questions with a single number as the answer. Nullopt stands for no row and for a
// failure alike; `rowid` is bound to ?1 whatever that means in the statement, an offset in
// `rowAt`.
std::optional<long long> TableFile::number(std::string_view sql, std::optional<long long> rowid) {
  sqlite::Statement st(db_.get(), sql);
  if (!st.ok()) return std::nullopt;
  if (rowid) st.bind(1, *rowid);
  if (st.step() != SQLITE_ROW) return std::nullopt;
  return st.columnInt(0);
}

std::optional<long long> TableFile::lastRow() {
  // In an empty table this asks for row 0, which `rowAt` answers with none.
  if (order_ == RowOrder::Key) return numbered() ? rowAt(numberedRows()) : std::nullopt;
  return number("SELECT rowid FROM " + kTable + " ORDER BY rowid DESC LIMIT 1");
}

std::optional<long long> TableFile::rowAfter(long long rowid) {
  if (order_ == RowOrder::Key)
    return rowid < 0 ? rowAt(1) : rowAt(static_cast<std::size_t>(rowid) + 1);
  return number("SELECT rowid FROM " + kTable + " WHERE rowid > ?1 ORDER BY rowid LIMIT 1", rowid);
}

std::optional<long long> TableFile::rowBefore(long long rowid) {
  if (order_ == RowOrder::Key) {
    if (rowid <= 1 || !numbered()) return std::nullopt;
    // The cap matters when the table has shrunk: before row 9 of a table that now has 5 rows
    // stands row 5, not 8.
    return rowAt(std::min(static_cast<std::size_t>(rowid) - 1, numberedRows()));
  }
  return number("SELECT rowid FROM " + kTable + " WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1",
                rowid);
}

std::size_t TableFile::rowCount() {
  if (order_ == RowOrder::Key) return numbered() ? numberedRows() : 0;
  return static_cast<std::size_t>(number("SELECT count(*) FROM " + kTable).value_or(0));
}

// Counts from 1 in table order: with rowids 3, 7 and 9, row 2 skips one and gives 7.
std::optional<long long> TableFile::rowAt(std::size_t n) {
  if (n == 0) return std::nullopt;
  if (order_ == RowOrder::Key) {
    if (!numbered() || n > numberedRows()) return std::nullopt;
    return static_cast<long long>(n);
  }
  return number("SELECT rowid FROM " + kTable + " ORDER BY rowid LIMIT 1 OFFSET ?1",
                static_cast<long long>(n - 1));
}

// The reverse of `rowAt`: with rowids 3, 7 and 9, rowid 7 gives 2, and so does 8, which no row
// has. In key order the number is its own place, capped at the row count.
std::size_t TableFile::rowsUpTo(long long rowid) {
  if (order_ == RowOrder::Key) {
    if (rowid <= 0 || !numbered()) return 0;
    return std::min(static_cast<std::size_t>(rowid), numberedRows());
  }
  return static_cast<std::size_t>(
      number("SELECT count(*) FROM " + kTable + " WHERE rowid <= ?1", rowid).value_or(0));
}

std::optional<long long> TableFile::nextMatch(const std::string& column, long long after,
                                              std::string_view value) {
  if (order_ == RowOrder::Key) return nextMatchInKeyOrder(column, after, value);
  // One statement per field is prepared at its first search and kept until `loadSchema`, so a scan
  // that steps from match to match does not prepare it again.
  auto [it, added] = nextMatch_.try_emplace(column);
  if (added) {
    it->second = sqlite::Statement(
        db_.get(), "SELECT rowid FROM " + kTable + " WHERE rowid > ?1 AND " +
                       sqlite::quoteIdentifier(column) + " = ?2 ORDER BY rowid LIMIT 1");
  }
  sqlite::Statement& st = it->second;
  if (!st.ok()) return std::nullopt;
  st.reset();
  st.bind(1, after);
  st.bind(2, value);
  std::optional<long long> rowid;
  if (st.step() == SQLITE_ROW) rowid = st.columnInt(0);
  st.reset();
  return rowid;
}

std::optional<long long> TableFile::nextMatchInKeyOrder(const std::string& column, long long after,
                                                        std::string_view value) {
  if (!numbered()) return std::nullopt;
  // A key value stands in one row at most, so the index answers alone; the row counts only if it
  // lies beyond `after`.
  if (column == keyColumn_) {
    const auto row = rowOfStoredKey(value);
    return row && *row > after ? row : std::nullopt;
  }
  // The rows after `after` are those whose key sorts after its key.
  std::string from;
  if (after >= 1 && !keyOfRow(after, from)) return std::nullopt;
  const bool fromStart = after < 1;
  // Comparing keys with > follows the numbering because `rowOrderOf` accepts only keys compared by
  // their bytes.
  const std::string keyField = sqlite::quoteIdentifier(keyColumn_);
  sqlite::Statement st(db_.get(), "SELECT " + keyField + " FROM " + kTable + " WHERE " +
                                      sqlite::quoteIdentifier(column) + " = ?1" +
                                      (fromStart ? "" : " AND " + keyField + " > ?2") +
                                      " ORDER BY " + keyField + " LIMIT 1");
  if (!st.ok()) return std::nullopt;
  st.bind(1, value);
  if (!fromStart) st.bind(2, from);
  if (st.step() != SQLITE_ROW) return std::nullopt;
  // The statement yields a key, which the index turns back into a row number.
  return rowOfStoredKey(st.columnView(0));
}

// The outer nullopt means that no further row could be read, the inner one that the row is there
// but its field is null.
std::optional<std::pair<long long, std::optional<std::string>>> TableFile::nextRow(
    const std::string& column, long long after) {
  if (order_ == RowOrder::Key) {
    const auto next = rowAfter(after);
    std::string key;
    // `rowAfter` has just made sure of the index, so `keyOfRow` may use it directly.
    if (!next || !keyOfRow(*next, key)) return std::nullopt;
    if (column == keyColumn_) return std::pair{*next, std::optional<std::string>(std::move(key))};
    const auto values = rowKeyed(key);
    const auto at = std::find(columns_.begin(), columns_.end(), column);
    if (!values || at == columns_.end()) return std::nullopt;
    return std::pair{*next, (*values)[static_cast<std::size_t>(at - columns_.begin())]};
  }
  auto [it, added] = nextRow_.try_emplace(column);
  if (added) {
    it->second =
        sqlite::Statement(db_.get(), "SELECT rowid, " + sqlite::quoteIdentifier(column) + " FROM " +
                                         kTable + " WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
  }
  sqlite::Statement& st = it->second;
  if (!st.ok()) return std::nullopt;
  st.reset();
  st.bind(1, after);
  std::optional<std::pair<long long, std::optional<std::string>>> found;
  if (st.step() == SQLITE_ROW) found.emplace(st.columnInt(0), st.columnText(1));
  st.reset();
  return found;
}

std::optional<RowValues> TableFile::row(long long rowid) {
  if (order_ == RowOrder::Key) {
    std::string key;
    if (!numbered() || !keyOfRow(rowid, key)) return std::nullopt;
    return rowKeyed(key);
  }
  rowById_.reset();
  rowById_.bind(1, rowid);
  std::optional<RowValues> values;
  if (rowById_.step() == SQLITE_ROW) {
    values.emplace();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      values->push_back(rowById_.columnText(static_cast<int>(i)));
    }
  }
  rowById_.reset();
  return values;
}

// The statement needs one placeholder for each entry of `set`, then one for the row if it names
// one, by `rowid` or `key` but not both. `values` is indexed by column: with `set` {0, 2},
// values[0] goes to the first placeholder, values[2] to the second and the row to the third. An
// UPDATE or DELETE that matches no row still ends in SQLITE_DONE and counts as done.
bool TableFile::write(const std::string& sql, const std::vector<std::size_t>& set,
                      const RowValues& values, std::optional<long long> rowid,
                      std::optional<std::string_view> key) {
  sqlite::Statement st(db_.get(), sql);
  bool done = st.ok();
  if (done) {
    int index = 1;
    for (std::size_t i : set) {
      if (values[i]) {
        st.bind(index++, *values[i]);
      } else {
        st.bindNull(index++);
      }
    }
    if (rowid) st.bind(index, *rowid);
    if (key) st.bind(index, *key);
    done = st.step() == SQLITE_DONE;
  }
  // Counted here because the data version does not show this connection's own writes.
  if (done) ++rowChanges_;
  wroteHere_ = wroteHere_ || done;
  if (!done) {
    // Taken before the statement is finalized, which may leave the connection's error else.
    refusal_ = refusalOf(db_.get(), {});
    error_ = db_.lastError();
  }
  return done;
}

// The result is for comparing with an earlier one, not a tally: ten commits by another program
// between two actions add one. The first call adds one too, as no version has been seen yet.
std::uint64_t TableFile::rowChanges(std::uint64_t action) {
  // Another connection's commit changes data_version; this one's own writes do not.
  if (changesCheckedIn_ != action) {
    changesCheckedIn_ = action;
    const auto version = dataVersionIn(action);
    if (version != seenVersion_) {
      seenVersion_ = version;
      ++rowChanges_;
    }
  }
  return rowChanges_;
}

std::optional<long long> TableFile::insertRow(const std::vector<std::size_t>& set,
                                              const RowValues& values) {
  std::string sql;
  if (set.empty()) {
    // SQL has no insert with an empty field list, so a row without given values needs this form.
    sql = "INSERT INTO " + kTable + " DEFAULT VALUES";
  } else {
    sql = "INSERT INTO " + kTable + " (";
    std::string placeholders;
    for (std::size_t n = 0; n < set.size(); ++n) {
      sql += (n ? ", " : "") + sqlite::quoteIdentifier(columns_[set[n]]);
      placeholders += n ? ", ?" : "?";
    }
    sql += ") VALUES (" + placeholders + ")";
  }
  if (order_ == RowOrder::Key) {
    if (!write(sql, set, values, std::nullopt)) return std::nullopt;
    // The new row's number is known only after the keys are numbered anew: bat added to ant, bee,
    // cat becomes row 2, and bee moves from 2 to 3.
    keyIndexStale();
    const auto key = std::find(columns_.begin(), columns_.end(), keyColumn_);
    const auto& value = values[static_cast<std::size_t>(key - columns_.begin())];
    if (!value || !numbered()) return std::nullopt;
    return rowOfStoredKey(*value);
  }
  if (!write(sql, set, values, std::nullopt)) return std::nullopt;
  // Read at once, before another insert on this connection can replace it.
  const long long rowid = sqlite3_last_insert_rowid(db_.get());
  notePosted(set, values, rowid, true);
  return rowid;
}

bool TableFile::updateRow(long long rowid, const std::vector<std::size_t>& set,
                          const RowValues& values) {
  // With nothing to set there is no statement to run; this succeeds without counting as a change.
  if (set.empty()) return true;
  std::string sql = "UPDATE " + kTable + " SET ";
  for (std::size_t n = 0; n < set.size(); ++n) {
    sql += (n ? ", " : "") + sqlite::quoteIdentifier(columns_[set[n]]) + " = ?";
  }
  if (order_ == RowOrder::Key) {
    std::string key;
    if (!numbered() || !keyOfRow(rowid, key)) return false;
    // The row is sought by the key it holds now, even when `set` gives it a new one.
    sql += " WHERE " + sqlite::quoteIdentifier(keyColumn_) + " = ?";
    if (!write(sql, set, values, std::nullopt, key)) return false;
    notePosted(set, values, rowid, false);
    return true;
  }
  sql += " WHERE rowid = ?";
  if (!write(sql, set, values, rowid)) return false;
  notePosted(set, values, rowid, false);
  return true;
}

bool TableFile::deleteRow(long long rowid) {
  if (order_ == RowOrder::Key) {
    std::string key;
    if (!numbered() || !keyOfRow(rowid, key)) return false;
    if (!write("DELETE FROM " + kTable + " WHERE " + sqlite::quoteIdentifier(keyColumn_) + " = ?1",
               {}, {}, std::nullopt, key)) {
      return false;
    }
    // The rows after the deleted one each move down by one number.
    keyIndexStale();
    return true;
  }
  if (!write("DELETE FROM " + kTable + " WHERE rowid = ?1", {}, {}, rowid)) return false;
  // Without a key field of its own the table has no key index to go stale.
  if (!keyColumn_.empty()) keyIndexStale();
  return true;
}

// Only a written key field concerns the indexes. A key that came with a new row can be added to
// them, but a changed one would leave its old entry behind, so they are dropped and built again
// when next needed.
void TableFile::notePosted(const std::vector<std::size_t>& set, const RowValues& values,
                           long long rowid, bool inserted) {
  for (std::size_t i : set) {
    if (columns_[i] != keyColumn_) continue;
    if (inserted && values[i]) {
      rowInserted(*values[i], rowid);
    } else {
      keyIndexStale();
    }
  }
}

bool TableFile::readOnly() {
  // Either the connection was opened for reading only or the file's permissions forbid writing;
  // the latter are looked at anew on each call. SQLite answers -1 for an unknown database name,
  // hence the comparison with 1.
  return sqlite3_db_readonly(db_.get(), "main") == 1 || writeProtected(file_);
}

}  // namespace lexivet::host
