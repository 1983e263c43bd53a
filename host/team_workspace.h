// A workspace's tables moved to the team server and back: `team push` makes each table its
// forms show a team table, its rows copied in, and rewrites the forms to name ":TEAM:name";
// `team pull` copies the team tables back into the workspace's files for working alone and
// rewrites the forms back. Either refuses, changing nothing, when a table on the other side is
// there already with other rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/result.h"
#include "host/table_engine.h"

namespace lexivet::host {

// What a push leaves of a table file it copied: the file under this name beside it (with "-2",
// "-3", ... after it when an earlier push left one).
inline constexpr std::string_view kPushedSuffix = ".pushed";

// Each returns a line for each table, telling what became of it. `tables` is joined to the
// team server.
[[nodiscard]] Result<std::vector<std::string>> pushWorkspace(TableEngine& tables,
                                                             const std::filesystem::path& folder);
[[nodiscard]] Result<std::vector<std::string>> pullWorkspace(TableEngine& tables,
                                                             const std::filesystem::path& folder);

}  // namespace lexivet::host
