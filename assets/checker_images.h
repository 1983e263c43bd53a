// The nine images of the checker window, drawn from code so that they can be rebuilt and tested
// rather than kept as opaque files.
#pragma once

#include <span>
#include <string_view>

#include "assets/image.h"
#include "assets/scale.h"

namespace lexivet::assets {

enum class Face { kRaised, kSunken };

// A light grey face of the picture's size plus the border, with `picture` inside the border.
[[nodiscard]] Image buttonFace(const Image& picture, Face face);

[[nodiscard]] Image panel(Scale scale);
[[nodiscard]] Image boltRaised(Scale scale);
[[nodiscard]] Image boltSunken(Scale scale);
[[nodiscard]] Image skipChangeRaised(Scale scale);
[[nodiscard]] Image skipChangeSunken(Scale scale);
[[nodiscard]] Image addRaised(Scale scale);
[[nodiscard]] Image addSunken(Scale scale);
[[nodiscard]] Image labelWordFinder(Scale scale);
[[nodiscard]] Image labelFound(Scale scale);

struct NamedImage {
  std::string_view fileName;
  Image (*draw)(Scale scale);
};

// The nine images, under the names the checker's form file gives them.
[[nodiscard]] std::span<const NamedImage> allImages();

}  // namespace lexivet::assets
