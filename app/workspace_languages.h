// The language chosen for each workspace, remembered beside the custom dictionary (see
// workspace_settings.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/workspace_settings.h"
#include "host/result.h"

namespace lexivet::app {

inline constexpr const char* kWorkspaceLanguagesFile = "workspace-languages.json";

// The tag chosen for the workspace; nullopt when none was, or the file cannot be read.
[[nodiscard]] std::optional<std::string> rememberedLanguage(
    const std::filesystem::path& privateDirectory, const std::filesystem::path& workspace);

// Remembers `tag` for the workspace, the other workspaces' choices kept; refused when the file
// cannot be written.
[[nodiscard]] host::Result<void> rememberLanguage(const std::filesystem::path& privateDirectory,
                                                  const std::filesystem::path& workspace,
                                                  const std::string& tag);

}  // namespace lexivet::app
