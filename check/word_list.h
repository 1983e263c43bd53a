// Cuts the target field's text into its distinct words, once per check run, and runs the check
// loop over them.
#pragma once

namespace lexivet::check {
class CheckerForm;
}

#include <vector>

#include "host/text.h"

namespace lexivet::check {

// Every distinct word of `text` once (words equal in NFC are one), spelt as at its first
// occurrence, in the order of first occurrences.
[[nodiscard]] std::vector<host::Text> distinctTokens(host::TextView text);

// On a first pass takes the snapshot and makes the word list; then runs the check loop.
void isselected(CheckerForm& c);

}  // namespace lexivet::check
