// The nine images of the checker window, drawn from code so that they can be rebuilt and tested
// rather than kept as opaque files.
#pragma once

#include <span>
#include <string_view>

#include "assets/image.h"

namespace lexivet::assets {

// The outline and the bevel take two pixels on every side of a button face.
inline constexpr int kFaceBorder = 2;

enum class Face { kRaised, kSunken };

// A light grey face of the picture's size plus the border, with `picture` inside the border.
[[nodiscard]] Image buttonFace(const Image& picture, Face face);

[[nodiscard]] Image panel();
[[nodiscard]] Image boltRaised();
[[nodiscard]] Image boltSunken();
[[nodiscard]] Image skipChangeRaised();
[[nodiscard]] Image skipChangeSunken();
[[nodiscard]] Image addRaised();
[[nodiscard]] Image addSunken();
[[nodiscard]] Image labelWordFinder();
[[nodiscard]] Image labelFound();

struct NamedImage {
  std::string_view fileName;
  Image (*draw)();
};

// Every image the checker directory holds, under the name the checker loads it by.
[[nodiscard]] std::span<const NamedImage> allImages();

}  // namespace lexivet::assets
