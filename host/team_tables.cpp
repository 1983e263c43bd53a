/*
 * Maps a host path to a table name and hands the work to a shared TeamTable or, where no open
 * store is needed, to TeamTable's static calls. `open_` keeps only weak references, so a store
 * lives as long as someone outside holds it. setServer and setAway decide which server is asked,
 * and which refusal is given when there is none.
 */
#include "host/team_tables.h"

#include <utility>

#include "host/host_path.h"
#include "host/team_server.h"
#include "host/team_table.h"

namespace lexivet::host {

TeamTables::TeamTables() = default;
TeamTables::~TeamTables() = default;

// Clearing `open_` closes nothing that is still held elsewhere; it makes the next table() open a
// store on the new server.
void TeamTables::setServer(std::shared_ptr<TeamServer> server) {
  server_ = std::move(server);
  named_ = server_ != nullptr;
  away_ = refused(std::string(kNoTeamServer));
  open_.clear();
}

void TeamTables::setAway(Refusal why) {
  // Must come first: setServer resets `named_` and `away_`, which are then set for a server that
  // was named but is not there.
  setServer(nullptr);
  named_ = true;
  away_ = std::move(why);
}

std::shared_ptr<TeamTable> TeamTables::opened(const std::string& name) const {
  // An expired entry locks to nullptr, just like a name never opened.
  const auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->second.lock();
}

Result<std::shared_ptr<TeamTable>> TeamTables::table(const std::string& name) {
  if (auto shared = opened(name)) return shared;
  if (!server_) return absent();
  auto table = TeamTable::open(server_, name);
  // Only a successful open is kept, so a refused one is tried again at the next call.
  if (table) open_[name] = *table;
  return table;
}

std::string TeamTables::describe(TextView hostPath) const {
  const std::string name = ":TEAM:" + teamTableOf(hostPath).value_or("");
  return server_ ? name + " on " + server_->describe() : name;
}

Result<std::shared_ptr<TableStore>> TeamTables::store(TextView hostPath) {
  auto found = table(teamTableOf(hostPath).value_or(""));
  if (!found) return found.error();
  return std::shared_ptr<TableStore>(std::move(*found));
}

bool TeamTables::isTable(TextView hostPath) {
  const std::string name = teamTableOf(hostPath).value_or("");
  if (opened(name)) return true;
  // A server that cannot tell counts as false here and in holdsNoTable, so false from one does not
  // mean true from the other.
  return server_ && TeamTable::exists(*server_, name).value_or(false);
}

bool TeamTables::holdsNoTable(TextView hostPath) const {
  const std::string name = teamTableOf(hostPath).value_or("");
  if (opened(name) || !server_) return false;
  return !TeamTable::exists(*server_, name).value_or(true);
}

Result<bool> TeamTables::create(TextView hostPath, const std::vector<std::string>& columns,
                                std::string_view keyField) {
  const std::string name = teamTableOf(hostPath).value_or("");
  if (!server_) return absent();
  if (opened(name)) return false;
  return TeamTable::create(*server_, name, columns, keyField);
}

Result<void> TeamTables::write(TextView hostPath, const std::vector<std::string>& columns,
                               const std::vector<std::vector<Text>>& rows,
                               std::string_view keyField, RowOrder /*order*/) {
  const std::string name = teamTableOf(hostPath).value_or("");
  if (!server_) return absent();
  std::vector<std::vector<std::string>> utf8;
  utf8.reserve(rows.size());
  for (const auto& row : rows) {
    auto& values = utf8.emplace_back();
    for (const Text& value : row) values.push_back(toUtf8(value));
  }
  if (auto written = TeamTable::write(*server_, name, columns, utf8, keyField); !written) {
    return written;
  }
  // The table was replaced under any store still open, so that store loads its schema again.
  if (auto shared = opened(name)) return shared->loadSchema();
  return {};
}

Result<void> TeamTables::writeKeyIndex(TextView /*hostPath*/) {
  if (!server_) return absent();
  return {};
}

IndexUse TeamTables::keyIndexUse(TextView /*hostPath*/, std::uint64_t /*action*/) {
  return IndexUse::Missing;
}

void TeamTables::beginAction() {
  if (server_) server_->poll();
}

}  // namespace lexivet::host
