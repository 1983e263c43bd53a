#include "app/workspace_settings.h"

#include <fstream>
#include <sstream>

#include "host/whole_file.h"

namespace lexivet::app {

namespace {

using nlohmann::json;

// The values kept so far; empty when there are none yet or the file is not such an object (it
// is written anew on the next choice).
json readSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return json::object();
  std::ostringstream text;
  text << in.rdbuf();
  json settings = json::parse(text.str(), nullptr, false);
  return settings.is_object() ? settings : json::object();
}

}  // namespace

std::string workspaceKey(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
  return (ec ? std::filesystem::absolute(folder, ec) : canonical).lexically_normal().string();
}

std::optional<json> rememberedSetting(const std::filesystem::path& file,
                                      const std::filesystem::path& workspace) {
  const json settings = readSettings(file);
  const auto found = settings.find(workspaceKey(workspace));
  if (found == settings.end()) return std::nullopt;
  return *found;
}

host::Result<void> rememberSetting(const std::filesystem::path& file,
                                   const std::filesystem::path& workspace, const json& value) {
  json settings = readSettings(file);
  settings[workspaceKey(workspace)] = value;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A program killed while writing leaves the old values.
  return host::writeWholeFile(file, settings.dump(2) + "\n");
}

}  // namespace lexivet::app
