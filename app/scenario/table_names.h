// The tables a scenario makes, fills, drops and looks at are the workspace's own, named by a
// bare name: a path or an alias could reach a file anywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexivet::scenario {

// Why the command's table argument (of table, row, words, drop, open ... over, expect row) is
// not a bare name; nullopt when it is one, or when the command names no table.
[[nodiscard]] std::optional<std::string> tableNameFault(const std::vector<std::string>& words);

}  // namespace lexivet::scenario
