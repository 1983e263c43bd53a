// Tells how long the desktop host takes from its start to the first paint of its main window,
// for the benchmark: with LEXIVET_FIRST_PAINT_SINCE set to the start, in microseconds since the
// epoch, the host prints "first paint N ms" on standard output once the window is painted, and
// quits. With LEXIVET_FIRST_PAINT_THEN set to the object name of a menu command as well
// (language-pl-PL), it then chooses that command and prints "NAME N ms", the time from the
// choice to the window's next paint, before it quits.
#pragma once

class QWidget;

namespace lexivet::gui {

// Does nothing when the variable is not set.
void quitAtFirstPaintIfAsked(QWidget& window);

}  // namespace lexivet::gui
