/*
 * Decides whether the word in `w` is listed by searching four cursors picked by its length, up to
 * the first hit, and leaves the verdict in `found`.
 */
#include "dictionary/word_lookup.h"

#include <array>

#include "checker/checker.h"
#include "dictionary/word_lengths.h"

namespace lexivet::dictionary {

void foundTheWord(checker::Checker& c) {
  c.state.found = 1;
}

void wordcheck(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  // Cleared first, so a return without foundTheWord means unlisted.
  s.found = 0;
  c.forms().ignoreCaseInStringCompares();
  const std::size_t length = s.w.size();
  if (length == 0) {
    foundTheWord(c);
    return;
  }
  if (length > kLongWordMax) return;
  const host::Text lowered = host::lower(s.w);
  // 15 characters still take tc1 and tc3, 16 take tc1a and tc3a; tc2 and tc4 serve both.
  const std::array<host::Cursor*, 4> cursors =
      length <= kShortWordMax ? std::array<host::Cursor*, 4>{&s.tc1, &s.tc3, &s.tc2, &s.tc4}
                              : std::array<host::Cursor*, 4>{&s.tc1a, &s.tc2, &s.tc3a, &s.tc4};
  // A word already in lower case needs no second search: the verdict is the same.
  const bool lowerDiffers = lowered != s.w;
  for (host::Cursor* cursor : cursors) {
    if (cursor->qlocate(s.w) || (lowerDiffers && cursor->qlocate(lowered))) {
      foundTheWord(c);
      return;
    }
  }
}

}  // namespace lexivet::dictionary
