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

// The largest position or size that a form file or a scenario may give, in twips: about 17
// metres, far beyond any screen, and far enough below INT_MAX that sums of two stay exact.
inline constexpr int kMaxTwips = 1'000'000;

}  // namespace lexivet::host
