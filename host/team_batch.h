// The batch tools' calls (see table_batch.h) on a table of the team server.
#pragma once

#include "host/table_batch.h"

namespace lexivet::host {

// Inserts or deletes rows by their key, which `field` must be alone. `changed` is resized to match
// `values` whatever the outcome; deleting from a table that does not exist succeeds with every
// flag false.
[[nodiscard]] std::optional<TableProblem> changeTeamRows(TableEngine& engine,
                                                         const std::string& table,
                                                         std::string_view field, RowChange what,
                                                         const std::vector<Text>& values,
                                                         std::vector<bool>& changed);

// Replaces `values` with the key field's values that are not null, in code point order if
// `sorted`, else as the scan gives them.
[[nodiscard]] std::optional<TableProblem> readTeamField(TableEngine& engine,
                                                        const std::string& table,
                                                        std::string_view field, bool sorted,
                                                        std::vector<Text>& values);

// The fields need not belong to the key. Views come in the order of `fields` and hold only during
// the call to `row`.
[[nodiscard]] std::optional<TableProblem> scanTeamFields(
    TableEngine& engine, const std::string& table, const std::vector<std::string_view>& fields,
    const std::function<void(const std::vector<std::string_view>& utf8)>& row);

}  // namespace lexivet::host
