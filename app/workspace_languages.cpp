/*
 * Stores a workspace's language tag as a JSON string through the shared workspace settings, in a
 * file of its own.
 */
#include "app/workspace_languages.h"

namespace lexivet::app {

std::optional<std::string> rememberedLanguage(const std::filesystem::path& privateDirectory,
                                              const std::filesystem::path& workspace) {
  const auto tag = rememberedSetting(privateDirectory / kWorkspaceLanguagesFile, workspace);
  // A value that is not a string counts as no choice, since get<std::string>() would throw on it.
  if (!tag || !tag->is_string()) return std::nullopt;
  return tag->get<std::string>();
}

bool rememberLanguage(const std::filesystem::path& privateDirectory,
                      const std::filesystem::path& workspace, const std::string& tag,
                      std::string& error) {
  return rememberSetting(privateDirectory / kWorkspaceLanguagesFile, workspace, tag, error);
}

}  // namespace lexivet::app
