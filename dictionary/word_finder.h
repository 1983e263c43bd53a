// The change-to field `f2` as a word finder: a key filter, then a lookup of the field's text at
// every accepted key, with the answer in `f1`.
#pragma once

#include "host/events.h"

namespace lexivet::checker {
class Checker;
}

namespace lexivet::dictionary {

// Accepted: the twelve editing and navigation keys, A-Z, a-z and the apostrophe (by their
// code page 437 code, so accented letters are not), and anything with Alt held.
[[nodiscard]] bool acceptsKey(int vCharCode, int oemCode, bool alt);

// `keyPhysical` of f2.
void changeToFieldKey(checker::Checker& c, host::Event& event);
// `mouseRightDown` and `mouseRightUp` of f2: the right button does nothing there.
void dropRightButton(checker::Checker& c, host::Event& event);

// Looks `searchfor` up through tc3/tc3a and tc4; on a hit writes f1 and sets foundit.
void searchForTheWord(checker::Checker& c, host::TextView searchfor);

}  // namespace lexivet::dictionary
