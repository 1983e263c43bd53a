// The language chosen for each workspace, remembered beside the custom dictionary (see
// workspace_settings.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/workspace_settings.h"

namespace lexivet::app {

inline constexpr const char* kWorkspaceLanguagesFile = "workspace-languages.json";

// The tag chosen for the workspace; nullopt when none was, or the file cannot be read.
[[nodiscard]] std::optional<std::string> rememberedLanguage(
    const std::filesystem::path& privateDirectory, const std::filesystem::path& workspace);

// Remembers `tag` for the workspace, the other workspaces' choices kept; false, with `error`,
// when the file cannot be written.
[[nodiscard]] bool rememberLanguage(const std::filesystem::path& privateDirectory,
                                    const std::filesystem::path& workspace, const std::string& tag,
                                    std::string& error);

}  // namespace lexivet::app
