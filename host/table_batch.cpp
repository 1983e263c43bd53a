/*
 * Passes each whole-table call to the place that the engine picks for the path, the workspace's
 * files or the team server, and returns that place's answer unchanged. Nothing is kept here
 * between calls.
 */
#include "host/table_batch.h"

#include "host/table_place.h"

namespace lexivet::host {

Result<void, TableProblem> changeRows(TableEngine& engine, TextView hostPath,
                                      std::string_view field, RowChange what,
                                      const std::vector<Text>& values, std::vector<bool>& changed,
                                      std::chrono::milliseconds lockWait) {
  // The path is given twice: placeOf needs it to choose the place, and the place, which serves
  // many tables, needs it to find this one.
  return engine.placeOf(hostPath).changeRows(hostPath, field, what, values, changed, lockWait);
}

Result<void, TableProblem> readField(TableEngine& engine, TextView hostPath, std::string_view field,
                                     bool sorted, std::vector<Text>& values,
                                     std::chrono::milliseconds lockWait) {
  return engine.placeOf(hostPath).readField(hostPath, field, sorted, values, lockWait);
}

Result<void, TableProblem> scanFields(
    TableEngine& engine, TextView hostPath, const std::vector<std::string_view>& fields,
    const std::function<void(const std::vector<std::string_view>& utf8)>& row,
    std::chrono::milliseconds lockWait) {
  return engine.placeOf(hostPath).scanFields(hostPath, fields, row, lockWait);
}

}  // namespace lexivet::host
