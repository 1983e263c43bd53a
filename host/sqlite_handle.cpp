#include "host/sqlite_handle.h"

#include <utility>

#include "host/sqlite_setup.h"

namespace lexivet::host::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int index, std::string_view utf8) {
  sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bind(int index, long long value) {
  sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bindNull(int index) {
  sqlite3_bind_null(stmt_, index);
}

int Statement::step() {
  return sqlite3_step(stmt_);
}

long long Statement::columnInt(int index) const {
  return sqlite3_column_int64(stmt_, index);
}

std::optional<std::string> Statement::columnText(int index) const {
  if (sqlite3_column_type(stmt_, index) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  const int bytes = sqlite3_column_bytes(stmt_, index);
  return std::string(text, static_cast<std::size_t>(bytes));
}

std::string_view Statement::columnView(int index) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))};
}

Connection::~Connection() {
  sqlite3_close_v2(db_);
}

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

void configureForThisProgram() {
  sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

Result<void> Connection::open(const std::filesystem::path& file, bool create) {
  // Each connection is used by one thread at a time (the host is single-threaded), so SQLite's
  // lock around every call is pure cost.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return refused(std::move(error));
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another process (a dictionary tool) may hold a lock for a moment.
  sqlite3_busy_timeout(db_, 2000);
  return {};
}

std::string Connection::lastError() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "not open";
}

bool Connection::exec(std::string_view sql) {
  return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
  began_ = connection_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (began_ && !done_) connection_.exec("ROLLBACK");
}

bool Transaction::commit() {
  if (!began_ || done_) return false;
  done_ = connection_.exec("COMMIT");
  return done_;
}

}  // namespace lexivet::host::sqlite
