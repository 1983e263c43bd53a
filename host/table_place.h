// Where tables live: the files of this machine, or the tables of the team server. A host path
// names a table in one of the two places, and TableEngine::placeOf, the one place that tells
// which, hands it there; each place does every whole-table operation in its own way, so
// nothing else asks where a table lives.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"
#include "host/row_order.h"
#include "host/table_problem.h"
#include "host/table_stamp.h"
#include "host/text.h"

namespace lexivet::host {

class TableStore;

class TablePlace {
 public:
  TablePlace() = default;
  virtual ~TablePlace() = default;
  TablePlace(const TablePlace&) = delete;
  TablePlace& operator=(const TablePlace&) = delete;

  // The table at `hostPath` as messages name it: its file, or the team's table and server.
  [[nodiscard]] virtual std::string describe(TextView hostPath) const = 0;

  // The store that every cursor on the table in this process shares; opened on first use.
  [[nodiscard]] virtual Result<std::shared_ptr<TableStore>> store(TextView hostPath) = 0;
  [[nodiscard]] virtual bool isTable(TextView hostPath) = 0;
  // See TableEngine::holdsNoTable.
  [[nodiscard]] virtual bool holdsNoTable(TextView hostPath) const = 0;
  // Whether a table that does not open now may open later by itself, without anything this
  // program does (its server was away and comes back).
  [[nodiscard]] virtual bool mayOpenLater() const = 0;

  // Makes an empty table: true when made, false when one was there already (never touched).
  [[nodiscard]] virtual Result<bool> create(TextView hostPath,
                                            const std::vector<std::string>& columns,
                                            std::string_view keyField) = 0;
  // Replaces whatever table is there by one holding `rows` (see TableEngine::writeTable).
  [[nodiscard]] virtual Result<void> write(TextView hostPath,
                                           const std::vector<std::string>& columns,
                                           const std::vector<std::vector<Text>>& rows,
                                           std::string_view keyField, RowOrder order) = 0;
  // The key index file beside a table (see TableEngine::writeKeyIndex).
  [[nodiscard]] virtual Result<void> writeKeyIndex(TextView hostPath) = 0;
  [[nodiscard]] virtual IndexUse keyIndexUse(TextView hostPath, std::uint64_t action) = 0;

  // The batch tools' work (see table_batch.h).
  [[nodiscard]] virtual Result<void, TableProblem> changeRows(
      TextView hostPath, std::string_view field, RowChange what, const std::vector<Text>& values,
      std::vector<bool>& changed, std::chrono::milliseconds lockWait) = 0;
  [[nodiscard]] virtual Result<void, TableProblem> readField(
      TextView hostPath, std::string_view field, bool sorted, std::vector<Text>& values,
      std::chrono::milliseconds lockWait) = 0;
  [[nodiscard]] virtual Result<void, TableProblem> scanFields(
      TextView hostPath, const std::vector<std::string_view>& fields,
      const std::function<void(const std::vector<std::string_view>& utf8)>& row,
      std::chrono::milliseconds lockWait) = 0;

  // A new user action or batch run (see TableEngine::beginAction).
  virtual void beginAction() {}
};

}  // namespace lexivet::host
