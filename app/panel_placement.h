// Where the suggestion panel hangs from the checker's window, clear of the forms.
#pragma once

#include <QRect>

#include <vector>

namespace lexivet::app {

struct PanelShapes {
  QSize beside;  // as high as the checker, to stand in its band
  QSize below;   // one column
};

// The first place beside the checker (right, in its band), below it (at its left or right
// edge), to its left or above it that lies inside `area` and covers none of `forms`; else the
// first inside the area that leaves `target` (the form being checked) clear; else, the area too
// small, the one clear of it that shows the most of itself there, cut off at the area's edge;
// else the one that covers least of it.
[[nodiscard]] QRect panelPlace(const QRect& checker, const QRect& area,
                               const std::vector<QRect>& forms, const QRect& target,
                               const PanelShapes& shapes);

}  // namespace lexivet::app
