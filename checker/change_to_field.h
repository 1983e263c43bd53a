// The change-to field `f2`: its key filter, and the word finder's lookup at every key it takes,
// with the answer in `f1`.
#pragma once

#include "host/events.h"

namespace lexivet::checker {

class Checker;

// `keyPhysical` of f2.
void changeToFieldKey(Checker& c, host::Event& event);
// `mouseRightDown` and `mouseRightUp` of f2: the right button does nothing there.
void dropRightButton(Checker& c, host::Event& event);

}  // namespace lexivet::checker
