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
  // The server took the statement and gave no answer in time (a subset of unreachable).
  bool silent = false;
  [[nodiscard]] bool unreachable() const { return state.empty(); }
};

// What messages say of a connection string that libpq cannot read: never the string, which may
// hold a password.
inline constexpr const char* kUnreadableConnection =
    "the team server's connection string cannot be read (check LEXIVET_TEAM or --team)";

class TeamServer {
 public:
  using Params = std::vector<std::optional<std::string>>;
  // A lost connection is tried again at the first statement this long after the last attempt,
  // so that a program whose server is gone stays quick to answer with the last reason.
  static constexpr std::chrono::milliseconds kReconnectInterval{1000};
  // How long a connection (or a reconnection) waits for a server that does not answer, unless
  // the connection string or PGCONNECT_TIMEOUT gives its own.
  static constexpr std::chrono::seconds kConnectTimeout{3};
  // How long a statement waits for its answer. A backend that stopped (or a network cut) never
  // answers, and a server-side timeout cannot end what the server does not run: past this the
  // connection is dropped, which ends its session (and its locks) on the server once that
  // runs again, and a new one is made.
  static constexpr std::chrono::seconds kAnswerDeadline{4};
  // How long a statement waits for a new connection to be made, at most; the rest of the
  // attempt goes on in `poll`.
  static constexpr std::chrono::milliseconds kReconnectWait{250};
  // Once a wait ran out, the statements of the next moment are refused at once, so that an
  // action of many statements waits only once.
  static constexpr std::chrono::milliseconds kRefusedAtOnceFor{500};

  // Called every few milliseconds while a statement or a reconnection waits, so that a program
  // may repaint its windows meanwhile (never to run another statement: one asked for during
  // a wait is refused as unanswered). The same for every server of the process.
  static void setWaitHook(std::function<void()> hook);

  // Connects with a libpq connection string or URI; credentials come from it, the PG*
  // environment or the password file. Refused with kUnreadableConnection, "the team server
  // HOST:PORT/DB cannot be reached: REASON" (the reason never quoting a value of the string
  // but its server's), or that libpq is not installed. With `evenIfAway`, a server that
  // cannot be reached now still gives a TeamServer, which connects once it can (the desktop's
  // way: a server down at its start is taken up when it comes).
  [[nodiscard]] static Result<std::shared_ptr<TeamServer>> connect(const std::string& conninfo,
                                                                   bool evenIfAway = false);
  ~TeamServer();
  TeamServer(const TeamServer&) = delete;
  TeamServer& operator=(const TeamServer&) = delete;

  // The same connection string (or URI) for another database, as keyword=value pairs; nullopt
  // when libpq cannot read it (or is not installed).
  [[nodiscard]] static std::optional<std::string> withDatabase(const std::string& conninfo,
                                                               const std::string& dbname);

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
  // How many statements got no answer (the server silent or out of reach); see
  // TableStore::unanswered.
  [[nodiscard]] std::uint64_t unanswered() const { return unanswered_; }
  // Whether the connection is up now, without trying it.
  [[nodiscard]] bool connected() const;

 private:
  TeamServer(pg_conn* connection, std::vector<std::string> secrets);
  // False (with error_ set) while the server cannot be reached.
  bool usable();
  // Starts making the connection anew, and drives that on for at most `wait`: true once made.
  void startReset();
  bool driveReset(std::chrono::milliseconds wait);
  // Waits for the answer to the statement sent, up to the deadline: the last result, or
  // nullptr (error_ set) when none came.
  pg_result* awaitAnswer();
  // Waits up to `wait` for the socket (`forWriting` else for reading), calling the hook.
  void waitForSocket(bool forWriting, std::chrono::milliseconds wait);
  void unreachable(const std::string& reason);
  void relisten();
  void deliver();

  pg_conn* conn_ = nullptr;
  // The values of the connection string that no message may show (its user, password...).
  std::vector<std::string> secrets_;
  std::string described_;
  bool resetting_ = false;
  bool inExec_ = false;
  std::chrono::steady_clock::time_point resetStarted_{};
  std::chrono::steady_clock::time_point gaveUp_{};
  std::uint64_t unanswered_ = 0;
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
