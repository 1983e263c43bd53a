/*
 * Opens SQLite files, runs statements and transactions on them, and limits how long a statement
 * waits for another program's lock. Statement and Connection each own one SQLite handle, and a
 * move leaves the source's handle null, so it is released once. The wait limit is shared by the
 * whole process, while the record of waits and refusals belongs to a connection and moves with it.
 */
#include "host/sqlite_handle.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "host/sqlite_setup.h"

namespace lexivet::host::sqlite {

namespace {

using Clock = std::chrono::steady_clock;

// The busy handler reads this at each call, so a new limit also reaches connections that are
// already open.
std::atomic<int> lockWaitMs{2000};
// Set by a program that cannot afford to wait: statements soon after a wait ran out are
// refused at once.
std::atomic<bool> refuseAfterWait{false};
// "The next moment": an action's statements, and the next repaint's.
constexpr auto kRefusedAtOnceFor = std::chrono::milliseconds(500);

}  // namespace

// Kept on the heap because SQLite holds its raw address: moving a Connection moves the pointer and
// leaves this object where it is. A gaveUp at the default time point means that no wait has run
// out yet.
struct Connection::LockWaiting {
  Clock::time_point started{};
  Clock::time_point gaveUp{};
  std::uint64_t refusals = 0;
};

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

// sqlite3_reset alone keeps the bound values; clearing them makes a parameter that the next use
// does not bind null instead of last time's value.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive this call.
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
  // The type is asked first, because reading the text may convert the value and leave its type
  // undefined.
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

Connection::Connection() = default;

Connection::~Connection() {
  sqlite3_close_v2(db_);
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), lockWaiting_(std::move(other.lockWaiting_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
    lockWaiting_ = std::move(other.lockWaiting_);
  }
  return *this;
}

// SQLite passes how often it has called for this same lock; 1 makes it try again, 0 lets the
// statement fail as busy. With a limit of 5 ms the sleeps are about 2, 2 and 1 ms, and the next
// call refuses.
int Connection::waitForLock(void* state, int count) {
  auto& waiting = *static_cast<LockWaiting*>(state);
  const auto now = Clock::now();
  if (count == 0) {
    // These refusals leave gaveUp alone, so the window closes 500 ms after the wait that ran out,
    // however many statements are refused in it.
    if (refuseAfterWait && waiting.gaveUp != Clock::time_point{} &&
        now - waiting.gaveUp < kRefusedAtOnceFor) {
      ++waiting.refusals;
      return 0;
    }
    waiting.started = now;
  }
  const auto wait = std::chrono::milliseconds(lockWaitMs.load());
  if (now - waiting.started >= wait) {
    waiting.gaveUp = now;
    ++waiting.refusals;
    return 0;
  }
  std::this_thread::sleep_for(
      std::min<Clock::duration>(std::chrono::milliseconds(2), waiting.started + wait - now));
  return 1;
}

void setLockWait(int milliseconds) {
  lockWaitMs = milliseconds;
  refuseAfterWait = true;
}

void configureForThisProgram() {
  sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

Result<void> Connection::open(const std::filesystem::path& file, bool create) {
  // Each connection is used by one thread at a time (the host is single-threaded), so SQLite's
  // lock around every call is pure cost.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed; it
    // is null only when there was no memory for it.
    std::string error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return refused(std::move(error));
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another process (a dictionary tool) may hold a lock for a moment.
  if (!lockWaiting_) lockWaiting_ = std::make_unique<LockWaiting>();
  sqlite3_busy_handler(db_, &Connection::waitForLock, lockWaiting_.get());
  return {};
}

std::uint64_t Connection::lockRefusals() const {
  return lockWaiting_ ? lockWaiting_->refusals : 0;
}

std::string Connection::lastError() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "not open";
}

bool Connection::exec(std::string_view sql) {
  return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
  // IMMEDIATE takes the write lock here, so waiting for another writer happens before the first
  // change and not halfway through. Callers must check began().
  began_ = connection_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (began_ && !done_) connection_.exec("ROLLBACK");
}

bool Transaction::commit() {
  if (!began_ || done_) return false;
  // A failed COMMIT leaves done_ false, so the destructor still rolls back.
  done_ = connection_.exec("COMMIT");
  return done_;
}

}  // namespace lexivet::host::sqlite
