// Cuts the target field's text into its distinct words, once per check run, and runs the check
// loop over them.
#pragma once

namespace lexivet::checker {
class Checker;
}

namespace lexivet::check {

void isselected(checker::Checker& c);

}  // namespace lexivet::check
