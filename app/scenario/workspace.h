// The throw-away workspace a scenario runs in: the checker's own directory with the checker
// form file and empty main dictionaries (or a checker directory of the caller's, used as it
// is), and an empty private directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/result.h"
#include "host/temporary_directory.h"

namespace lexivet::scenario {

class Workspace {
 public:
  // Makes the folders under the system's temporary directory; refused when they cannot be.
  // With `checker`, that directory is the checker's own, and nothing is written there.
  static host::Result<Workspace> create(std::filesystem::path checker = {});

  [[nodiscard]] const std::filesystem::path& root() const { return root_.path(); }
  [[nodiscard]] std::filesystem::path checkerDirectory() const {
    return checker_.empty() ? root() / "checker" : checker_;
  }
  // Whether the checker directory is the workspace's own, to lay out as a scenario needs.
  [[nodiscard]] bool ownsCheckerDirectory() const { return checker_.empty(); }
  [[nodiscard]] std::filesystem::path privateDirectory() const { return root() / "private"; }
  [[nodiscard]] std::filesystem::path checkerFormFile() const;

 private:
  Workspace(host::TemporaryDirectory root, std::filesystem::path checker)
      : root_(std::move(root)), checker_(std::move(checker)) {}
  host::TemporaryDirectory root_;
  std::filesystem::path checker_;
};

}  // namespace lexivet::scenario
