/*
 * Draws what goes inside the bolt, skip/change and add buttons, from hand-made sprites and short
 * texts on a light grey ground. Each picture function asks designFor for the sprites and spacing
 * of the scale, takes a blank picture whose size follows from a standard width, and places its
 * parts, each centred vertically by its own height. Sprites are never scaled, so a change to a
 * sign has to be made by hand in both of its tables. Nothing is clipped: a coloured sprite pixel
 * or a text box that leaves the picture makes the drawing throw.
 */
#include "assets/button_pictures.h"

#include <array>
#include <string_view>

#include "assets/pixel_font.h"
#include "assets/sprite.h"

namespace lexivet::assets {
namespace {

// clang-format off
constexpr std::array<std::string_view, 19> kStandardBolt = {
    "........KKKKKK..",
    ".......KYYYYYYK.",
    ".......KYYYYYYK.",
    "......KYYYYYYK..",
    "......KYYYYYYK..",
    ".....KYYYYYYK...",
    ".....KYYYYYYK...",
    "....KYYYYYYKKK..",
    "...KYYYYYYYYYYK.",
    "...KYYYYYYYYYK..",
    "...KKKKYYYYYK...",
    "......KYYYYK....",
    ".....KYYYYK.....",
    ".....KYYYK......",
    "....KYYYK.......",
    "....KYYK........",
    "...KYYK.........",
    "...KYK..........",
    "...KK...........",
};

// Skipping: a dotted jump over the letter, landing past it.
constexpr std::array<std::string_view, 12> kStandardSkipSign = {
    "......K.K.K........",
    "....K.......K......",
    "..K...........K....",
    "........K..........",
    ".K.....K.K.....K...",
    ".......K.K.........",
    "K.....K...K.....K..",
    "......K...K........",
    "K.....KKKKK.....K..",
    ".....K.....K..KKKKK",
    ".....K.....K...KKK.",
    ".....K.....K....K..",
};

// Changing: a pencil writing at the letter.
constexpr std::array<std::string_view, 18> kStandardChangeSign = {
    "................K..",
    "...............KRK.",
    "..............KRRRK",
    ".............KMMRRK",
    "............KGGMMK.",
    "...........KYYGGK..",
    "..........KYYYYK...",
    ".........KYYYYK....",
    "........KYYYYK.....",
    "...K....KWYYK......",
    "..K.K..KWWWK.......",
    "..K.K..KKKK........",
    ".K...K.K...........",
    ".K...K.............",
    ".KKKKK.............",
    "K.....K............",
    "K.....K............",
    "K.....K............",
};

// Adding: the letter goes along the arrow into the dictionary.
constexpr std::array<std::string_view, 18> kStandardAddSign = {
    "...K....................",
    "..K.K...................",
    "..K.K...................",
    ".K...K..KKKKKKKKK.......",
    ".K...K...........K......",
    ".KKKKK...........K......",
    "K.....K........KKKKK....",
    "K.....K.........KKK.....",
    "K.....K..........K......",
    "...........KKKKKKKKKKKKK",
    "...........KKYYYYYYYYYYK",
    "...........KKYYKYYKKYYYK",
    "...........KKYKYKYKYKYYK",
    "...........KKYKKKYKKYYYK",
    "...........KKYKYKYKYKYYK",
    "...........KKYKYKYKKYYYK",
    "...........KKWWWWWWWWWWK",
    "...........KKKKKKKKKKKKK",
};

// The same signs drawn for the compact scale, their letters from its font.
constexpr std::array<std::string_view, 14> kCompactBolt = {
    ".....KKKKK",
    "....KYYYYK",
    "....KYYYK.",
    "...KYYYYK.",
    "...KYYYK..",
    "..KYYYYKK.",
    ".KYYYYYYYK",
    ".KYYYYYYK.",
    "KKKKYYYK..",
    "...KYYK...",
    "..KYYK....",
    "..KYK.....",
    ".KYK......",
    ".KK.......",
};

// The array length has to equal the rows written. A larger one would pad the table with empty
// rows, which drawSprite rejects as ragged once it reaches them.
constexpr std::array<std::string_view, 10> kCompactSkipSign = {
    ".....K.K.K......",
    "...K.......K....",
    ".K...........K..",
    "................",
    "K............K..",
    ".......K........",
    "K.....K.K....K..",
    "......KKK..KKKKK",
    "K.....K.K...KKK.",
    "......K.K....K..",
};

// Thirteen rows in a picture 16 high start at row 1, since (16 - 13) / 2 is 1, and leave two rows
// free below.
constexpr std::array<std::string_view, 13> kCompactChangeSign = {
    "............K..",
    "...........KRK.",
    "..........KRRRK",
    ".........KMMRK.",
    "........KGGMK..",
    ".......KYYGK...",
    "......KYYYK....",
    ".....KWYYK.....",
    ".K..KWWWK......",
    "K.K.KKKKK......",
    "KKK............",
    "K.K............",
    "K.K............",
};

// Fifteen rows nearly fill the compact height of 16: the sign starts at row 0 with one row free
// below, so a table of 17 inked rows would throw.
constexpr std::array<std::string_view, 15> kCompactAddSign = {
    ".K..............",
    "K.K.KKKKKK......",
    "KKK.......K.....",
    "K.K.....KKKKK...",
    "K.K......KKK....",
    "..........K.....",
    "....KKKKKKKKKKKK",
    "....KKYYYYYYYYYK",
    "....KKYYKYYKKYYK",
    "....KKYKYKYKYKYK",
    "....KKYKKKYKKYYK",
    "....KKYKYKYKYKYK",
    "....KKYKYKYKKYYK",
    "....KKWWWWWWWWWK",
    "....KKKKKKKKKKKK",
};
// clang-format on

// What a scale draws its pictures with; the spaces are in pixels.
struct Design {
  // The sprites are spans over the tables above, which last as long as the program, so a copied
  // Sprite stays valid.
  Sprite bolt;
  Sprite skipSign;
  Sprite changeSign;
  Sprite addSign;
  // Counted from the sign's full width, blank columns at its right included.
  int signToText;
  // From the end of the skip text to the start of the change sign.
  int betweenHalves;
  // From the picture's left edge; the add sign is not centred across, only its text is.
  int addSignLeft;
};

// Both designs are built once and handed out by reference, so a caller may hold on to the result.
const Design& designFor(Scale scale) {
  static const Design kStandard{
      kStandardBolt, kStandardSkipSign, kStandardChangeSign, kStandardAddSign, 3, 7, 2};
  static const Design kCompact{
      kCompactBolt, kCompactSkipSign, kCompactChangeSign, kCompactAddSign, 2, 6, 2};
  return scale == Scale::kStandard ? kStandard : kCompact;
}

// A blank picture for a face that is `standardWidth` by 21 inside at the standard scale. The face
// as a whole takes the scale's size, and its border keeps its pixels at every scale.
Image blankPicture(Scale scale, int standardWidth) {
  constexpr int kStandardHeight = 21;
  // The border is added before scaling and taken off after, so that the whole face is what gets
  // rounded. A standard 20 at the compact scale becomes 24, then 19, then 15; scaling 20 by itself
  // would give 16 and a face one pixel too wide.
  const auto inside = [scale](int standard) {
    return pixelsAt(scale, standard + 2 * kFaceBorder) - 2 * kFaceBorder;
  };
  return Image(inside(standardWidth), inside(kStandardHeight), kLightGrey);
}

// An odd pixel left over goes to the right or the bottom: 10 inside 15 leaves 2 before and 3
// after.
int centred(int outer, int inner) {
  return (outer - inner) / 2;
}

// Here x is the left edge as it stands. Twelve rows in a picture 21 high start at row 4.
void drawCentred(Image& image, int x, Sprite sprite) {
  drawSprite(image, x, centred(image.height(), spriteHeight(sprite)), sprite);
}

// The font's height counts, not the ink of the letters, so every text in a picture shares one
// baseline.
void drawTextCentred(Image& image, int x, std::string_view text, const PixelFont& font) {
  font.drawText(image, x, centred(image.height(), font.height()), text, kBlack);
}

}  // namespace

Image boltPicture(Scale scale) {
  const Sprite bolt = designFor(scale).bolt;
  Image picture = blankPicture(scale, 20);
  // At the standard scale the bolt is 16 by 19 in a picture of 20 by 21, so it lands at (2, 1).
  drawSprite(picture, centred(picture.width(), spriteWidth(bolt)),
             centred(picture.height(), spriteHeight(bolt)), bolt);
  return picture;
}

Image skipChangePicture(Scale scale) {
  constexpr std::string_view kSkip = "SKIP or";
  constexpr std::string_view kChange = "CHANGE to:";
  const Design& design = designFor(scale);
  const PixelFont& font = fontFor(scale);
  Image picture = blankPicture(scale, 136);
  // This sum must name the same parts and spaces as the steps below, or the row ends up off
  // centre. At the standard scale it is 19 + 3 + 32 + 7 + 19 + 3 + 45 = 128, which leaves 4 pixels
  // on either side of 136.
  const int used = spriteWidth(design.skipSign) + design.signToText + font.textWidth(kSkip) +
                   design.betweenHalves + spriteWidth(design.changeSign) + design.signToText +
                   font.textWidth(kChange);
  int x = centred(picture.width(), used);
  drawCentred(picture, x, design.skipSign);
  x += spriteWidth(design.skipSign) + design.signToText;
  drawTextCentred(picture, x, kSkip, font);
  x += font.textWidth(kSkip) + design.betweenHalves;
  drawCentred(picture, x, design.changeSign);
  x += spriteWidth(design.changeSign) + design.signToText;
  drawTextCentred(picture, x, kChange, font);
  return picture;
}

Image addPicture(Scale scale) {
  constexpr std::string_view kAdd = "ADD";
  const Design& design = designFor(scale);
  const PixelFont& font = fontFor(scale);
  Image picture = blankPicture(scale, 78);
  drawCentred(picture, design.addSignLeft, design.addSign);
  // The text is centred in what the sign leaves free, not in the whole picture. At the standard
  // scale that part starts at 2 + 24 = 26 and is 52 wide, so the 14 columns of the text start at
  // 26 + 19 = 45.
  const int textLeft = design.addSignLeft + spriteWidth(design.addSign);
  drawTextCentred(picture, textLeft + centred(picture.width() - textLeft, font.textWidth(kAdd)),
                  kAdd, font);
  return picture;
}

}  // namespace lexivet::assets
