#include "host/team_server.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "host/libpq_library.h"
#include "host/sql_identifier.h"

namespace lexivet::host {

namespace {

// The functions of the libpq that connect() loaded: every server and result comes after it.
const LibPq& pq() {
  return *libPq();
}

// libpq's messages end in a line break and may run over several lines: the first says why.
std::string firstLine(const char* message) {
  std::string text = message != nullptr ? message : "";
  if (const std::size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text.empty() ? "no reason given" : text;
}

std::string describeConnection(const PGconn* conn) {
  const auto value = [](const char* v) { return std::string(v != nullptr ? v : ""); };
  return value(pq().PQhost(conn)) + ":" + value(pq().PQport(conn)) + "/" + value(pq().PQdb(conn));
}

std::string unreachableText(const std::string& server, const std::string& reason) {
  return "the team server " + server + " cannot be reached: " + reason;
}

std::string silentText(const std::string& server) {
  return "the team server " + server + " does not answer";
}

using Clock = std::chrono::steady_clock;

std::function<void()>& waitHook() {
  static std::function<void()> hook;
  return hook;
}

// Who logs in and with what are cut out of libpq's reasons, which may quote them ("password
// authentication failed for user ..."); the server's name and the options' values may show.
std::vector<std::string> secretsOf(PQconninfoOption* options) {
  std::vector<std::string> secrets;
  for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
    if (o->val == nullptr || std::string_view(o->val).size() < 2) continue;
    const std::string_view keyword = o->keyword;
    if (keyword == "user" || keyword == "password" || keyword == "sslpassword") {
      secrets.emplace_back(o->val);
    }
  }
  // The longest first, so that one holding another is cut whole.
  std::sort(secrets.begin(), secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return secrets;
}

std::string withoutSecrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3)) {
      text.replace(at, secret.size(), "...");
    }
  }
  return text;
}

}  // namespace

TeamResult::~TeamResult() {
  if (result_ != nullptr) pq().PQclear(result_);
}

TeamResult::TeamResult(TeamResult&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)) {}

TeamResult& TeamResult::operator=(TeamResult&& other) noexcept {
  if (this != &other) {
    if (result_ != nullptr) pq().PQclear(result_);
    result_ = std::exchange(other.result_, nullptr);
  }
  return *this;
}

int TeamResult::rows() const {
  return pq().PQntuples(result_);
}

std::optional<std::string> TeamResult::text(int row, int column) const {
  if (row >= pq().PQntuples(result_) || column >= pq().PQnfields(result_) ||
      pq().PQgetisnull(result_, row, column)) {
    return std::nullopt;
  }
  return std::string(pq().PQgetvalue(result_, row, column),
                     static_cast<std::size_t>(pq().PQgetlength(result_, row, column)));
}

std::optional<long long> TeamResult::number(int row, int column) const {
  const auto value = text(row, column);
  if (!value) return std::nullopt;
  try {
    return std::stoll(*value);
  } catch (...) {
    return std::nullopt;
  }
}

Result<std::shared_ptr<TeamServer>> TeamServer::connect(const std::string& conninfo,
                                                        bool evenIfAway) {
  if (libPq() == nullptr) return refused(libPqError());
  // Read first, so that libpq's own complaint, which quotes the string, is never shown.
  char* parseError = nullptr;
  PQconninfoOption* options = pq().PQconninfoParse(conninfo.c_str(), &parseError);
  if (parseError != nullptr) pq().PQfreemem(parseError);
  if (options == nullptr) return refused(kUnreadableConnection);
  std::vector<std::string> secrets = secretsOf(options);
  pq().PQconninfoFree(options);
  // Every action may try a lost connection again, and libpq would wait for a server gone
  // silent as long as TCP does. The bounds come before the caller's string, so that string
  // (or PGCONNECT_TIMEOUT, which a bound given here would hide) may set its own. Keepalives
  // find a network gone quiet under an idle connection, tcp_user_timeout one gone under a
  // statement.
  const std::string seconds = std::to_string(kConnectTimeout.count());
  const std::string userTimeout =
      std::to_string(std::chrono::milliseconds(kAnswerDeadline).count() * 2);
  const char* envTimeout = std::getenv("PGCONNECT_TIMEOUT");
  const int first = envTimeout != nullptr && *envTimeout != '\0' ? 1 : 0;
  // The encoding is given after the caller's string, so it holds whatever that says; libpq
  // sets it again on every reconnection.
  const char* keywords[] = {"connect_timeout",
                            "keepalives",
                            "keepalives_idle",
                            "keepalives_interval",
                            "keepalives_count",
                            "tcp_user_timeout",
                            "dbname",
                            "client_encoding",
                            "fallback_application_name",
                            nullptr};
  const char* values[] = {seconds.c_str(),  "1",    "10",      "5",    "3", userTimeout.c_str(),
                          conninfo.c_str(), "UTF8", "lexivet", nullptr};
  PGconn* conn = pq().PQconnectdbParams(keywords + first, values + first, 1);
  if (conn == nullptr) return refused("the team server cannot be reached: out of memory");
  // The server's notices ("table does not exist, skipping") are no business of the person at
  // the desktop; libpq would print them on standard error.
  pq().PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  if (pq().PQstatus(conn) != CONNECTION_OK) {
    const std::string why = unreachableText(
        describeConnection(conn), withoutSecrets(firstLine(pq().PQerrorMessage(conn)), secrets));
    if (evenIfAway) {
      std::shared_ptr<TeamServer> away(new TeamServer(conn, std::move(secrets)));
      away->error_ = TeamError{{}, {}, {}, why};
      away->lastReset_ = Clock::now();
      return away;
    }
    pq().PQfinish(conn);
    return refused(why);
  }
  return std::shared_ptr<TeamServer>(new TeamServer(conn, std::move(secrets)));
}

TeamServer::TeamServer(pg_conn* connection, std::vector<std::string> secrets)
    : conn_(connection), secrets_(std::move(secrets)), described_(describeConnection(connection)) {}

std::optional<std::string> TeamServer::withDatabase(const std::string& conninfo,
                                                    const std::string& dbname) {
  if (libPq() == nullptr) return std::nullopt;
  char* parseError = nullptr;
  PQconninfoOption* options = pq().PQconninfoParse(conninfo.c_str(), &parseError);
  if (parseError != nullptr) pq().PQfreemem(parseError);
  if (options == nullptr) return std::nullopt;
  const auto quoted = [](std::string_view value) {
    std::string out = "'";
    for (const char c : value) {
      if (c == '\\' || c == '\'') out += '\\';
      out += c;
    }
    return out + "'";
  };
  std::string out;
  for (PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
    const std::string_view keyword = o->keyword;
    if (keyword == "dbname" || o->val == nullptr) continue;
    out += std::string(keyword) + "=" + quoted(o->val) + " ";
  }
  pq().PQconninfoFree(options);
  return out + "dbname=" + quoted(dbname);
}

void TeamServer::setWaitHook(std::function<void()> hook) {
  waitHook() = std::move(hook);
}

bool TeamServer::connected() const {
  return !resetting_ && pq().PQstatus(conn_) == CONNECTION_OK;
}

TeamServer::~TeamServer() {
  pq().PQfinish(conn_);
}

std::string TeamServer::quoteLiteral(const std::string& value) {
  // E'' takes the backslash as an escape whatever standard_conforming_strings says.
  std::string quoted = "E'";
  for (const char c : value) {
    if (c == '\'' || c == '\\') quoted += c;
    quoted += c;
  }
  return quoted + "'";
}

std::string TeamServer::quoteIdentifier(const std::string& name) const {
  return host::quoteIdentifier(name);
}

void TeamServer::unreachable(const std::string& reason) {
  error_ = TeamError{{}, {}, {}, unreachableText(described_, withoutSecrets(reason, secrets_))};
}

void TeamServer::waitForSocket(bool forWriting, std::chrono::milliseconds wait) {
  // In slices, so that the windows are repainted meanwhile.
  constexpr auto kSlice = std::chrono::milliseconds(15);
  pollfd socket{pq().PQsocket(conn_), static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
  const auto slice = std::min(wait, kSlice);
  if (socket.fd >= 0) ::poll(&socket, 1, static_cast<int>(slice.count()));
  if (waitHook()) waitHook()();
}

void TeamServer::startReset() {
  const auto now = Clock::now();
  lastReset_ = now;
  resetStarted_ = now;
  resetting_ = pq().PQresetStart(conn_) == 1;
  if (!resetting_) unreachable(firstLine(pq().PQerrorMessage(conn_)));
}

bool TeamServer::driveReset(std::chrono::milliseconds wait) {
  const auto until = Clock::now() + wait;
  for (;;) {
    const PostgresPollingStatusType status = pq().PQresetPoll(conn_);
    if (status == PGRES_POLLING_OK) {
      resetting_ = false;
      ++reconnections_;
      relisten();
      std::vector<std::function<void()>> told;
      for (const auto& [id, listening] : listeners_) {
        if (listening.listener.reconnected) told.push_back(listening.listener.reconnected);
      }
      for (const auto& reconnected : told) reconnected();
      return true;
    }
    const auto now = Clock::now();
    if (status == PGRES_POLLING_FAILED) {
      resetting_ = false;
      unreachable(firstLine(pq().PQerrorMessage(conn_)));
      return false;
    }
    if (now - resetStarted_ >= kConnectTimeout) {
      // Tried again from the start after the interval.
      resetting_ = false;
      unreachable("timeout expired");
      return false;
    }
    if (now >= until) {
      if (wait.count() > 0) gaveUp_ = now;
      if (error_.text.empty() || !error_.unreachable()) unreachable("the connection was lost");
      return false;
    }
    waitForSocket(status == PGRES_POLLING_WRITING,
                  std::chrono::duration_cast<std::chrono::milliseconds>(until - now));
  }
}

bool TeamServer::usable() {
  if (!resetting_ && pq().PQstatus(conn_) == CONNECTION_OK) return true;
  const auto now = Clock::now();
  if (!resetting_) {
    if (now - lastReset_ < kReconnectInterval) return false;
    startReset();
    if (!resetting_) return false;
  }
  const bool mayWait = now - gaveUp_ >= kRefusedAtOnceFor;
  return driveReset(mayWait ? kReconnectWait : std::chrono::milliseconds(0));
}

pg_result* TeamServer::awaitAnswer() {
  const auto deadline = Clock::now() + kAnswerDeadline;
  PGresult* last = nullptr;
  for (;;) {
    if (pq().PQconsumeInput(conn_) == 0) break;
    while (pq().PQisBusy(conn_) == 0) {
      PGresult* next = pq().PQgetResult(conn_);
      if (next == nullptr) {
        if (last == nullptr) unreachable(firstLine(pq().PQerrorMessage(conn_)));
        return last;
      }
      if (last != nullptr) pq().PQclear(last);
      last = next;
    }
    const auto now = Clock::now();
    if (now >= deadline) {
      if (last != nullptr) pq().PQclear(last);
      gaveUp_ = now;
      error_ = TeamError{{}, {}, {}, silentText(described_), true};
      // A connection with a statement in flight is of no more use; the new one is made as
      // the server answers again.
      startReset();
      error_ = TeamError{{}, {}, {}, silentText(described_), true};
      return nullptr;
    }
    waitForSocket(false, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
  }
  if (last != nullptr) pq().PQclear(last);
  unreachable(firstLine(pq().PQerrorMessage(conn_)));
  return nullptr;
}

std::optional<TeamResult> TeamServer::exec(const std::string& sql, const Params& params) {
  const auto unanswered = [this] {
    ++unanswered_;
    return std::nullopt;
  };
  // Asked for from within a wait (a timer's work while the windows repaint): the connection
  // is taken.
  if (inExec_) {
    error_ = TeamError{{}, {}, {}, silentText(described_), true};
    return unanswered();
  }
  // A connection that the server closed (a restart) is seen before the statement goes, so
  // that it goes on the new one rather than being lost with the old.
  if (!resetting_ && pq().PQstatus(conn_) == CONNECTION_OK &&
      pq().PQtransactionStatus(conn_) == PQTRANS_IDLE && pq().PQconsumeInput(conn_) == 0) {
    lastReset_ = {};
  }
  if (!usable()) {
    if (error_.text.empty()) unreachable("the connection was lost");
    return unanswered();
  }
  inExec_ = true;
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
  PGresult* raw = nullptr;
  if (pq().PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                             values.data(), nullptr, nullptr, 0) == 1) {
    raw = awaitAnswer();
  } else {
    unreachable(firstLine(pq().PQerrorMessage(conn_)));
  }
  inExec_ = false;
  if (raw == nullptr) return unanswered();
  TeamResult result(raw);
  const ExecStatusType status = pq().PQresultStatus(raw);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  if (pq().PQstatus(conn_) != CONNECTION_OK) {
    unreachable(firstLine(pq().PQerrorMessage(conn_)));
    return unanswered();
  }
  const auto field = [raw](int code) {
    const char* value = pq().PQresultErrorField(raw, code);
    return std::string(value != nullptr ? value : "");
  };
  error_ =
      TeamError{field(PG_DIAG_SQLSTATE), field(PG_DIAG_COLUMN_NAME), field(PG_DIAG_CONSTRAINT_NAME),
                described_ + ": " + field(PG_DIAG_MESSAGE_PRIMARY)};
  return std::nullopt;
}

std::optional<int> TeamServer::listen(const std::string& channel, Listener listener) {
  if (!exec("LISTEN " + quoteIdentifier(channel))) return std::nullopt;
  const int id = nextListener_++;
  listeners_[id] = Listening{channel, std::move(listener)};
  return id;
}

void TeamServer::unlisten(int id) {
  const auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  const std::string channel = it->second.channel;
  listeners_.erase(it);
  for (const auto& [other, listening] : listeners_) {
    if (listening.channel == channel) return;
  }
  if (connected()) exec("UNLISTEN " + quoteIdentifier(channel));
}

void TeamServer::relisten() {
  std::vector<std::string> channels;
  for (const auto& [id, listening] : listeners_) channels.push_back(listening.channel);
  for (const auto& channel : channels) {
    const std::string sql = "LISTEN " + quoteIdentifier(channel);
    pq().PQclear(pq().PQexec(conn_, sql.c_str()));
  }
}

void TeamServer::poll() {
  // Within a statement's wait the answer is the statement's to read.
  if (inExec_) return;
  if (resetting_ || pq().PQstatus(conn_) != CONNECTION_OK) {
    // Back as soon as the server is, never waiting here: the listeners reload what they missed.
    const auto now = Clock::now();
    if (!resetting_ && now - lastReset_ >= kReconnectInterval) startReset();
    if (resetting_) driveReset(std::chrono::milliseconds(0));
    return;
  }
  if (pq().PQconsumeInput(conn_) == 0) {
    unreachable(firstLine(pq().PQerrorMessage(conn_)));
    return;
  }
  deliver();
}

void TeamServer::deliver() {
  while (PGnotify* notify = pq().PQnotifies(conn_)) {
    const std::string channel = notify->relname;
    const std::string payload = notify->extra != nullptr ? notify->extra : "";
    const bool own = notify->be_pid == pq().PQbackendPID(conn_);
    pq().PQfreemem(notify);
    std::vector<std::function<void(const std::string&)>> told;
    for (const auto& [id, listening] : listeners_) {
      if (listening.channel == channel && listening.listener.notified &&
          (!own || listening.listener.ownToo)) {
        told.push_back(listening.listener.notified);
      }
    }
    for (const auto& notified : told) notified(payload);
  }
}

}  // namespace lexivet::host
