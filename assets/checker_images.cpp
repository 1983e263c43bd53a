#include "assets/checker_images.h"

#include <array>

#include "assets/button_pictures.h"
#include "assets/pixel_font.h"

namespace lexivet::assets {
namespace {

void horizontalLine(Image& image, int y, int fromX, int toX, Rgb colour) {
  image.fillRect(fromX, y, toX - fromX + 1, 1, colour);
}

void verticalLine(Image& image, int x, int fromY, int toY, Rgb colour) {
  image.fillRect(x, fromY, 1, toY - fromY + 1, colour);
}

// Black capitals centred on a light grey strip; the text must fit, or drawText throws.
Image label(int width, int height, std::string_view text) {
  Image image(width, height, kLightGrey);
  drawText(image, (width - textWidth(text)) / 2, (height - kGlyphHeight) / 2, text, kBlack);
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
    horizontalLine(image, 1, 1, w - 3, kWhite);
    verticalLine(image, 1, 1, h - 3, kWhite);
    horizontalLine(image, h - 2, 2, w - 2, kDarkGrey);
    verticalLine(image, w - 2, 2, h - 2, kDarkGrey);
  } else {
    // Pressed in: the shadow falls on the top and left, and the light side is lost in the face.
    image.set(1, 1, kBlack);
    horizontalLine(image, 1, 2, w - 2, kDarkGrey);
    verticalLine(image, 1, 2, h - 2, kDarkGrey);
  }
  image.paste(picture, kFaceBorder, kFaceBorder);
  return image;
}

Image panel() {
  constexpr int kWidth = 394;
  constexpr int kHeight = 30;
  Image image(kWidth, kHeight, kLightGrey);
  horizontalLine(image, 0, 0, kWidth - 1, kBlack);
  horizontalLine(image, 1, 0, kWidth - 1, kWhite);
  for (int y = 2; y <= kHeight - 3; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((x + y) % 2 != 0) image.set(x, y, kDarkGrey);
  horizontalLine(image, kHeight - 2, 0, kWidth - 1, kDarkGrey);
  horizontalLine(image, kHeight - 1, 0, kWidth - 1, kBlack);
  return image;
}

Image boltRaised() {
  return buttonFace(boltPicture(), Face::kRaised);
}
Image boltSunken() {
  return buttonFace(boltPicture(), Face::kSunken);
}
Image skipChangeRaised() {
  return buttonFace(skipChangePicture(), Face::kRaised);
}
Image skipChangeSunken() {
  return buttonFace(skipChangePicture(), Face::kSunken);
}
Image addRaised() {
  return buttonFace(addPicture(), Face::kRaised);
}
Image addSunken() {
  return buttonFace(addPicture(), Face::kSunken);
}
Image labelWordFinder() {
  return label(61, 8, "WORD FINDER");
}
Image labelFound() {
  return label(87, 8, "FOUND / NOT FOUND");
}

std::span<const NamedImage> allImages() {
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
