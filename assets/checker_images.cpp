/*
 * Builds the panel, the buttons in their raised and sunken states and the text labels, and lists
 * them by file name with the function that draws each. The panel and labels scale their standard
 * sizes with pixelsAt, while a button takes its size from its finished picture plus the border.
 * Both states of a button paste the same picture at the same place, so only the border tells them
 * apart. No image is kept between calls.
 */
#include "assets/checker_images.h"

#include <array>

#include "assets/button_pictures.h"
#include "assets/pixel_font.h"

namespace lexivet::assets {
namespace {

// Both ends are drawn, hence the + 1; a toX below fromX draws nothing.
void horizontalLine(Image& image, int y, int fromX, int toX, Rgb colour) {
  image.fillRect(fromX, y, toX - fromX + 1, 1, colour);
}

void verticalLine(Image& image, int x, int fromY, int toY, Rgb colour) {
  image.fillRect(x, fromY, 1, toY - fromY + 1, colour);
}

// Black capitals centred on a light grey strip of the standard size given, in the scale's font;
// the text must fit, or drawText throws.
Image label(Scale scale, int standardWidth, std::string_view text) {
  const PixelFont& font = fontFor(scale);
  const int width = pixelsAt(scale, standardWidth);
  const int height = pixelsAt(scale, 8);
  Image image(width, height, kLightGrey);
  // At the standard scale FOUND / NOT FOUND is 84 wide in 87, so it starts at column 1, and the 7
  // rows of letters in 8 start at row 0 with the spare row below.
  font.drawText(image, (width - font.textWidth(text)) / 2, (height - font.height()) / 2, text,
                kBlack);
  return image;
}

}  // namespace

Image buttonFace(const Image& picture, Face face) {
  const int w = picture.width() + 2 * kFaceBorder;
  const int h = picture.height() + 2 * kFaceBorder;
  Image image(w, h, kLightGrey);
  horizontalLine(image, 0, 0, w - 1, kBlack);
  horizontalLine(image, h - 1, 0, w - 1, kBlack);
  verticalLine(image, 0, 0, h - 1, kBlack);
  verticalLine(image, w - 1, 0, h - 1, kBlack);
  if (face == Face::kRaised) {
    // White stops at w - 3 and h - 3 and dark grey starts at 2, so the two corners where light
    // meets shadow, (w - 2, 1) and (1, h - 2), keep the light grey of the face.
    horizontalLine(image, 1, 1, w - 3, kWhite);
    verticalLine(image, 1, 1, h - 3, kWhite);
    horizontalLine(image, h - 2, 2, w - 2, kDarkGrey);
    verticalLine(image, w - 2, 2, h - 2, kDarkGrey);
  } else {
    // Pressed in: the shadow falls on the top and left, and the light side is lost in the face.
    image.set(1, 1, kBlack);
    // Both shadow lines start at 2 so that the black corner pixel survives.
    horizontalLine(image, 1, 2, w - 2, kDarkGrey);
    verticalLine(image, 1, 2, h - 2, kDarkGrey);
  }
  image.paste(picture, kFaceBorder, kFaceBorder);
  return image;
}

Image panel(Scale scale) {
  const int width = pixelsAt(scale, 394);
  const int height = pixelsAt(scale, 30);
  Image image(width, height, kLightGrey);
  horizontalLine(image, 0, 0, width - 1, kBlack);
  horizontalLine(image, 1, 0, width - 1, kWhite);
  // Dark grey goes where x + y is odd and the light grey fill shows elsewhere, like a chessboard.
  // The two rows at the top and the two at the bottom are left to the edge lines.
  for (int y = 2; y <= height - 3; ++y)
    for (int x = 0; x < width; ++x)
      if ((x + y) % 2 != 0) image.set(x, y, kDarkGrey);
  horizontalLine(image, height - 2, 0, width - 1, kDarkGrey);
  horizontalLine(image, height - 1, 0, width - 1, kBlack);
  return image;
}

Image boltRaised(Scale scale) {
  return buttonFace(boltPicture(scale), Face::kRaised);
}
Image boltSunken(Scale scale) {
  return buttonFace(boltPicture(scale), Face::kSunken);
}
Image skipChangeRaised(Scale scale) {
  return buttonFace(skipChangePicture(scale), Face::kRaised);
}
Image skipChangeSunken(Scale scale) {
  return buttonFace(skipChangePicture(scale), Face::kSunken);
}
Image addRaised(Scale scale) {
  return buttonFace(addPicture(scale), Face::kRaised);
}
Image addSunken(Scale scale) {
  return buttonFace(addPicture(scale), Face::kSunken);
}
Image labelWordFinder(Scale scale) {
  return label(scale, 61, "WORD FINDER");
}
Image labelFound(Scale scale) {
  return label(scale, 87, "FOUND / NOT FOUND");
}

std::span<const NamedImage> allImages() {
  // Being static, the table outlives the returned span, and nothing is drawn until a caller uses
  // draw. The count must match the entries: a larger one would compile and leave a null draw at
  // the end.
  static constexpr std::array<NamedImage, 9> kImages = {{
      {"panel.png", panel},
      {"bolt_raised.png", boltRaised},
      {"bolt_sunken.png", boltSunken},
      {"skip_change_raised.png", skipChangeRaised},
      {"skip_change_sunken.png", skipChangeSunken},
      {"add_raised.png", addRaised},
      {"add_sunken.png", addSunken},
      {"label_word_finder.png", labelWordFinder},
      {"label_found.png", labelFound},
  }};
  return kImages;
}

}  // namespace lexivet::assets
