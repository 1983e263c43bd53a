// The throw-away workspace a scenario runs in: the checker's own directory with the checker
// form file and empty main dictionaries, and an empty private directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lexivet::scenario {

class Workspace {
 public:
  // Makes the folders under the system's temporary directory; nullopt and `error` on failure.
  static std::optional<Workspace> create(std::string& error);
  ~Workspace();
  Workspace(Workspace&& other) noexcept;
  Workspace& operator=(Workspace&&) = delete;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  [[nodiscard]] std::filesystem::path checkerDirectory() const { return root_ / "checker"; }
  [[nodiscard]] std::filesystem::path privateDirectory() const { return root_ / "private"; }
  [[nodiscard]] std::filesystem::path checkerFormFile() const;

 private:
  explicit Workspace(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path root_;
};

}  // namespace lexivet::scenario
