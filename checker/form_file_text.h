#pragma once

#include <string_view>

namespace lexivet::checker {

// The file name of the checker's form file in its own directory.
inline constexpr std::string_view kCheckerFormFile = "lexivet.lxf";

// The checker's form file as it ships.
[[nodiscard]] std::string_view checkerFormFileText();

}  // namespace lexivet::checker
