// The team server: one PostgreSQL connection for the whole process, shared by every team table.
// It reconnects by itself after the server went away, and hands the notifications that the
// tables' triggers send to the tables that listen for them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/result.h"

struct pg_conn;
struct pg_result;

namespace lexivet::host {

// The rows of one statement's result.
class TeamResult {
 public:
  explicit TeamResult(pg_result* result) : result_(result) {}
  ~TeamResult();
  TeamResult(TeamResult&& other) noexcept;
  TeamResult& operator=(TeamResult&& other) noexcept;
  TeamResult(const TeamResult&) = delete;
  TeamResult& operator=(const TeamResult&) = delete;

  [[nodiscard]] int rows() const;
  // nullopt for a null.
  [[nodiscard]] std::optional<std::string> text(int row, int column) const;
  [[nodiscard]] std::optional<long long> number(int row, int column) const;
  [[nodiscard]] pg_result* get() const { return result_; }

 private:
  pg_result* result_ = nullptr;
};

// Why a statement failed: the server's SQLSTATE ("" when the server could not be reached), the
// field it names, and a text that names the server, never its password.
struct TeamError {
  std::string state;
  std::string column;
  std::string constraint;
  std::string text;
  [[nodiscard]] bool unreachable() const { return state.empty(); }
};

class TeamServer {
 public:
  using Params = std::vector<std::optional<std::string>>;
  // A lost connection is tried again at the first statement this long after the last attempt,
  // so that a program whose server is gone stays quick to answer with the last reason.
  static constexpr std::chrono::milliseconds kReconnectInterval{1000};
  // How long a connection (or a reconnection) waits for a server that does not answer, unless
  // the connection string or PGCONNECT_TIMEOUT gives its own.
  static constexpr std::chrono::seconds kConnectTimeout{3};

  // Connects with a libpq connection string or URI; credentials come from it, the PG*
  // environment or the password file. Refused with "the team server HOST:PORT/DB cannot be
  // reached: REASON", or that libpq is not installed.
  [[nodiscard]] static Result<std::shared_ptr<TeamServer>> connect(const std::string& conninfo);
  ~TeamServer();
  TeamServer(const TeamServer&) = delete;
  TeamServer& operator=(const TeamServer&) = delete;

  // "host:port/dbname", as messages name the server.
  [[nodiscard]] const std::string& describe() const { return described_; }

  // Runs one statement with every value bound; a lost connection is tried again (at most once
  // a second) before the statement runs.
  std::optional<TeamResult> exec(const std::string& sql, const Params& params = {});
  [[nodiscard]] const TeamError& lastError() const { return error_; }

  // Identifier quoting by the server's rules.
  [[nodiscard]] std::string quoteIdentifier(const std::string& name) const;
  // For the few places where SQL takes no parameter (a trigger's arguments).
  [[nodiscard]] static std::string quoteLiteral(const std::string& value);

  // Listening for one channel: `notified` gets each payload; `reconnected` is called when the
  // connection came back, since notifications sent meanwhile are lost. Listening again after
  // a reconnection is done here. Returns an id for `unlisten`; nullopt when LISTEN failed.
  struct Listener {
    std::function<void(const std::string& payload)> notified;
    std::function<void()> reconnected;
    // Also the notifications of this session's own writes, which its tables apply at once.
    bool ownToo = false;
  };
  std::optional<int> listen(const std::string& channel, Listener listener);
  void unlisten(int id);

  // Takes in what the server has sent, without waiting, and hands the notifications to their
  // listeners. Finds a lost connection too.
  void poll();

  // How many times the connection came back after it was lost.
  [[nodiscard]] std::uint64_t reconnections() const { return reconnections_; }

 private:
  explicit TeamServer(pg_conn* connection);
  // False (with error_ set) while the server cannot be reached.
  bool usable();
  void unreachable(const std::string& reason);
  void relisten();
  void deliver();

  pg_conn* conn_ = nullptr;
  std::string described_;
  TeamError error_;
  std::chrono::steady_clock::time_point lastReset_{};
  std::uint64_t reconnections_ = 0;
  int nextListener_ = 1;
  struct Listening {
    std::string channel;
    Listener listener;
  };
  std::map<int, Listening> listeners_;
};

}  // namespace lexivet::host
