#pragma once

#include <cstddef>

namespace lexivet::dictionary {

// words1 holds words of 1 to 15 characters, words2 those of 16 to 30; the check loop never
// looks up a longer one.
inline constexpr std::size_t kShortWordMax = 15;
inline constexpr std::size_t kLongWordMax = 30;

}  // namespace lexivet::dictionary
