/*
 * Measures and draws text from tables of glyphs written as rows of characters. Both textWidth and
 * drawText look glyphs up through require, which turns a missing character into an exception,
 * while hasGlyph asks the same question without throwing. drawText measures the whole text before
 * it touches the image, so a missing glyph or a text that does not fit leaves the image as it was.
 * The fonts hold no state that changes, and fontFor picks one by scale.
 */
#include "assets/pixel_font.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lexivet::assets {
namespace {

// clang-format off
constexpr Glyph kStandardGlyphs[] = {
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
static_assert(wellFormed(kStandardGlyphs, 7),
              "every glyph needs seven equal rows of '#' and '.' and its own character");

// The first row speaks for the glyph, which holds only while all its rows are equally long;
// wellFormed checks that for the table above.
int width(const Glyph& glyph) {
  return static_cast<int>(glyph.rows[0].size());
}

}  // namespace

// A plain search from the front, exact as to case: the standard table has 'o', 'r' and 't' but no
// other lower-case letters. The pointer leads into the glyph table itself, so it stays good as
// long as that table does.
const Glyph* PixelFont::find(char c) const {
  const auto it = std::ranges::find_if(glyphs_, [c](const Glyph& glyph) { return glyph.ch == c; });
  return it == glyphs_.end() ? nullptr : &*it;
}

// For callers that cannot go on without the glyph; the message names the character so that a typo
// in a text is easy to find.
const Glyph& PixelFont::require(char c) const {
  const Glyph* glyph = find(c);
  if (glyph == nullptr)
    throw std::invalid_argument(std::string("the pixel font has no glyph for '") + c + "'");
  return *glyph;
}

bool PixelFont::hasGlyph(char c) const {
  return find(c) != nullptr;
}

int PixelFont::textWidth(std::string_view text) const {
  int total = 0;
  // Each glyph brings a gap with it, and the one after the last glyph is taken off below. "ADD"
  // adds up to 5 + 5 + 5 = 15 and gives 14.
  for (char c : text) total += width(require(c)) + kGlyphGap;
  // Without the test for empty text the result would be -1, the gap taken from nothing.
  return text.empty() ? 0 : total - kGlyphGap;
}

void PixelFont::drawText(Image& image, int x, int y, std::string_view text, Rgb colour) const {
  // Blank columns would slip past Image's own range check, so the whole box must fit.
  const int right = x + textWidth(text) - 1;
  // Two opposite corners are enough, as the box is a rectangle. With text 14 wide at x = 45, right
  // is 58, the last column used and not the one after it. Empty text has no box and draws nothing,
  // so any position will do for it.
  if (!text.empty() && !(image.contains(x, y) && image.contains(right, y + height_ - 1)))
    throw std::out_of_range("text does not fit in the image");
  for (char c : text) {
    // This cannot throw here, since textWidth has already looked up every character.
    const Glyph& glyph = require(c);
    for (int row = 0; row < height_; ++row)
      for (int column = 0; column < width(glyph); ++column)
        if (glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#')
          image.set(x + column, y + row, colour);
    // The same step as in textWidth; if the two differed, the check above would no longer cover
    // what is drawn.
    x += width(glyph) + kGlyphGap;
  }
}

const PixelFont& standardFont() {
  // The height must be the one wellFormed was given for this table, since drawText reads that many
  // rows of each glyph, and it may not exceed kMaxGlyphHeight, the size of the row array.
  static constexpr PixelFont kFont(kStandardGlyphs, 7);
  return kFont;
}

// The two fonts differ in height and may differ in widths, so text has to be measured with the
// same font that draws it.
const PixelFont& fontFor(Scale scale) {
  return scale == Scale::kStandard ? standardFont() : compactFont();
}

}  // namespace lexivet::assets
