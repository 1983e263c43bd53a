/*
 * Stores a language tag per workspace through the shared workspace settings, reading and writing
 * the same file in the private directory.
 */
#include "app/workspace_languages.h"

namespace lexivet::app {

std::optional<std::string> rememberedLanguage(const std::filesystem::path& privateDirectory,
                                              const std::filesystem::path& workspace) {
  const auto tag = rememberedSetting(privateDirectory / kWorkspaceLanguagesFile, workspace);
  // A value that is not a string, say 5, counts as no choice; get<std::string>() would throw on
  // it.
  if (!tag || !tag->is_string()) return std::nullopt;
  return tag->get<std::string>();
}

host::Result<void> rememberLanguage(const std::filesystem::path& privateDirectory,
                                    const std::filesystem::path& workspace,
                                    const std::string& tag) {
  // The tag becomes a JSON string, the only type rememberedLanguage accepts.
  return rememberSetting(privateDirectory / kWorkspaceLanguagesFile, workspace, tag);
}

}  // namespace lexivet::app
