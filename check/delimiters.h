// The characters that cut a text into words: white space, digits and most ASCII punctuation.
// The apostrophe, ? \ ^ _ ` ~ and everything from 128 up belong to words.
#pragma once

#include <array>

#include "host/text.h"

namespace lexivet::check {

// All 39 of them, for breakapart; `isDelimiter` answers from the same list.
inline constexpr host::TextView kDelimiters = U"\t\n\r !\"#$%&()*+,-./0123456789:;<=>@[]{|}";

[[nodiscard]] constexpr host::TextView delimiters() {
  return kDelimiters;
}

namespace detail {
// Every delimiter is ASCII, so a table of 128 answers for any character in one step.
constexpr std::array<bool, 128> delimiterTable() {
  std::array<bool, 128> table{};
  for (char32_t c : kDelimiters) table[c] = true;
  return table;
}
inline constexpr std::array<bool, 128> kIsDelimiter = delimiterTable();
}  // namespace detail

[[nodiscard]] constexpr bool isDelimiter(char32_t c) {
  return c < detail::kIsDelimiter.size() && detail::kIsDelimiter[c];
}

static_assert(kDelimiters.size() == 39);

// The 0-based index of the first occurrence of `word` at or after `from` that stands as a
// whole token (a delimiter or the text's edge on each side); npos when there is none.
[[nodiscard]] std::size_t findWholeToken(host::TextView text, host::TextView word,
                                         std::size_t from = 0);

}  // namespace lexivet::check
