#include "assets/button_pictures.h"

#include <array>
#include <string_view>

#include "assets/pixel_font.h"
#include "assets/sprite.h"

namespace lexivet::assets {
namespace {

constexpr int kPictureHeight = 21;

// clang-format off
constexpr std::array<std::string_view, 19> kBolt = {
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
constexpr std::array<std::string_view, 12> kSkipSign = {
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
constexpr std::array<std::string_view, 18> kChangeSign = {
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
constexpr std::array<std::string_view, 18> kAddSign = {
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
// clang-format on

int centred(int outer, int inner) {
  return (outer - inner) / 2;
}

void drawCentred(Image& image, int x, Sprite sprite) {
  drawSprite(image, x, centred(image.height(), spriteHeight(sprite)), sprite);
}

void drawTextCentred(Image& image, int x, std::string_view text) {
  drawText(image, x, centred(image.height(), kGlyphHeight), text, kBlack);
}

}  // namespace

Image boltPicture() {
  Image picture(20, kPictureHeight, kLightGrey);
  drawSprite(picture, centred(picture.width(), spriteWidth(kBolt)),
             centred(picture.height(), spriteHeight(kBolt)), kBolt);
  return picture;
}

Image skipChangePicture() {
  constexpr std::string_view kSkip = "SKIP or";
  constexpr std::string_view kChange = "CHANGE to:";
  constexpr int kSignToText = 3;
  constexpr int kBetweenHalves = 7;
  Image picture(136, kPictureHeight, kLightGrey);
  const int used = spriteWidth(kSkipSign) + kSignToText + textWidth(kSkip) + kBetweenHalves +
                   spriteWidth(kChangeSign) + kSignToText + textWidth(kChange);
  int x = centred(picture.width(), used);
  drawCentred(picture, x, kSkipSign);
  x += spriteWidth(kSkipSign) + kSignToText;
  drawTextCentred(picture, x, kSkip);
  x += textWidth(kSkip) + kBetweenHalves;
  drawCentred(picture, x, kChangeSign);
  x += spriteWidth(kChangeSign) + kSignToText;
  drawTextCentred(picture, x, kChange);
  return picture;
}

Image addPicture() {
  constexpr std::string_view kAdd = "ADD";
  constexpr int kSignLeft = 2;
  Image picture(78, kPictureHeight, kLightGrey);
  drawCentred(picture, kSignLeft, kAddSign);
  const int textLeft = kSignLeft + spriteWidth(kAddSign);
  drawTextCentred(picture, textLeft + centred(picture.width() - textLeft, textWidth(kAdd)), kAdd);
  return picture;
}

}  // namespace lexivet::assets
