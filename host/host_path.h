// Host paths use the backslash and may start with the ":PRIV:" alias; these map them to the
// files that hold the tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/text.h"

namespace lexivet::host {

inline constexpr char32_t kHostSeparator = U'\\';

// "\tmp\ws\lexivet.lxf" for "/tmp/ws/lexivet.lxf"; Windows-style paths keep their drive.
[[nodiscard]] Text hostPathOf(const std::filesystem::path& native);

// True for a path that names its place itself: from the root (a leading backslash), from a
// drive ("C:..."), from the private directory (":PRIV:", in any letter case), or on the team
// server (":TEAM:"). Anything else
// is relative to somewhere its user chooses.
[[nodiscard]] bool isFullHostPath(TextView hostPath);

// The file behind a host path: ":PRIV:" resolves to `privateDir`, backslashes become native
// separators.
[[nodiscard]] std::filesystem::path nativePathOf(TextView hostPath,
                                                 const std::filesystem::path& privateDir);

// The file of a table: "name" and "name.db" are one table.
[[nodiscard]] std::filesystem::path tableFileOf(TextView hostPath,
                                                const std::filesystem::path& privateDir);

// The table on the team server that a ":TEAM:name" path names (the alias in any letter case,
// "name.db" the same table), or nullopt for a path of another kind.
[[nodiscard]] std::optional<std::string> teamTableOf(TextView hostPath);

// The table a command line names: a host path that names its place itself as it is (a team
// table, ":TEAM:name"), anything else a file of this machine, relative to the working
// directory.
[[nodiscard]] Text tablePathOfArgument(const std::string& argument);

// The default private directory: $XDG_DATA_HOME/lexivet/private, else ~/.local/share/....
[[nodiscard]] std::filesystem::path defaultPrivateDirectory();

}  // namespace lexivet::host
