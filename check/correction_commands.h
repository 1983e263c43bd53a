// The two commands for a flagged word: replace-or-skip (b3) and add (B11).
#pragma once

#include "host/events.h"

namespace lexivet::check {
class CheckerForm;
}

namespace lexivet::check {

// Replaces the selected occurrence with f2's text (unchanged f2: the skip), then selects the
// word's next occurrence or resumes the check run.
void replaceOrSkipDown(CheckerForm& c, host::Event& event);
// Adds the flagged word to the custom dictionary and resumes the check run.
void addDown(CheckerForm& c, host::Event& event);

// Whether the remainder (which starts at the last character of the selected occurrence) holds
// another whole-token occurrence of `word`, whatever delimiter stands before it.
[[nodiscard]] bool anotherOccurrenceFollows(host::TextView remainder, host::TextView word);

}  // namespace lexivet::check
