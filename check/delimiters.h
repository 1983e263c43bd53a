// The characters that cut a text into words: white space, digits and most ASCII punctuation.
// The apostrophe, ? \ ^ _ ` ~ and everything from 128 up belong to words.
#pragma once

#include "host/text.h"

namespace lexivet::check {

// All 39 of them, for breakapart.
[[nodiscard]] host::TextView delimiters();

[[nodiscard]] constexpr bool isDelimiter(char32_t c) {
  switch (c) {
    case 9:
    case 10:
    case 13:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
    case 64:
    case 91:
    case 93:
    case 123:
    case 124:
    case 125:
      return true;
    default:
      return c >= U'0' && c <= U'9';
  }
}

// The 0-based index of the first occurrence of `word` at or after `from` that stands as a
// whole token (a delimiter or the text's edge on each side); npos when there is none.
[[nodiscard]] std::size_t findWholeToken(host::TextView text, host::TextView word,
                                         std::size_t from = 0);

}  // namespace lexivet::check
