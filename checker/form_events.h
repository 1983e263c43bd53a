// The checker form's own events: layout and title on open, start-up on arrive, the focus-loss
// flag, and the dictionaries' closing.
#pragma once

#include "host/events.h"

namespace lexivet::checker {

class Checker;

void open(Checker& c, host::Event& event);
void arrive(Checker& c, host::MoveEvent& event);
void setFocus(Checker& c, host::Event& event);
void removeFocus(Checker& c, host::Event& event);
void close(Checker& c, host::Event& event);

}  // namespace lexivet::checker
