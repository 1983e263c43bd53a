#include "app/scenario/workspace.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "checker/form_file_text.h"

namespace lexivet::scenario {

std::optional<Workspace> Workspace::create(std::string& error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "lexivet-scenario-XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a temporary workspace";
    return std::nullopt;
  }
  Workspace workspace{std::filesystem::path(pattern)};
  std::filesystem::create_directories(workspace.checkerDirectory(), ec);
  std::filesystem::create_directories(workspace.privateDirectory(), ec);
  std::ofstream form(workspace.checkerFormFile(), std::ios::binary);
  form << checker::checkerFormFileText();
  if (ec || !form) {
    error = "cannot lay out the workspace in " + pattern;
    return std::nullopt;
  }
  return workspace;
}

Workspace::~Workspace() {
  if (root_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

Workspace::Workspace(Workspace&& other) noexcept : root_(std::move(other.root_)) {
  other.root_.clear();
}

std::filesystem::path Workspace::checkerFormFile() const {
  return checkerDirectory() / std::string(checker::kCheckerFormFile);
}

}  // namespace lexivet::scenario
