// The start of a check run and one check pass: finding the target form and its focused field,
// and turning the pass's outcome into what the user sees.
#pragma once

namespace lexivet::check {
class CheckerForm;
}

namespace lexivet::check {

// The lightning button's work: resets the run state and runs a first pass.
void lightningButtonDown(CheckerForm& c);

// One check pass, first or resumed.
void runit(CheckerForm& c);

}  // namespace lexivet::check
