// The two commands for a flagged word: replace-or-skip (b3) and add (B11).
#pragma once

#include "host/form_engine.h"
#include "host/result.h"
#include "host/text.h"

namespace lexivet::check {
class CheckerForm;
}

namespace lexivet::check {

// The work of b3: replaces the selected occurrence with f2's text (unchanged f2: the skip),
// then selects the word's next occurrence or resumes the check run. Refused, in the words the
// person was shown, when nothing was replaced.
host::Result<void> replaceOrSkip(CheckerForm& c);
// The work of B11: adds the flagged word to the custom dictionary and resumes the check run.
host::Result<void> addFlagged(CheckerForm& c);

// The box that says a word may not be replaced (the focus changed, or the table is read only).
void showRefusalBox(host::FormEngine& forms);

// Whether the remainder (which starts at the last character of the selected occurrence) holds
// another whole-token occurrence of `word`, whatever delimiter stands before it.
[[nodiscard]] bool anotherOccurrenceFollows(host::TextView remainder, host::TextView word);

}  // namespace lexivet::check
