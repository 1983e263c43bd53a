#include "assets/pixel_font.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace lexivet::assets {
namespace {

struct Glyph {
  char ch;
  std::array<std::string_view, kGlyphHeight> rows;  // '#' is ink, '.' is left alone
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
    {'.', {".", ".", ".", ".", ".", ".", "#"}},
    {',', {"..", "..", "..", "..", "..", ".#", "#."}},
    {':', {".", ".", "#", ".", ".", "#", "."}},
    {'-', {"...", "...", "...", "###", "...", "...", "..."}},
    {'/', {"..#", "..#", ".#.", ".#.", ".#.", "#..", "#.."}},
    {'\'', {"#", "#", ".", ".", ".", ".", "."}},
    {'0', {".##.", "#..#", "#..#", "#.##", "##.#", "#..#", ".##."}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
    {'3', {"###.", "...#", "...#", ".##.", "...#", "...#", "###."}},
    {'4', {"#..#", "#..#", "#..#", "####", "...#", "...#", "...#"}},
    {'5', {"####", "#...", "#...", "###.", "...#", "...#", "###."}},
    {'6', {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}},
    {'7', {"####", "...#", "...#", "..#.", "..#.", ".#..", ".#.."}},
    {'8', {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}},
    {'9', {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."}},
    {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
    {'B', {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."}},
    {'C', {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."}},
    {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
    {'G', {".##.", "#..#", "#...", "#.##", "#..#", "#..#", ".###"}},
    {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"...#", "...#", "...#", "...#", "...#", "#..#", ".##."}},
    {'K', {"#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"}},
    {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
    {'Q', {".##.", "#..#", "#..#", "#..#", "#..#", "#.#.", ".#.#"}},
    {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"}},
    {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"####", "...#", "...#", "..#.", ".#..", "#...", "####"}},
    {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##."}},
    {'r', {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
    {'t', {"...", ".#.", "###", ".#.", ".#.", ".#.", "..#"}},
};
// clang-format on

// A mistyped row would shift every glyph drawn after it, so the table is checked while compiling.
constexpr bool wellFormed() {
  for (const Glyph& glyph : kGlyphs) {
    const std::size_t width = glyph.rows[0].size();
    if (width == 0) return false;
    for (std::string_view row : glyph.rows) {
      if (row.size() != width) return false;
      for (char c : row)
        if (c != '#' && c != '.') return false;
    }
    for (const Glyph& other : kGlyphs)
      if (&other != &glyph && other.ch == glyph.ch) return false;
  }
  return true;
}
static_assert(wellFormed(), "every glyph needs equal rows of '#' and '.' and its own character");

const Glyph* find(char c) {
  const auto* it = std::find_if(std::begin(kGlyphs), std::end(kGlyphs),
                                [c](const Glyph& glyph) { return glyph.ch == c; });
  return it == std::end(kGlyphs) ? nullptr : it;
}

const Glyph& require(char c) {
  const Glyph* glyph = find(c);
  if (glyph == nullptr)
    throw std::invalid_argument(std::string("the pixel font has no glyph for '") + c + "'");
  return *glyph;
}

int width(const Glyph& glyph) {
  return static_cast<int>(glyph.rows[0].size());
}

}  // namespace

bool hasGlyph(char c) {
  return find(c) != nullptr;
}

int textWidth(std::string_view text) {
  int total = 0;
  for (char c : text) total += width(require(c)) + kGlyphGap;
  return text.empty() ? 0 : total - kGlyphGap;
}

void drawText(Image& image, int x, int y, std::string_view text, Rgb colour) {
  // Blank columns would slip past Image's own range check, so the whole box must fit.
  const int right = x + textWidth(text) - 1;
  if (!text.empty() && !(image.contains(x, y) && image.contains(right, y + kGlyphHeight - 1)))
    throw std::out_of_range("text does not fit in the image");
  for (char c : text) {
    const Glyph& glyph = require(c);
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int column = 0; column < width(glyph); ++column)
        if (glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#')
          image.set(x + column, y + row, colour);
    x += width(glyph) + kGlyphGap;
  }
}

}  // namespace lexivet::assets
