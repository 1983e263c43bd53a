#include "app/workspace_languages.h"

#include "host/whole_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lexivet::app {

namespace {

using nlohmann::json;

// The choices made so far: an object of workspace keys and tags; empty when there are none
// yet or the file is not such an object (it is written anew on the next choice).
json readChoices(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return json::object();
  std::ostringstream text;
  text << in.rdbuf();
  json choices = json::parse(text.str(), nullptr, false);
  return choices.is_object() ? choices : json::object();
}

}  // namespace

std::string workspaceKey(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
  return (ec ? std::filesystem::absolute(folder, ec) : canonical).lexically_normal().string();
}

std::optional<std::string> rememberedLanguage(const std::filesystem::path& privateDirectory,
                                              const std::filesystem::path& workspace) {
  const json choices = readChoices(privateDirectory / kWorkspaceLanguagesFile);
  const auto found = choices.find(workspaceKey(workspace));
  if (found == choices.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

bool rememberLanguage(const std::filesystem::path& privateDirectory,
                      const std::filesystem::path& workspace, const std::string& tag,
                      std::string& error) {
  const std::filesystem::path file = privateDirectory / kWorkspaceLanguagesFile;
  json choices = readChoices(file);
  choices[workspaceKey(workspace)] = tag;
  std::error_code ec;
  std::filesystem::create_directories(privateDirectory, ec);
  // A program killed while writing leaves the old choices.
  return host::writeWholeFile(file, choices.dump(2) + "\n", error);
}

}  // namespace lexivet::app
