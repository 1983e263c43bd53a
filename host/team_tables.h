// The tables of the team server: ":TEAM:name" names table `name` there (the alias in any letter
// case, "name.db" the same table). Without a server, or with one that could not be reached as
// the program started, every such table is refused with the reason.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/table_place.h"

namespace lexivet::host {

class TeamServer;
class TeamTable;

// What a ":TEAM:" path says when no team server was named.
inline constexpr std::string_view kNoTeamServer = "no team server is set (--team)";

class TeamTables final : public TablePlace {
 public:
  TeamTables();
  ~TeamTables() override;

  // The server the tables are on from now on; nullptr for none.
  void setServer(std::shared_ptr<TeamServer> server);
  // No server: the one named could not be reached, `why` says so to every table asked for.
  void setAway(Refusal why);
  // A team server was named, whether or not it could be reached.
  [[nodiscard]] bool named() const { return named_; }
  [[nodiscard]] const std::shared_ptr<TeamServer>& server() const { return server_; }
  // The table's shared store, opened on first use.
  [[nodiscard]] Result<std::shared_ptr<TeamTable>> table(const std::string& name);
  // The shared store when a cursor has the table open, else nullptr.
  [[nodiscard]] std::shared_ptr<TeamTable> opened(const std::string& name) const;

  [[nodiscard]] std::string describe(TextView hostPath) const override;
  [[nodiscard]] Result<std::shared_ptr<TableStore>> store(TextView hostPath) override;
  [[nodiscard]] bool isTable(TextView hostPath) override;
  [[nodiscard]] bool holdsNoTable(TextView hostPath) const override;
  [[nodiscard]] bool mayOpenLater() const override { return server_ != nullptr; }
  [[nodiscard]] Result<bool> create(TextView hostPath, const std::vector<std::string>& columns,
                                    std::string_view keyField) override;
  [[nodiscard]] Result<void> write(TextView hostPath, const std::vector<std::string>& columns,
                                   const std::vector<std::vector<Text>>& rows,
                                   std::string_view keyField, RowOrder order) override;
  // A team table's key index lives in each program's memory only.
  [[nodiscard]] Result<void> writeKeyIndex(TextView hostPath) override;
  [[nodiscard]] IndexUse keyIndexUse(TextView hostPath, std::uint64_t action) override;
  [[nodiscard]] Result<void, TableProblem> changeRows(TextView hostPath, std::string_view field,
                                                      RowChange what,
                                                      const std::vector<Text>& values,
                                                      std::vector<bool>& changed,
                                                      std::chrono::milliseconds lockWait) override;
  [[nodiscard]] Result<void, TableProblem> readField(TextView hostPath, std::string_view field,
                                                     bool sorted, std::vector<Text>& values,
                                                     std::chrono::milliseconds lockWait) override;
  [[nodiscard]] Result<void, TableProblem> scanFields(
      TextView hostPath, const std::vector<std::string_view>& fields,
      const std::function<void(const std::vector<std::string_view>& utf8)>& row,
      std::chrono::milliseconds lockWait) override;
  // Takes in the other programs' changes.
  void beginAction() override;

 private:
  // Why there is no server to ask.
  [[nodiscard]] Refusal absent() const { return away_; }

  std::shared_ptr<TeamServer> server_;
  bool named_ = false;
  Refusal away_{std::string(kNoTeamServer)};
  std::map<std::string, std::weak_ptr<TeamTable>> open_;
};

}  // namespace lexivet::host
