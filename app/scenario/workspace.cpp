/*
 * Lays out a scenario's workspace in steps, the temporary root before the folders under it, and
 * turns a failed root into a refusal instead of an exception.
 */
#include "app/scenario/workspace.h"

#include <fstream>

#include "checker/form_file_text.h"

namespace lexivet::scenario {

host::Result<Workspace> Workspace::create(std::filesystem::path checker) {
  std::optional<host::TemporaryDirectory> root;
  try {
    // The optional lets the directory be made inside the try and still outlive it, to be moved
    // into the workspace.
    root.emplace("lexivet-scenario");
  } catch (const std::filesystem::filesystem_error&) {
    return host::refused("cannot make a temporary workspace");
  }
  Workspace workspace{std::move(*root), std::move(checker)};
  std::error_code ec;
  std::filesystem::create_directories(workspace.privateDirectory(), ec);
  bool written = true;
  if (workspace.ownsCheckerDirectory()) {
    std::filesystem::create_directories(workspace.checkerDirectory(), ec);
    std::ofstream form(workspace.checkerFormFile(), std::ios::binary);
    form << checker::checkerFormFileText();
    // A file that could not be opened shows here too, since writing to it fails.
    written = static_cast<bool>(form);
  }
  if (ec || !written) {
    return host::refused("cannot lay out the workspace in " + workspace.root().string());
  }
  return workspace;
}

std::filesystem::path Workspace::checkerFormFile() const {
  return checkerDirectory() / std::string(checker::kCheckerFormFile);
}

}  // namespace lexivet::scenario
