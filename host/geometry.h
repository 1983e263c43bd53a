#pragma once

namespace lexivet::host {

// Twips from the page's (or, for a window, the host area's) top-left corner; 15 make a pixel
// at the design resolution.
struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

inline constexpr int kTwipsPerPixel = 15;

}  // namespace lexivet::host
