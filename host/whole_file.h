// A file replaced whole: written under another name beside it, flushed to disk and then renamed
// over it, so that a reader sees the old contents or the new, never a part, and a kill or a
// crash leaves the old.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "host/result.h"

namespace lexivet::host {

// The file's contents are `parts` one after another. Refused, naming the file and why, when it
// cannot be written; the file is then as it was and nothing is left beside it.
Result<void> writeWholeFile(const std::filesystem::path& file,
                            std::initializer_list<std::span<const std::byte>> parts);

inline Result<void> writeWholeFile(const std::filesystem::path& file, std::string_view contents) {
  return writeWholeFile(file, {std::as_bytes(std::span(contents))});
}

}  // namespace lexivet::host
