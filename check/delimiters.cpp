/*
 * Tests each place where the word's characters occur, moving on until one has a delimiter or text
 * edge on both sides.
 */
#include "check/delimiters.h"

namespace lexivet::check {

std::size_t findWholeToken(host::TextView text, host::TextView word, std::size_t from) {
  if (word.empty()) return host::TextView::npos;
  // Steps one character, so overlaps count: "aa" in "aaa aa" fails at 0 and 1, then returns 4.
  for (std::size_t at = text.find(word, from); at != host::TextView::npos;
       at = text.find(word, at + 1)) {
    const bool startsToken = at == 0 || isDelimiter(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsToken = end == text.size() || isDelimiter(text[end]);
    if (startsToken && endsToken) return at;
  }
  return host::TextView::npos;
}

}  // namespace lexivet::check
