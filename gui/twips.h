// Forms are laid out in twips; the desktop shows 15 of them to the pixel.
#pragma once

#include <QRect>

#include <cmath>

#include "host/geometry.h"

namespace lexivet::gui {

[[nodiscard]] inline int pixelsOf(int twips) {
  return static_cast<int>(std::lround(twips / static_cast<double>(host::kTwipsPerPixel)));
}

// Each edge rounds on its own, so objects that meet in twips meet on the screen too.
[[nodiscard]] inline QRect pixelRect(const host::Geometry& g) {
  const int left = pixelsOf(g.x);
  const int top = pixelsOf(g.y);
  return {left, top, pixelsOf(g.x + g.width) - left, pixelsOf(g.y + g.height) - top};
}

[[nodiscard]] inline host::Geometry twipsOf(const QRect& r) {
  constexpr int k = host::kTwipsPerPixel;
  return {r.x() * k, r.y() * k, r.width() * k, r.height() * k};
}

}  // namespace lexivet::gui
