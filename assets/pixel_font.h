// The small bitmap fonts of the checker's images: capitals, digits, a little punctuation and the
// few lower-case letters the button faces use. Capitals fill every row; lower case sits on the
// same baseline.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "assets/image.h"
#include "assets/scale.h"

namespace lexivet::assets {

// Blank columns between two neighbouring glyphs.
inline constexpr int kGlyphGap = 1;
inline constexpr int kMaxGlyphHeight = 7;

struct Glyph {
  char ch;
  // '#' is ink, '.' is left alone; a font of fewer rows leaves the last ones empty.
  std::array<std::string_view, kMaxGlyphHeight> rows;
};

// A mistyped row would shift every glyph drawn after it, so each table is checked while
// compiling: `height` rows of '#' and '.' of one width, and no character twice.
template <std::size_t N>
constexpr bool wellFormed(const Glyph (&glyphs)[N], int height) {
  for (const Glyph& glyph : glyphs) {
    const std::size_t width = glyph.rows[0].size();
    if (width == 0) return false;
    for (int row = 0; row < height; ++row) {
      const std::string_view line = glyph.rows[static_cast<std::size_t>(row)];
      if (line.size() != width) return false;
      for (char c : line)
        if (c != '#' && c != '.') return false;
    }
    for (const Glyph& other : glyphs)
      if (&other != &glyph && other.ch == glyph.ch) return false;
  }
  return true;
}

class PixelFont {
 public:
  constexpr PixelFont(std::span<const Glyph> glyphs, int height)
      : glyphs_(glyphs), height_(height) {}

  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool hasGlyph(char c) const;

  // Pixels from the first glyph's left column to the last glyph's right column. Throws
  // std::invalid_argument for a character the font lacks, so a typo cannot vanish from an image.
  [[nodiscard]] int textWidth(std::string_view text) const;

  // Draws `text` with the top-left of its first glyph at (x, y); only the ink pixels are touched.
  void drawText(Image& image, int x, int y, std::string_view text, Rgb colour) const;

 private:
  [[nodiscard]] const Glyph* find(char c) const;
  [[nodiscard]] const Glyph& require(char c) const;

  std::span<const Glyph> glyphs_;
  int height_;
};

// Seven rows, for the standard scale.
[[nodiscard]] const PixelFont& standardFont();
// Five rows, for the compact scale, where the standard letters would lose strokes.
[[nodiscard]] const PixelFont& compactFont();
[[nodiscard]] const PixelFont& fontFor(Scale scale);

}  // namespace lexivet::assets
