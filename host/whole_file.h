// A small file replaced whole: written under another name beside it and then renamed over it, so
// that a reader sees the old contents or the new, never a part, and a kill leaves the old.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lexivet::host {

// False, with `error` naming the file and why, when it cannot be written; the file is then as
// it was and nothing is left beside it.
[[nodiscard]] bool writeWholeFile(const std::filesystem::path& file, std::string_view contents,
                                  std::string& error);

}  // namespace lexivet::host
