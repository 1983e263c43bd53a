// The table engine: tables addressed by host paths, SQLite files of this machine or tables of
// the team server (see table_place.h), read and written through cursors that never know
// which. Every cursor on one table in this process shares one store, so a row that one cursor
// posts is seen by the others at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/failure.h"
#include "host/file_tables.h"
#include "host/result.h"
#include "host/row_order.h"
#include "host/table_refusal.h"
#include "host/table_stamp.h"
#include "host/table_store.h"
#include "host/team_tables.h"
#include "host/text.h"

namespace lexivet::host {

class TablePlace;
class TableStore;
class TeamServer;

// What a table creation makes of a table that is there already.
enum class IfThere {
  Refuse,  // refused, reported: "the table already exists"
  Keep,    // done: the table asked for is there (made meanwhile by another program, say)
};

class TableEngine {
 public:
  // Failures are handed to `report`; the engine itself never prints.
  TableEngine(std::filesystem::path privateDirectory, FailureSink report);
  ~TableEngine();
  TableEngine(const TableEngine&) = delete;
  TableEngine& operator=(const TableEngine&) = delete;

  [[nodiscard]] const std::filesystem::path& privateDirectory() const;
  // The file behind a host path of this machine's tables.
  [[nodiscard]] std::filesystem::path fileOf(TextView hostPath) const;

  // Where the table a host path names lives: the one place that tells a team table (":TEAM:")
  // from a file. Every operation on a table goes through the place it names.
  [[nodiscard]] TablePlace& placeOf(TextView hostPath);
  [[nodiscard]] const TablePlace& placeOf(TextView hostPath) const;
  // The table as messages name it: its file, or the team's table and server.
  [[nodiscard]] std::string describe(TextView hostPath) const;

  // Connects the team tables (":TEAM:name") to the server that `conninfo` names, a libpq
  // connection string or URI; empty names none and does nothing. Refused, with why, when it
  // cannot be reached: the team tables then refuse everything with the same words, and the
  // program goes on with its own. Every program connects through here. With `keepTrying` (the
  // desktop's way), a server that cannot be reached now is still refused with why, but tried
  // again at every action and in the background (beginAction), and taken up once it answers;
  // one whose string cannot be read is not.
  [[nodiscard]] Result<void> joinTeam(const std::string& conninfo, bool keepTrying = false);
  // Whether the team server is connected now.
  [[nodiscard]] bool teamConnected() const;
  // The team tables on a server connected already (tests share one between engines).
  void setTeam(std::shared_ptr<TeamServer> team);
  // Whether a team server was named, reached or not: the tables the team shares are then on it.
  [[nodiscard]] bool teamNamed() const;
  // The team server the ":TEAM:" tables are on; nullptr when none was reached.
  [[nodiscard]] std::shared_ptr<TeamServer> teamServer() const;

  // True when the table exists (a file that is an SQLite table of ours).
  [[nodiscard]] bool isTable(TextView hostPath);
  // True when no table stands at `hostPath` yet: no file, an empty one (as a first creation cut
  // short by a kill or a full disk could leave it), or a database without tables. A file that
  // is not a database, or holds a table of any kind, is not. Only reads; makes nothing.
  [[nodiscard]] bool holdsNoTable(TextView hostPath) const;
  // Whether a table that does not open now may open later by itself (see TablePlace).
  [[nodiscard]] bool mayOpenLater(TextView hostPath) const;

  // Makes an empty table at `hostPath` with text fields `columns` and a primary key on
  // `keyField`, which compares exactly (binary), so "Mark" and "mark" are two keys. A missing
  // file is made whole under a temporary name before it takes its own, so a failure (a full
  // disk, a kill) leaves none; a file that is there but holds no table at all (empty, or a
  // database without tables) gets the table inside the write transaction. A table that is
  // there, or that another program makes meanwhile, is never dropped: it is refused or kept as
  // `ifThere` says. Failures are reported as "create".
  Result<void> createTable(TextView hostPath, const std::vector<std::string>& columns,
                           std::string_view keyField, IfThere ifThere = IfThere::Refuse);

  // Writes a new table holding `rows` (each as many values as `columns`), replacing any
  // earlier table at that path, with a primary key on `keyField` unless it is empty, its rows
  // kept in `order` (see RowOrder; a team table keeps its own). `operation` names the caller's
  // operation when it is reported.
  Result<void> writeTable(TextView hostPath, const std::vector<std::string>& columns,
                          const std::vector<std::vector<Text>>& rows,
                          std::string_view keyField = {},
                          std::string_view operation = "enumuiobjectnames",
                          RowOrder order = RowOrder::Rowid);

  // Writes the key index file beside the table at `hostPath` (see TableFile::rowByKey), for a
  // large table that is read far more often than written. Failures are reported as
  // `operation`.
  Result<void> writeKeyIndex(TextView hostPath, std::string_view operation);

  // Whether key searches on the table file at `hostPath` go through its key index file; Missing
  // when the table does not open (not reported).
  [[nodiscard]] IndexUse keyIndexUse(TextView hostPath);

  // Where the engine tells what works but costs more than it should (an index file that does
  // not match its table, so that the rows are read instead): each text once a process. None by
  // default.
  void setNotices(std::function<void(const std::string&)> notices) {
    notices_ = std::move(notices);
  }
  void notice(const std::string& text);

  // Case-insensitive locate for `locatenext`; once on, it stays on. `qlocate` stays exact.
  void ignoreCaseInLocate() { ignoreCaseInLocate_ = true; }
  [[nodiscard]] bool locateIgnoresCase() const { return ignoreCaseInLocate_; }

  // Starts one user action, or one batch run. Key searches trust what a table file held when
  // they last looked; at most once per action they look whether another connection (another
  // program) has changed the file since.
  // Team tables take in the other programs' changes here.
  void beginAction();
  [[nodiscard]] std::uint64_t action() const { return action_; }

  // The files of this machine, for what only a file has (its connection, in tests).
  [[nodiscard]] FileTables& files() { return *files_; }
  // Reports a failure, and gives it back as a refusal: its cause, or its words for a person
  // when it has them.
  Refusal report(Failure failure) const;

 private:
  FailureSink report_;
  std::function<void(const std::string&)> notices_;
  std::set<std::string> noticed_;
  bool ignoreCaseInLocate_ = false;
  std::uint64_t action_ = 1;
  std::unique_ptr<FileTables> files_;
  std::unique_ptr<TeamTables> team_;
};

// A cursor stands on one row of one table at a time.
class Cursor {
 public:
  Cursor() = default;
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  Cursor(Cursor&&) noexcept;
  Cursor& operator=(Cursor&&) noexcept;

  Result<void> open(TableEngine& engine, TextView hostPath);
  void close();
  [[nodiscard]] bool isOpen() const { return table_ != nullptr; }
  // See TableStore::rowChanges; 0 while closed.
  [[nodiscard]] std::uint64_t rowChanges() const;

  // Makes an empty table at `hostPath` with the fields of this cursor's table and a primary key
  // on `keyField`, as TableEngine::createTable does.
  Result<void> createLike(TextView hostPath, std::string_view keyField,
                          IfThere ifThere = IfThere::Refuse) const;

  // What the cursor's refusals say on the status line; the technical line still goes to
  // standard error.
  void setRefusalWording(RefusalWording wording) { wording_ = std::move(wording); }

  // Edit mode lasts through any number of searches, insertions and posts until `close`. A
  // table whose file may not be written (see writeProtected) is refused.
  Result<void> edit();
  [[nodiscard]] bool inEditMode() const { return editMode_; }

  // A new empty row on which the cursor then stands; needs edit mode.
  Result<void> insertrecord();
  // Fields by name, without regard to letter case. Reading a blank field gives "".
  [[nodiscard]] std::optional<Text> field(std::string_view name) const;
  Result<void> setField(std::string_view name, TextView value);
  // Writes the new or changed row; it is durable once this returns true. A changed row is
  // written only while the table holds it as it was read (`asShown` when given: the whole row
  // as a form showed it), else refused as changed or deleted by someone else.
  Result<void> postrecord(const RowValues* asShown = nullptr);
  // The row the cursor stands on as it was read, every field, null as nullopt.
  [[nodiscard]] const RowValues& values() const { return row_; }
  // Why the table refused the cursor's last write.
  [[nodiscard]] TableRefusal refusal() const {
    return table_ ? table_->lastRefusal() : TableRefusal{};
  }
  // Whether the posted row the cursor stands on still holds `asShown`, read again now.
  [[nodiscard]] TableStore::RowNow recordNow(const RowValues& asShown) const;
  // Deletes the row the cursor stands on, which must be posted; needs edit mode. The cursor
  // then stands on the row after it, else the one before, else on none.
  Result<void> deleterecord();

  // Locks the posted row the cursor stands on against other sessions (a team table's; a table
  // file always grants it), until `unlockRecord`, `close` or the end of this process. A new row
  // needs no lock: Locked.
  [[nodiscard]] LockResult lockRecord();
  // Gives up the lock that `lockRecord` took, wherever the cursor stands now.
  void unlockRecord();

  // Exact key search on the table's key field; the cursor stands on the row when found.
  [[nodiscard]] bool qlocate(TextView key);
  // To the first row. The next `locatenext` then starts at that row, so after `home` its i-th
  // call lands on the i-th matching row in table order.
  bool home();
  // On to the next row in table order whose field holds `value`.
  [[nodiscard]] bool locatenext(std::string_view fieldName, TextView value);
  // On to the first row after row `after` (0: from the first row), up to row `upTo` when it is
  // given, whose field's value (a blank one as "") `holds` accepts; false, the cursor staying
  // where it is, when none does.
  bool locateWhere(std::string_view fieldName, const std::function<bool(TextView)>& holds,
                   long long after = 0, std::optional<long long> upTo = {});
  // Runs `body` once for each row, from the first, whose field holds `value`, with the cursor
  // standing on that row.
  template <typename Body>
  void scan(std::string_view fieldName, TextView value, Body&& body) {
    if (!home()) return;
    while (locatenext(fieldName, value)) body();
  }

  // Record by record in table order, as a form shows them: false, the cursor staying where it
  // is, when there is no such row.
  bool next();
  bool prior();
  bool last();
  // The row the cursor stands on, to come back to later; nullopt on none or an unposted row.
  [[nodiscard]] std::optional<long long> recordId() const {
    return pendingInsert_ ? std::nullopt : rowid_;
  }
  bool moveToRecord(long long id);
  // To the row that stands `number`-th (from 1) in table order.
  bool moveToRecordNumber(std::size_t number);
  [[nodiscard]] std::size_t recordCount() const;
  // 1-based position of the row in table order; 0 on none. Both stay as last counted while
  // the table does not answer.
  [[nodiscard]] std::size_t recordNumber() const;
  // See TableStore::unanswered; the refusal names the table by the cursor's path.
  [[nodiscard]] std::uint64_t unanswered() const;
  [[nodiscard]] TableRefusal unansweredRefusal() const;

  [[nodiscard]] std::vector<std::string> fieldNames() const;
  // The fields of the table's primary key, as declared and in the key's order: empty for a
  // table without a key. `qlocate` searches a key of exactly one field.
  [[nodiscard]] std::vector<std::string> keyFields() const;
  // Whether the table has the field, named as `field` and `setField` take it.
  [[nodiscard]] bool hasField(std::string_view name) const;
  // Whether the open table cannot be written (its file, or a team table the user may only
  // read); false for a cursor that is not open.
  [[nodiscard]] bool readOnly() const;
  [[nodiscard]] std::string tableName() const;  // the host path it was opened with

 private:
  bool fieldMatches(std::string_view fieldName, TextView value) const;
  bool fromHome_ = false;  // the last move was `home`
  bool standOn(std::optional<long long> rowid);
  // On a row of a table that holds only its key: the key is the whole row, no read needed.
  bool standOnKey(long long rowid, std::string_view key);
  Refusal report(std::string operation, std::string cause,
                 TableRefusal::Kind kind = TableRefusal::Kind::Other) const;
  // Reports the refusal behind the last failed statement.
  Refusal reportRefusal(std::string operation) const;
  TableEngine* engine_ = nullptr;
  RefusalWording wording_;

  std::shared_ptr<TableStore> table_;
  std::string hostPath_;
  bool editMode_ = false;
  std::optional<long long> rowid_;               // the row the cursor stands on
  bool pendingInsert_ = false;                   // an inserted row not yet posted
  std::vector<std::optional<std::string>> row_;  // the current row's values, UTF-8, by column
  std::vector<bool> changed_;
  RowValues before_;      // a changed field's value as read, where changed_ says so
  std::string searched_;  // the key of the last qlocate, in UTF-8: one buffer for every search
  std::optional<long long> lockedRow_;  // the row whose lock `lockRecord` took
  mutable std::size_t shownCount_ = 0;
  mutable std::size_t shownNumber_ = 0;
};

}  // namespace lexivet::host
