// The language chosen for each workspace, kept in the host's private directory beside the
// custom dictionary: a workspace may lie where its user cannot write (or be shared by people
// who check in different languages), and the choice is the person's own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lexivet::app {

inline constexpr const char* kWorkspaceLanguagesFile = "workspace-languages.json";

// The key a workspace is remembered by: its folder's canonical path.
[[nodiscard]] std::string workspaceKey(const std::filesystem::path& folder);

// The tag chosen for the workspace; nullopt when none was, or the file cannot be read.
[[nodiscard]] std::optional<std::string> rememberedLanguage(
    const std::filesystem::path& privateDirectory, const std::filesystem::path& workspace);

// Remembers `tag` for the workspace, the other workspaces' choices kept; false, with `error`,
// when the file cannot be written.
[[nodiscard]] bool rememberLanguage(const std::filesystem::path& privateDirectory,
                                    const std::filesystem::path& workspace, const std::string& tag,
                                    std::string& error);

}  // namespace lexivet::app
