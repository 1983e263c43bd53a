// What is remembered for each workspace, kept in the host's private directory: a workspace may
// lie where its user cannot write (or be shared by people who work differently), and the
// choices are the person's own. Each setting has a file of its own, a JSON object of workspace
// keys and values.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "host/result.h"

namespace lexivet::app {

// The key a workspace is remembered by: its folder's canonical path.
[[nodiscard]] std::string workspaceKey(const std::filesystem::path& folder);

// The value remembered for the workspace in `file`; nullopt when none was, or the file cannot
// be read.
[[nodiscard]] std::optional<nlohmann::json> rememberedSetting(
    const std::filesystem::path& file, const std::filesystem::path& workspace);

// Remembers `value` for the workspace in `file`, the other workspaces' values kept; refused
// when the file cannot be written.
[[nodiscard]] host::Result<void> rememberSetting(const std::filesystem::path& file,
                                                 const std::filesystem::path& workspace,
                                                 const nlohmann::json& value);

}  // namespace lexivet::app
