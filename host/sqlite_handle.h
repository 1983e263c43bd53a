// Thin RAII over SQLite: a connection, prepared statements and a transaction, so no finalize,
// close or rollback is ever forgotten.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/result.h"
#include "host/sql_identifier.h"

namespace lexivet::host::sqlite {

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  [[nodiscard]] bool ok() const { return stmt_ != nullptr; }
  void reset();
  void bind(int index, std::string_view utf8);
  void bind(int index, long long value);
  void bindNull(int index);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  [[nodiscard]] long long columnInt(int index) const;
  [[nodiscard]] std::optional<std::string> columnText(int index) const;
  // The column's UTF-8 bytes without a copy, valid until the next step; "" for a null.
  [[nodiscard]] std::string_view columnView(int index) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing file (create = false) or makes it.
  Result<void> open(const std::filesystem::path& file, bool create);
  [[nodiscard]] sqlite3* get() const { return db_; }
  [[nodiscard]] std::string lastError() const;
  // Runs statements that take no values; false on error (see lastError).
  bool exec(std::string_view sql);
  // How many statements were refused because another program held the file locked past the
  // wait (see setLockWait).
  [[nodiscard]] std::uint64_t lockRefusals() const;

 private:
  // SQLite's busy handler: waits as setLockWait says.
  struct LockWaiting;
  static int waitForLock(void* state, int count);

  sqlite3* db_ = nullptr;
  std::unique_ptr<LockWaiting> lockWaiting_;
};

// Rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  [[nodiscard]] bool began() const { return began_; }
  bool commit();

 private:
  Connection& connection_;
  bool began_ = false;
  bool done_ = false;
};

// The same rule as on the team server, under the name the SQLite code knows.
using host::quoteIdentifier;

}  // namespace lexivet::host::sqlite
