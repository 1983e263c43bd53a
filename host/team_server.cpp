#include "host/team_server.h"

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

Result<std::shared_ptr<TeamServer>> TeamServer::connect(const std::string& conninfo) {
  if (libPq() == nullptr) return refused(libPqError());
  // Every action may try a lost connection again, and libpq would wait for a server gone
  // silent as long as TCP does. The bound comes before the caller's string, so that string
  // (or PGCONNECT_TIMEOUT, which a bound given here would hide) may set its own.
  const std::string seconds = std::to_string(kConnectTimeout.count());
  const char* envTimeout = std::getenv("PGCONNECT_TIMEOUT");
  const int first = envTimeout != nullptr && *envTimeout != '\0' ? 1 : 0;
  // The encoding is given after the caller's string, so it holds whatever that says; libpq
  // sets it again on every reconnection.
  const char* keywords[] = {"connect_timeout", "dbname", "client_encoding",
                            "fallback_application_name", nullptr};
  const char* values[] = {seconds.c_str(), conninfo.c_str(), "UTF8", "lexivet", nullptr};
  PGconn* conn = pq().PQconnectdbParams(keywords + first, values + first, 1);
  if (conn == nullptr) return refused("the team server cannot be reached: out of memory");
  if (pq().PQstatus(conn) != CONNECTION_OK) {
    Refusal why =
        refused(unreachableText(describeConnection(conn), firstLine(pq().PQerrorMessage(conn))));
    pq().PQfinish(conn);
    return why;
  }
  // The server's notices ("table does not exist, skipping") are no business of the person at
  // the desktop; libpq would print them on standard error.
  pq().PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  return std::shared_ptr<TeamServer>(new TeamServer(conn));
}

TeamServer::TeamServer(pg_conn* connection)
    : conn_(connection), described_(describeConnection(connection)) {}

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
  error_ = TeamError{{}, {}, {}, unreachableText(described_, reason)};
}

bool TeamServer::usable() {
  if (pq().PQstatus(conn_) == CONNECTION_OK) return true;
  const auto now = std::chrono::steady_clock::now();
  // Each attempt waits for the server's answer or a refused connection, and for a server gone
  // silent no longer than the connection's timeout.
  if (now - lastReset_ < kReconnectInterval) return false;
  lastReset_ = now;
  pq().PQreset(conn_);
  if (pq().PQstatus(conn_) != CONNECTION_OK) {
    unreachable(firstLine(pq().PQerrorMessage(conn_)));
    return false;
  }
  ++reconnections_;
  relisten();
  std::vector<std::function<void()>> told;
  for (const auto& [id, listening] : listeners_) {
    if (listening.listener.reconnected) told.push_back(listening.listener.reconnected);
  }
  for (const auto& reconnected : told) reconnected();
  return true;
}

std::optional<TeamResult> TeamServer::exec(const std::string& sql, const Params& params) {
  if (!usable()) {
    if (error_.text.empty()) unreachable("the connection was lost");
    return std::nullopt;
  }
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
  TeamResult result(pq().PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                      values.data(), nullptr, nullptr, 0));
  PGresult* raw = result.get();
  const ExecStatusType status = raw != nullptr ? pq().PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  if (pq().PQstatus(conn_) != CONNECTION_OK || raw == nullptr) {
    unreachable(firstLine(pq().PQerrorMessage(conn_)));
    return std::nullopt;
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
  if (pq().PQstatus(conn_) == CONNECTION_OK) exec("UNLISTEN " + quoteIdentifier(channel));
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
  if (pq().PQstatus(conn_) != CONNECTION_OK) {
    // Back as soon as the server is: the listeners reload what they missed.
    usable();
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
