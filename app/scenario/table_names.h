// The tables a scenario makes, fills, drops and looks at are the workspace's own, named by a
// bare name: a path or an alias could reach a file anywhere.
#pragma once

#include <string>
#include <vector>

#include "host/result.h"

namespace lexivet::scenario {

// Refused, saying why, when the command's table argument (of table, row, words, drop, open ...
// over, expect row) is not a bare name; a command that names no table passes.
[[nodiscard]] host::Result<void> checkTableName(const std::vector<std::string>& words);

}  // namespace lexivet::scenario
