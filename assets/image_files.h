// The files that assets/images holds and the build copies into the checker directory: each of
// the nine images drawn at both scales, and each of those doubled for a device pixel ratio of 2.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/image.h"

namespace lexivet::assets {

struct ImageFile {
  std::string fileName;
  Image image;
};

// The standard drawing keeps the name the form file gives ("panel.png"); every other is named
// by its size in pixels ("panel@315x24.png"), which is how the desktop finds the file drawn for
// the size, in device pixels, at which it shows an image.
[[nodiscard]] std::vector<ImageFile> allImageFiles();

[[nodiscard]] std::string sizedFileName(std::string_view fileName, int width, int height);

// Every pixel as a square of four: as crisp at a device pixel ratio of 2 as the drawing is at 1.
[[nodiscard]] Image doubled(const Image& image);

}  // namespace lexivet::assets
