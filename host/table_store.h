// What a cursor needs of one open table, wherever the table lives: a file of this machine or a
// table on the team server. Every cursor on one table in this process shares one store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/result.h"
#include "host/table_refusal.h"

namespace lexivet::host {

// A row's values by column, in declared order; nullopt is a null.
using RowValues = std::vector<std::optional<std::string>>;

struct LockResult {
  enum class Kind {
    Locked,       // this process holds the record's lock now
    HeldByOther,  // another session holds it: the record may be read, not changed
    Unavailable,  // the lock could not be asked for: `reason` says why
    // The lock this process held may have gone with a connection that cannot be made again
    // now (a team table's): `reason` says why, `server` names the server.
    Unreachable,
  };
  Kind kind = Kind::Locked;
  std::string reason;
  std::string server = {};
  bool silent = false;  // Unreachable: the server took the question and gave no answer
};

class TableStore {
 public:
  TableStore() = default;
  virtual ~TableStore() = default;
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  // The table as messages name it.
  [[nodiscard]] virtual std::string name() const = 0;

  [[nodiscard]] virtual const std::vector<std::string>& columns() const = 0;
  // The key field when the table's primary key is one field, else empty.
  [[nodiscard]] virtual const std::string& keyColumn() const = 0;
  // Every field of the primary key, in the key's order: none, one, or several together.
  [[nodiscard]] virtual const std::vector<std::string>& keyColumns() const = 0;
  // The declared name of a field, found without regard to letter case.
  [[nodiscard]] std::optional<std::string> column(std::string_view name) const;
  // Reads the columns and key again after the table was rewritten.
  [[nodiscard]] virtual Result<void> loadSchema() = 0;

  // Exact key search. `action` is the engine's current action: once per action the store
  // brings what it knows of the keys up to date with writes by other programs.
  [[nodiscard]] virtual std::optional<long long> rowByKey(std::string_view key,
                                                          std::uint64_t action) = 0;
  // True when the key is the table's only column, so a key search has read the whole row.
  [[nodiscard]] bool rowIsItsKey() const;

  [[nodiscard]] virtual std::optional<long long> firstRow() = 0;
  [[nodiscard]] virtual std::optional<long long> lastRow() = 0;
  // The neighbours of a row in table order.
  [[nodiscard]] virtual std::optional<long long> rowAfter(long long rowid) = 0;
  [[nodiscard]] virtual std::optional<long long> rowBefore(long long rowid) = 0;
  [[nodiscard]] virtual std::size_t rowCount() = 0;
  // The row that stands `n`-th (from 1) in table order.
  [[nodiscard]] virtual std::optional<long long> rowAt(std::size_t n) = 0;
  // How many rows come up to and including `rowid` in table order.
  [[nodiscard]] virtual std::size_t rowsUpTo(long long rowid) = 0;
  // The next row after `after` whose column equals `value` exactly.
  [[nodiscard]] virtual std::optional<long long> nextMatch(const std::string& column,
                                                           long long after,
                                                           std::string_view value) = 0;
  // The next row after `after` with that column's value, for comparisons made outside SQL.
  [[nodiscard]] virtual std::optional<std::pair<long long, std::optional<std::string>>> nextRow(
      const std::string& column, long long after) = 0;
  [[nodiscard]] virtual std::optional<RowValues> row(long long rowid) = 0;

  // Writes: `set` are the indexes of the columns given, `values` the whole row by column. Each
  // is durable once it returns; on failure lastRefusal/lastError tell why.
  [[nodiscard]] virtual std::optional<long long> insertRow(const std::vector<std::size_t>& set,
                                                           const RowValues& values) = 0;
  [[nodiscard]] virtual bool updateRow(long long rowid, const std::vector<std::size_t>& set,
                                       const RowValues& values) = 0;
  [[nodiscard]] virtual bool deleteRow(long long rowid) = 0;
  // True when this process may not change the table.
  [[nodiscard]] virtual bool readOnly() = 0;
  // Why the last write failed: its kind and fields (the table's name left for the caller),
  // and the technical text.
  [[nodiscard]] virtual TableRefusal lastRefusal() const = 0;
  [[nodiscard]] virtual std::string lastError() const = 0;

  // Grows at every statement that got no answer: the table locked by another program past the
  // moment a form may wait, or its server silent or out of reach. A caller compares it before
  // and after a read, whose empty answer then means nothing.
  [[nodiscard]] virtual std::uint64_t unanswered() const = 0;
  // Why statements go unanswered, as a refusal in kind (Busy, Silent or Unreachable).
  [[nodiscard]] virtual TableRefusal unansweredRefusal() const = 0;

  // Grows whenever this process learns that the table's rows changed: at once for its own
  // writes, and once an action for what other programs committed, as far as the store sees.
  [[nodiscard]] virtual std::uint64_t rowChanges(std::uint64_t action) = 0;

  // A record's lock against other sessions, held until unlocked or until this process's
  // session ends.
  [[nodiscard]] virtual LockResult lockRecord(long long rowid) = 0;
  virtual void unlockRecord(long long rowid) = 0;
};

}  // namespace lexivet::host
