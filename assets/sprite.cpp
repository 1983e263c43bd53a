/*
 * Paints rows of colour letters onto an image, leaving alone the pixels marked with a dot.
 */
#include "assets/sprite.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace lexivet::assets {
namespace {

std::optional<Rgb> colourOf(char letter) {
  switch (letter) {
    case 'K':
      return kBlack;
    case 'W':
      return kWhite;
    // Not the same as '.': this paints light grey over whatever is there.
    case 'L':
      return kLightGrey;
    case 'D':
      return kDarkGrey;
    case 'Y':
      return kYellow;
    case 'G':
      return kGreen;
    case 'M':
      return kMagenta;
    case 'R':
      return kRed;
    case '.':
      return std::nullopt;
    default:
      throw std::invalid_argument(std::string("unknown sprite colour '") + letter + "'");
  }
}

}  // namespace

// Taken from the first row alone; drawSprite is what holds the other rows to it.
int spriteWidth(Sprite sprite) {
  return sprite.empty() ? 0 : static_cast<int>(sprite.front().size());
}

int spriteHeight(Sprite sprite) {
  return static_cast<int>(sprite.size());
}

// Rows and letters are checked as they are reached, so a bad one throws with the earlier pixels
// already painted. Dots never reach Image's range check and may hang over the edge; a coloured
// pixel there throws.
void drawSprite(Image& image, int x, int y, Sprite sprite) {
  const int width = spriteWidth(sprite);
  for (int row = 0; row < spriteHeight(sprite); ++row) {
    const std::string_view line = sprite[static_cast<std::size_t>(row)];
    if (static_cast<int>(line.size()) != width)
      throw std::invalid_argument("sprite rows differ in length");
    for (int column = 0; column < width; ++column)
      if (const auto colour = colourOf(line[static_cast<std::size_t>(column)]))
        image.set(x + column, y + row, *colour);
  }
}

}  // namespace lexivet::assets
