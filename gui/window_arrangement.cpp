/*
 * Places the shown sub-windows of an MDI area by moving them, and tells whether any two overlap.
 * Both layouts split the windows into two lists, set the fixed ones in a row from the origin, and
 * start the others at the height of the tallest fixed one, or at 0 if there is none.
 */
#include "gui/window_arrangement.h"

#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "gui/form_window.h"

namespace lexivet::gui {

namespace {

struct Windows {
  std::vector<QMdiSubWindow*> fixed;
  std::vector<QMdiSubWindow*> others;
};

Windows shownWindows(QMdiArea& area, QMdiArea::WindowOrder order) {
  Windows windows;
  for (QMdiSubWindow* window : area.subWindowList(order)) {
    if (window->isHidden()) continue;
    const auto* form = dynamic_cast<const FormWindow*>(window);
    (form != nullptr && form->keepsItsSize() ? windows.fixed : windows.others).push_back(window);
  }
  return windows;
}

// Lines the fixed windows up from the area's top-left corner; where the others may begin.
int lineUpAlongTheTop(QMdiArea& area, const std::vector<QMdiSubWindow*>& fixed) {
  // An arrangement starts from the area's origin, wherever it was scrolled to.
  area.horizontalScrollBar()->setValue(0);
  area.verticalScrollBar()->setValue(0);
  int left = 0;
  int bottom = 0;
  for (QMdiSubWindow* window : fixed) {
    window->move(left, 0);
    left += window->width();
    bottom = std::max(bottom, window->height());
  }
  return bottom;
}

// Must come before the window is moved or measured: its normal size is the one to lay out.
void restore(QMdiSubWindow* window) {
  if (window->isMinimized() || window->isMaximized()) window->showNormal();
}

}  // namespace

void cascadeWindows(QMdiArea& area) {
  const Windows windows = shownWindows(area, QMdiArea::StackingOrder);
  const int top = lineUpAlongTheTop(area, windows.fixed);
  int offset = 0;
  for (QMdiSubWindow* window : windows.others) {
    restore(window);
    // Below a 60-pixel strip, with top margins of 24, the windows go to (0, 60), (24, 84) and (48,
    // 108).
    window->move(offset, top + offset);
    // The contents begin below the title bar.
    offset += window->contentsMargins().top();
  }
}

void tileWindows(QMdiArea& area) {
  const Windows windows = shownWindows(area, QMdiArea::CreationOrder);
  int top = lineUpAlongTheTop(area, windows.fixed);
  const int width = area.viewport()->width();
  int left = 0;
  int rowHeight = 0;
  for (QMdiSubWindow* window : windows.others) {
    restore(window);
    // At width 800, windows of 300, 400 and 200 put the third on a new row, as 700 + 200 passes
    // 800. A window wider than the area stays at a row's start, with no empty row before it.
    if (left > 0 && left + window->width() > width) {
      top += rowHeight;
      left = 0;
      rowHeight = 0;
    }
    window->move(left, top);
    left += window->width();
    rowHeight = std::max(rowHeight, window->height());
  }
}

bool windowsOverlap(QMdiArea& area) {
  std::vector<QRect> shown;
  for (const QMdiSubWindow* window : area.subWindowList()) {
    if (window->isHidden()) continue;
    for (const QRect& other : shown) {
      if (other.intersects(window->geometry())) return true;
    }
    shown.push_back(window->geometry());
  }
  return false;
}

}  // namespace lexivet::gui
