// A folder of its own under the system's temporary directory, removed with all it holds when
// this goes: a scenario's workspace, a test's or a benchmark's scratch space.
#pragma once

#include <filesystem>
#include <string_view>

namespace lexivet::host {

class TemporaryDirectory {
 public:
  // `prefix` starts the folder's name. Throws std::filesystem::filesystem_error when the
  // folder cannot be made.
  explicit TemporaryDirectory(std::string_view prefix = "lexivet");
  ~TemporaryDirectory();
  TemporaryDirectory(TemporaryDirectory&& other) noexcept;
  TemporaryDirectory& operator=(TemporaryDirectory&&) = delete;
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lexivet::host
