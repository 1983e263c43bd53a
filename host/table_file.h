// One open table file, shared by every cursor on it in this process.
#pragma once

#include <sys/stat.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/key_index.h"
#include "host/key_index_file.h"
#include "host/keys_in_order.h"
#include "host/result.h"
#include "host/row_order.h"
#include "host/sqlite_handle.h"
#include "host/table_store.h"

namespace lexivet::host {

// The SQLite table inside a table file.
inline constexpr std::string_view kRecordsTable = "records";

// The refusal behind the last failed statement on `db`, for a table at `table`.
[[nodiscard]] TableRefusal refusalOf(sqlite3* db, std::string table);

// True when the file may not be written: its mode has no write bit (which counts even for root,
// whom the system would let write), or this process may not write it.
[[nodiscard]] bool writeProtected(const std::filesystem::path& file);

// The statement that makes the records table: text fields, `key` (when given) its primary key,
// the rows kept in `order` (in key order only with a key).
[[nodiscard]] std::string createTableStatement(const std::vector<std::string>& columns,
                                               std::string_view key,
                                               RowOrder order = RowOrder::Rowid);

// How the connection's records table keeps its rows; refused for a table of neither kind
// (without rowids but keyed otherwise than by one field in byte order).
[[nodiscard]] Result<RowOrder> rowOrderOf(sqlite3* db);
// What the records table's rows are ordered by in SQL, as RowOrder says: "rowid", or its key.
[[nodiscard]] Result<std::string> tableOrderOf(sqlite3* db);

class TableFile final : public TableStore {
 public:
  TableFile() = default;
  // Opens an existing table file.
  [[nodiscard]] static Result<std::unique_ptr<TableFile>> open(const std::filesystem::path& file);

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] sqlite::Connection& connection() { return db_; }
  [[nodiscard]] std::string name() const override { return file_.string(); }
  [[nodiscard]] const std::vector<std::string>& columns() const override { return columns_; }
  [[nodiscard]] const std::string& keyColumn() const override { return keyColumn_; }
  [[nodiscard]] const std::vector<std::string>& keyColumns() const override { return keyColumns_; }
  [[nodiscard]] RowOrder rowOrder() const { return order_; }
  [[nodiscard]] Result<void> loadSchema() override;
  // Whether the connection still serves the file at file() as it was read: the same file (not
  // one written over it or moved into its place) with the same schema.
  [[nodiscard]] bool stillCurrent();
  // Taken up again with no cursor on it since: as freshly opened, but for the schema read and
  // the statements made. An index file mapped before may have been written over meanwhile.
  void takenUpAgain();
  // After the rows were all written anew in the same schema: what was read of the keys is gone.
  void rowsRewritten();
  // Ends every statement of the connection left part-way, which a VACUUM would wait on.
  void resetStatements();

  // Exact key search through the key index: the index file beside the table while it matches
  // the table file as it is, else one built from the rows on first use. Once per action the
  // index is checked against writes by other connections.
  [[nodiscard]] std::optional<long long> rowByKey(std::string_view key,
                                                  std::uint64_t action) override;
  // Keeps the index in step with what this connection writes: an inserted row's key, or
  // (`keyIndexStale`) a changed key. Either leaves the index file unused from then on: the
  // file on disk may not show this connection's writes yet.
  void rowInserted(std::string_view key, long long rowid);
  void keyIndexStale();
  // Writes the index file of the key field from the table as committed; an error text on
  // failure.
  [[nodiscard]] Result<void> writeKeyIndex();
  // Whether key searches go through the index file now, trying it once more when they do not.
  [[nodiscard]] IndexUse keyIndexUse(std::uint64_t action);
  // Where to tell that an index file beside the table is not used: a search then reads the
  // rows instead, as for a table without one.
  void setNotices(std::function<void(const std::string&)> notices) {
    notices_ = std::move(notices);
  }
  [[nodiscard]] std::optional<long long> firstRow() override;
  [[nodiscard]] std::optional<long long> lastRow() override;
  [[nodiscard]] std::optional<long long> rowAfter(long long rowid) override;
  [[nodiscard]] std::optional<long long> rowBefore(long long rowid) override;
  [[nodiscard]] std::size_t rowCount() override;
  [[nodiscard]] std::optional<long long> rowAt(std::size_t n) override;
  [[nodiscard]] std::size_t rowsUpTo(long long rowid) override;
  [[nodiscard]] std::optional<long long> nextMatch(const std::string& column, long long after,
                                                   std::string_view value) override;
  [[nodiscard]] std::optional<std::pair<long long, std::optional<std::string>>> nextRow(
      const std::string& column, long long after) override;
  [[nodiscard]] std::optional<RowValues> row(long long rowid) override;

  [[nodiscard]] std::optional<long long> insertRow(const std::vector<std::size_t>& set,
                                                   const RowValues& values) override;
  [[nodiscard]] bool updateRow(long long rowid, const std::vector<std::size_t>& set,
                               const RowValues& values) override;
  [[nodiscard]] bool deleteRow(long long rowid) override;
  [[nodiscard]] std::uint64_t rowChanges(std::uint64_t action) override;
  // The connection's read-only state, or the file's mode (see writeProtected).
  [[nodiscard]] bool readOnly() override;
  [[nodiscard]] TableRefusal lastRefusal() const override { return refusal_; }
  [[nodiscard]] std::string lastError() const override { return error_; }
  [[nodiscard]] std::uint64_t unanswered() const override { return db_.lockRefusals(); }
  [[nodiscard]] TableRefusal unansweredRefusal() const override {
    return {TableRefusal::Kind::Busy, {}, {}, {}};
  }
  // A file of this machine has no record locks: SQLite's own lock covers each write.
  [[nodiscard]] LockResult lockRecord(long long) override { return {}; }
  void unlockRecord(long long) override {}

 private:
  [[nodiscard]] std::optional<long long> dataVersion();
  [[nodiscard]] long long schemaVersionNow();
  void noteFileAsItIs();
  // As dataVersion, read once an action: the key search and rowChanges both ask.
  [[nodiscard]] std::optional<long long> dataVersionIn(std::uint64_t action);
  bool buildKeyIndex(std::uint64_t action);
  // A table in key order: its rows' numbers, from the index file while it matches the table,
  // else from its keys read into memory; looked at again at every call, as a navigation of the
  // rows is no key search to be answered a thousand times an action.
  bool numbered();
  [[nodiscard]] std::size_t numberedRows() const;
  bool keyOfRow(long long row, std::string& key) const;
  [[nodiscard]] std::optional<long long> rowOfStoredKey(std::string_view key) const;
  // The row keyed `key`, read by it.
  [[nodiscard]] std::optional<RowValues> rowKeyed(std::string_view key);
  [[nodiscard]] std::optional<long long> nextMatchInKeyOrder(const std::string& column,
                                                             long long after,
                                                             std::string_view value);
  // Maps the index file when it matches the table; else says why not, and with `tell` also
  // tells it.
  IndexUse mapKeyIndex(std::uint64_t action, bool tell);
  void dropKeyIndexes();
  [[nodiscard]] std::optional<long long> rowByKeyStatement(std::string_view key);
  // Runs a write statement with the values of `set` bound in order, then `rowid` or `key` when
  // given.
  bool write(const std::string& sql, const std::vector<std::size_t>& set, const RowValues& values,
             std::optional<long long> rowid, std::optional<std::string_view> key = {});
  // Keeps the key index in step with a posted row.
  void notePosted(const std::vector<std::size_t>& set, const RowValues& values, long long rowid,
                  bool inserted);

  // A query that gives one number, with `rowid` bound as ?1 when it is given.
  [[nodiscard]] std::optional<long long> number(std::string_view sql,
                                                std::optional<long long> rowid = {});

  std::filesystem::path file_;
  sqlite::Connection db_;
  std::vector<std::string> columns_;
  std::string keyColumn_;
  std::vector<std::string> keyColumns_;
  RowOrder order_ = RowOrder::Rowid;
  sqlite::Statement byKey_;
  sqlite::Statement first_;
  sqlite::Statement rowById_;
  std::map<std::string, sqlite::Statement> nextMatch_;
  std::map<std::string, sqlite::Statement> nextRow_;
  sqlite::Statement dataVersion_;
  sqlite::Statement schemaVersion_;
  long long readSchema_ = -1;  // the schema_version that columns_ and the statements were made at
  // The file as this connection last knew it whole: any change since, by another program or
  // by a copy made over it, makes it one to open anew.
  struct stat known_ {};

  KeyIndex keyIndex_;        // a table in rowid order's
  KeysInOrder keysInOrder_;  // a table in key order's
  bool indexed_ = false;     // the one or the other is read
  std::unique_ptr<MappedKeyIndex> mapped_;
  bool ownKeyWrites_ = false;        // this connection has changed keys: the index file is not used
  bool wroteHere_ = false;           // this connection has written the table
  std::uint64_t checkedAction_ = 0;  // the last action in which the index was checked
  std::uint64_t rowChanges_ = 0;
  std::uint64_t changesCheckedIn_ = 0;  // the last action in which rowChanges looked
  std::optional<long long> seenVersion_;
  std::optional<std::uint64_t> versionReadIn_;  // the action of actionVersion_
  std::optional<long long> actionVersion_;
  long long indexedVersion_ = 0;  // the file's data_version when the index was read
  TableRefusal refusal_;          // behind the last failed write
  std::string error_;
  std::function<void(const std::string&)> notices_;
};

}  // namespace lexivet::host
