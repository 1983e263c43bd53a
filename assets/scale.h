// The two sizes the checker shows its images at, one for each of its layouts' sizes of an image
// pixel. Each image is drawn for both, with lettering of its own at the smaller one, because a
// picture shrunk pixel by pixel loses strokes of its letters.
#pragma once

namespace lexivet::assets {

enum class Scale {
  kStandard,  // 15 twips an image pixel, the host's own: one image pixel to the screen pixel
  kCompact,   // 12 twips an image pixel, so 0.8 of the standard size
};

inline constexpr Scale kScales[] = {Scale::kStandard, Scale::kCompact};

// The length in pixels at `scale` of what is `standard` pixels long at the standard scale,
// rounded to the nearest pixel as the desktop rounds an image's size (0.8 of a whole number
// never ends in a half).
[[nodiscard]] constexpr int pixelsAt(Scale scale, int standard) {
  return scale == Scale::kStandard ? standard : (standard * 8 + 5) / 10;
}

}  // namespace lexivet::assets
