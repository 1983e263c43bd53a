// The three dictionary tables and the six cursors on them: opened when the checker arrives,
// closed when it closes, and the one way a word gets into the custom dictionary.
#pragma once

namespace lexivet::checker {
class Checker;
}

namespace lexivet::dictionary {

// Opens tc1, tc1a, tc3, tc3a on words1/words2 in the own directory, creates the custom
// dictionary when it is missing, then opens tc2 and tc4 on it.
void openDictionarySet(checker::Checker& c);

// Closes tc1, tc1a, tc2, tc3, tc3a, tc4, in that order.
void closeDictionarySet(checker::Checker& c);

// Adds `w` to the custom dictionary through tc2; false when the table refused the row (the
// host has reported why).
[[nodiscard]] bool addWord(checker::Checker& c);

}  // namespace lexivet::dictionary
