// Whether the word under check is listed: the check loop's lookup.
#pragma once

namespace lexivet::checker {
class Checker;
}

namespace lexivet::dictionary {

// Reads `w`, sets `found`: 1 when the main dictionary of its length class or the custom
// dictionary holds it as written or in lower case. Empty words are listed; words of more
// than 30 characters never are.
void wordcheck(checker::Checker& c);
void foundTheWord(checker::Checker& c);

}  // namespace lexivet::dictionary
