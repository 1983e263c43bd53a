// The words the team load test's clients add: letters only (a digit would end a word), one set
// per client, none shared, so each add is one new row.
#pragma once

#include <string>

namespace lexivet::testing {

// `value` as `width` letters a to z, lowest last.
inline std::string letters(int value, int width) {
  std::string out(static_cast<std::size_t>(width), 'a');
  for (int i = width - 1; i >= 0; --i, value /= 26) {
    out[static_cast<std::size_t>(i)] = static_cast<char>('a' + value % 26);
  }
  return out;
}

// Word `n` of client `client`.
inline std::string loadWord(int client, int n) {
  return "loadw" + letters(client, 2) + letters(n, 3);
}

// The words one client adds for another to look for.
inline std::string probeWord(int n) {
  return "probew" + letters(n, 2);
}

}  // namespace lexivet::testing
