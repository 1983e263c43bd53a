// Cuts the target field's text into its distinct words, once per check run, and runs the check
// loop over them.
#pragma once

namespace lexivet::checker {
class Checker;
}

#include <vector>

#include "host/text.h"

namespace lexivet::check {

// Every distinct non-blank token of `text` once, spelt as in the text, in the order of its
// first occurrence.
[[nodiscard]] std::vector<host::Text> distinctTokens(host::TextView text);

// On a first pass takes the snapshot and makes the word list; then runs the check loop.
void isselected(checker::Checker& c);

}  // namespace lexivet::check
