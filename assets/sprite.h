// Small pictures written as rows of colour letters, which keeps hand-made pixel art readable in
// the source.
#pragma once

#include <span>
#include <string_view>

#include "assets/image.h"

namespace lexivet::assets {

// '.' leaves the pixel as it is; K black, W white, L light grey, D dark grey, Y yellow, G green,
// M magenta, R red.
using Sprite = std::span<const std::string_view>;

[[nodiscard]] int spriteWidth(Sprite sprite);
[[nodiscard]] int spriteHeight(Sprite sprite);

// Draws `sprite` with its top-left corner at (x, y). Throws std::invalid_argument for ragged rows
// or an unknown letter.
void drawSprite(Image& image, int x, int y, Sprite sprite);

}  // namespace lexivet::assets
