// A table on the team server, behind the same interface as a table file. Table `name` is the
// PostgreSQL table of that name in the connection's default schema: a hidden identity column
// `lexivet_row` gives the rows their ids and their order, the declared fields are text, and a
// trigger made with the table tells every listening program of each row's change, so the key
// index in memory follows the other programs' writes from their next action on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_index.h"
#include "host/table_copy.h"
#include "host/table_store.h"
#include "host/team_server.h"

namespace lexivet::host {

// The hidden column that gives the rows of a team table their ids.
inline constexpr std::string_view kTeamRowColumn = "lexivet_row";
// The error of TeamTable::open for a table of that name that this host did not make.
inline constexpr std::string_view kNotATeamTable = "not a table of this host";

class TeamTable final : public TableStore {
 public:
  // Opens an existing team table; refused when it is not there, is not a table of this host,
  // or the server cannot be reached.
  [[nodiscard]] static Result<std::shared_ptr<TeamTable>> open(std::shared_ptr<TeamServer> server,
                                                               const std::string& name);
  // Whether the table is there; refused when the server cannot tell.
  [[nodiscard]] static Result<bool> exists(TeamServer& server, const std::string& name);
  // Makes the table with its trigger, `key` (when given) its primary key: true when made, false
  // when it was there already (never touched then).
  [[nodiscard]] static Result<bool> create(TeamServer& server, const std::string& name,
                                           const std::vector<std::string>& columns,
                                           std::string_view key);
  // Replaces whatever table of that name is there by one holding `rows`, in one transaction.
  [[nodiscard]] static Result<void> write(TeamServer& server, const std::string& name,
                                          const std::vector<std::string>& columns,
                                          const std::vector<std::vector<std::string>>& rows,
                                          std::string_view key);

  // What copyIn made of each table.
  enum class CopiedIn { Made, Filled, There };
  // Makes each table as a team table (Made) and copies its rows in, or fills one that is there
  // empty with the same fields (Filled), or leaves one that holds them already (There), all in
  // one transaction; refused, nothing copied, when one is there with other fields or rows.
  [[nodiscard]] static Result<std::vector<CopiedIn>> copyIn(TeamServer& server,
                                                            const std::vector<TableCopy>& tables);
  // The tables as they are, all read from one snapshot; refused when one is not there or is
  // not a team table.
  [[nodiscard]] static Result<std::vector<TableCopy>> copyOut(
      TeamServer& server, const std::vector<std::string>& names);

  ~TeamTable() override;

  [[nodiscard]] std::string name() const override;
  [[nodiscard]] const std::vector<std::string>& columns() const override { return columns_; }
  [[nodiscard]] const std::string& keyColumn() const override { return keyColumn_; }
  [[nodiscard]] const std::vector<std::string>& keyColumns() const override { return keyColumns_; }
  [[nodiscard]] Result<void> loadSchema() override;

  // Through the key index, loaded on first use and after every reconnection, and kept up to
  // date by this connection's own writes and the notifications of the others'.
  [[nodiscard]] std::optional<long long> rowByKey(std::string_view key,
                                                  std::uint64_t action) override;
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
  [[nodiscard]] RowNow rowNow(long long rowid, const RowValues& read) override;

  [[nodiscard]] std::optional<long long> insertRow(const std::vector<std::size_t>& set,
                                                   const RowValues& values) override;
  [[nodiscard]] bool updateRow(long long rowid, const std::vector<std::size_t>& set,
                               const RowValues& values, const RowValues& read) override;
  [[nodiscard]] bool deleteRow(long long rowid) override;
  [[nodiscard]] std::uint64_t rowChanges(std::uint64_t action) override;
  // No INSERT or UPDATE right on the table.
  [[nodiscard]] bool readOnly() override;
  [[nodiscard]] TableRefusal lastRefusal() const override { return refusal_; }
  [[nodiscard]] std::string lastError() const override { return error_; }
  [[nodiscard]] std::uint64_t unanswered() const override { return server_->unanswered(); }
  [[nodiscard]] TableRefusal unansweredRefusal() const override;

  // A session-level advisory lock on (the table's oid, the row): it ends with the connection,
  // so a program that dies leaves none.
  [[nodiscard]] LockResult lockRecord(long long rowid) override;
  void unlockRecord(long long rowid) override;

  // The batch tools' work on a table keyed by one field, each call one transaction.
  // Inserts (skipping those there) or deletes the rows with these keys; `changed[i]` tells
  // whether key i changed the table.
  bool changeKeys(bool insert, const std::vector<std::string>& keys, std::vector<bool>& changed);
  // The values of `fields` of each row in table order (a null as nullopt), in one snapshot.
  bool scan(const std::vector<std::string>& fields,
            const std::function<void(const std::vector<std::optional<std::string>>&)>& row);

 private:
  // The row numbered `rowid`, all its fields by columns_; nullopt, told, when the server failed.
  [[nodiscard]] std::optional<TeamResult> selectRow(long long rowid);
  TeamTable(std::shared_ptr<TeamServer> server, std::string name);
  // The statement failed: keeps why, for lastRefusal and lastError.
  void failed();
  [[nodiscard]] std::optional<long long> number(const std::string& sql,
                                                const TeamServer::Params& params = {});
  bool loadKeys();
  void notified(const std::string& payload);
  [[nodiscard]] std::string table() const;  // the quoted name

  std::shared_ptr<TeamServer> server_;
  std::string name_;
  long long oid_ = 0;
  std::vector<std::string> columns_;
  std::string keyColumn_;
  std::vector<std::string> keyColumns_;
  std::optional<int> listening_;

  KeyIndex keyIndex_;
  std::uint64_t loadTriedIn_ = 0;  // the action of the last load of the keys
  std::uint64_t rowChanges_ = 0;   // this connection's writes and the others' it was told of
  bool indexed_ = false;           // the index holds every key, as of the notifications taken in
  std::set<long long> locked_;
  TableRefusal refusal_;
  std::string error_;
};

}  // namespace lexivet::host
