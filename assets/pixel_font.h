// The one small bitmap font of the checker's images: capitals, digits, a little punctuation and the
// few lower-case letters the button faces use. Capitals fill all seven rows; lower case sits on the
// same baseline.
#pragma once

#include <string_view>

#include "assets/image.h"

namespace lexivet::assets {

inline constexpr int kGlyphHeight = 7;
// Blank columns between two neighbouring glyphs.
inline constexpr int kGlyphGap = 1;

[[nodiscard]] bool hasGlyph(char c);

// Pixels from the first glyph's left column to the last glyph's right column. Throws
// std::invalid_argument for a character the font lacks, so a typo cannot vanish from an image.
[[nodiscard]] int textWidth(std::string_view text);

// Draws `text` with the top-left of its first glyph at (x, y); only the ink pixels are touched.
void drawText(Image& image, int x, int y, std::string_view text, Rgb colour);

}  // namespace lexivet::assets
