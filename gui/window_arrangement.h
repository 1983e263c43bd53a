// Tile and Cascade for the forms' area. Both keep every window's size: the windows that keep
// their size (the checker's strip) go side by side along the top, in the order they opened, and
// the others are laid out below them. The windows tell the engine where they now lie.
#pragma once

#include <QMdiArea>

namespace lexivet::gui {

// Each window a title bar's height below and to the right of the one under it, the frontmost
// last, so that every title shows.
void cascadeWindows(QMdiArea& area);
// Side by side in the order they opened, a new row where the next would pass the area's right
// edge; none overlaps another.
void tileWindows(QMdiArea& area);
// Whether two of the shown windows overlap.
[[nodiscard]] bool windowsOverlap(QMdiArea& area);

}  // namespace lexivet::gui
