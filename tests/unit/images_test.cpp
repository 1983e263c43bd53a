#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "assets/button_pictures.h"
#include "assets/checker_images.h"
#include "assets/image.h"
#include "assets/pixel_font.h"
#include "assets/sprite.h"

namespace lexivet::assets {

// Failures and test names show colours and images in words rather than raw bytes.
void PrintTo(Rgb c, std::ostream* os) {
  *os << "(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << ")";
}

void PrintTo(const NamedImage& named, std::ostream* os) {
  *os << named.fileName;
}

namespace {

using DrawFn = Image (*)();

std::optional<Image> loadCommitted(std::string_view fileName) {
  const QString path =
      QString(LEXIVET_IMAGES_DIR "/") + QString::fromUtf8(fileName.data(), fileName.size());
  const QImage file(path);
  if (file.isNull() || file.hasAlphaChannel()) return std::nullopt;
  const QImage rgb = file.convertToFormat(QImage::Format_RGB888);
  Image image(rgb.width(), rgb.height(), kBlack);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb p = rgb.pixel(x, y);
      image.set(x, y,
                {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                 static_cast<std::uint8_t>(qBlue(p))});
    }
  return image;
}

// Where two images first differ, for a readable failure instead of a pixel dump.
std::string firstDifference(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height())
    return "sizes differ: " + std::to_string(a.width()) + "x" + std::to_string(a.height()) +
           " and " + std::to_string(b.width()) + "x" + std::to_string(b.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.at(x, y) != b.at(x, y))
        return "first difference at (" + std::to_string(x) + "," + std::to_string(y) + ")";
  return "";
}

// --- The committed files ---------------------------------------------------------------------

class CommittedImage : public testing::TestWithParam<NamedImage> {};

TEST_P(CommittedImage, IsOpaqueAndMatchesItsDrawing) {
  const auto committed = loadCommitted(GetParam().fileName);
  ASSERT_TRUE(committed) << "missing, unreadable or with alpha: " << GetParam().fileName
                         << " (rebuild with the lexivet_redraw_images target)";
  EXPECT_EQ(firstDifference(*committed, GetParam().draw()), "")
      << GetParam().fileName << " is stale: rebuild with the lexivet_redraw_images target";
}

INSTANTIATE_TEST_SUITE_P(Images, CommittedImage, testing::ValuesIn(allImages()),
                         [](const testing::TestParamInfo<NamedImage>& param) {
                           std::string name(param.param.fileName);
                           return name.substr(0, name.find('.'));
                         });

TEST(CheckerImages, AreTheNineTheCheckerLoadsWithTheirSizes) {
  struct Case {
    std::string_view fileName;
    int width;
    int height;
  };
  constexpr Case kCases[] = {
      {"panel.png", 394, 30},
      {"bolt_raised.png", 24, 25},
      {"bolt_sunken.png", 24, 25},
      {"skip_change_raised.png", 140, 25},
      {"skip_change_sunken.png", 140, 25},
      {"add_raised.png", 82, 25},
      {"add_sunken.png", 82, 25},
      {"label_word_finder.png", 61, 8},
      {"label_found.png", 87, 8},
  };
  const std::span<const NamedImage> images = allImages();
  std::set<std::string_view> listed;
  for (const NamedImage& named : images) listed.insert(named.fileName);
  std::set<std::string_view> expected;
  for (const Case& c : kCases) expected.insert(c.fileName);
  EXPECT_EQ(listed, expected);

  for (const Case& c : kCases) {
    const auto named = std::ranges::find(images, c.fileName, &NamedImage::fileName);
    if (named == images.end()) continue;
    const Image image = named->draw();
    EXPECT_EQ(image.width(), c.width) << c.fileName;
    EXPECT_EQ(image.height(), c.height) << c.fileName;
  }
}

// --- The panel -------------------------------------------------------------------------------

TEST(Panel, HasItsEdgeRowsAndAOnePixelCheckerboardBetween) {
  const Image image = panel();
  ASSERT_EQ(image.height(), 30);
  struct Row {
    int y;
    Rgb colour;
  };
  for (const Row& row : {Row{0, kBlack}, Row{1, kWhite}, Row{28, kDarkGrey}, Row{29, kBlack}})
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.at(x, row.y), row.colour) << "x " << x << " y " << row.y;
  for (int y = 2; y <= 27; ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.at(x, y), (x + y) % 2 == 0 ? kLightGrey : kDarkGrey)
          << "x " << x << " y " << y;
}

// --- Button faces ----------------------------------------------------------------------------

struct Button {
  std::string_view name;
  DrawFn raised;
  DrawFn sunken;
};

constexpr Button kButtons[] = {
    {"bolt", boltRaised, boltSunken},
    {"skip_change", skipChangeRaised, skipChangeSunken},
    {"add", addRaised, addSunken},
};

// A straight run of pixels, both ends included.
struct Line {
  int x0, y0, x1, y1;
  Rgb colour;
};

// The two outer rings of a w x h face, written out from the look the buttons must have.
std::vector<Line> borderLines(Face face, int w, int h) {
  std::vector<Line> lines = {
      {0, 0, w - 1, 0, kBlack},
      {0, h - 1, w - 1, h - 1, kBlack},
      {0, 0, 0, h - 1, kBlack},
      {w - 1, 0, w - 1, h - 1, kBlack},
  };
  if (face == Face::kRaised) {
    lines.insert(lines.end(), {
                                  {1, 1, w - 3, 1, kWhite},
                                  {1, 1, 1, h - 3, kWhite},
                                  {2, h - 2, w - 2, h - 2, kDarkGrey},
                                  {w - 2, 2, w - 2, h - 2, kDarkGrey},
                                  {w - 2, 1, w - 2, 1, kLightGrey},
                                  {1, h - 2, 1, h - 2, kLightGrey},
                              });
  } else {
    lines.insert(lines.end(), {
                                  {1, 1, 1, 1, kBlack},
                                  {2, 1, w - 2, 1, kDarkGrey},
                                  {1, 2, 1, h - 2, kDarkGrey},
                                  {2, h - 2, w - 2, h - 2, kLightGrey},
                                  {w - 2, 2, w - 2, h - 2, kLightGrey},
                              });
  }
  return lines;
}

TEST(ButtonFace, OutlineAndBevelFollowTheFace) {
  for (const Button& button : kButtons) {
    for (const Face face : {Face::kRaised, Face::kSunken}) {
      const bool raised = face == Face::kRaised;
      const Image image = raised ? button.raised() : button.sunken();
      SCOPED_TRACE(std::string(button.name) + (raised ? " raised" : " sunken"));
      for (const Line& line : borderLines(face, image.width(), image.height()))
        for (int y = line.y0; y <= line.y1; ++y)
          for (int x = line.x0; x <= line.x1; ++x)
            ASSERT_EQ(image.at(x, y), line.colour) << "x " << x << " y " << y;
    }
  }
}

TEST(ButtonFace, PictureIsTheSameAndUnshiftedInBothFaces) {
  for (const Button& button : kButtons) {
    SCOPED_TRACE(button.name);
    const Image raised = button.raised();
    const Image sunken = button.sunken();
    ASSERT_EQ(raised.width(), sunken.width());
    ASSERT_EQ(raised.height(), sunken.height());
    int drawn = 0;
    for (int y = kFaceBorder; y < raised.height() - kFaceBorder; ++y)
      for (int x = kFaceBorder; x < raised.width() - kFaceBorder; ++x) {
        ASSERT_EQ(raised.at(x, y), sunken.at(x, y)) << "x " << x << " y " << y;
        drawn += raised.at(x, y) != kLightGrey;
      }
    EXPECT_GT(drawn, 0) << "the face has no picture";
  }
}

// --- Pictures --------------------------------------------------------------------------------

// A coloured area that touched the face directly would blur into it at this size.
TEST(ButtonPicture, EveryColouredAreaHasABlackOutline) {
  const std::array<std::pair<std::string_view, DrawFn>, 3> kPictures = {{
      {"bolt", boltPicture},
      {"skip_change", skipChangePicture},
      {"add", addPicture},
  }};
  for (const auto& [name, draw] : kPictures) {
    const Image image = draw();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const Rgb c = image.at(x, y);
        if (c == kBlack || c == kLightGrey) continue;
        const bool onEdge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
        EXPECT_FALSE(onEdge) << name << ": colour on the picture's edge at " << x << "," << y;
        if (onEdge) continue;
        constexpr std::array<std::pair<int, int>, 4> kNeighbours = {
            {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (const auto& [dx, dy] : kNeighbours)
          EXPECT_NE(image.at(x + dx, y + dy), kLightGrey)
              << name << ": colour meets the face at " << x << "," << y;
      }
  }
}

TEST(ButtonPicture, BoltRunsFromUpperRightToLowerLeftInTheMiddle) {
  const Image image = boltPicture();
  int top = image.height(), bottom = -1, left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y) == kYellow) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0) << "no yellow";
  // The mean column of the top and bottom rows of yellow gives the slant.
  const auto meanX = [&](int y) {
    int sum = 0, count = 0;
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y) == kYellow) sum += x, ++count;
    return static_cast<double>(sum) / count;
  };
  EXPECT_GT(meanX(top), meanX(bottom) + image.width() / 4.0);
  EXPECT_GE(bottom - top, image.height() / 2);
  EXPECT_NEAR(left + right, image.width() - 1, 2);
  EXPECT_NEAR(top + bottom, image.height() - 1, 2);
}

// --- Text ------------------------------------------------------------------------------------

// Finds `text` drawn in black where its box, and a one-pixel frame round it, hold nothing else,
// so an overlapping sign or a clipped glyph is noticed.
std::optional<std::pair<int, int>> findLegibleText(const Image& image, std::string_view text) {
  const int w = textWidth(text);
  Image expected(w + 2, kGlyphHeight + 2, kLightGrey);
  drawText(expected, 1, 1, text, kBlack);
  for (int y = -1; y + kGlyphHeight + 1 <= image.height(); ++y)
    for (int x = -1; x + w + 1 <= image.width(); ++x) {
      bool match = true;
      for (int dy = 0; dy < expected.height() && match; ++dy)
        for (int dx = 0; dx < expected.width() && match; ++dx) {
          // The frame may fall off a label's edge; the text itself may not.
          if (!image.contains(x + dx, y + dy)) continue;
          match = image.at(x + dx, y + dy) == expected.at(dx, dy);
        }
      if (match) return std::pair{x + 1, y + 1};
    }
  return std::nullopt;
}

TEST(Text, StandsClearAndCentredOnItsImage) {
  struct Case {
    std::string_view image;
    DrawFn draw;
    std::string_view text;
    bool centredAcross;  // the faces share their width with signs
  };
  constexpr Case kCases[] = {
      {"label_word_finder", labelWordFinder, "WORD FINDER", true},
      {"label_found", labelFound, "FOUND / NOT FOUND", true},
      {"skip_change_raised", skipChangeRaised, "SKIP or", false},
      {"skip_change_raised", skipChangeRaised, "CHANGE to:", false},
      {"add_raised", addRaised, "ADD", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.image) + ": " + std::string(c.text));
    const Image image = c.draw();
    const auto at = findLegibleText(image, c.text);
    ASSERT_TRUE(at) << "text not found clear of other drawing";
    const auto [x, y] = *at;
    const int spareRows = image.height() - kGlyphHeight;
    EXPECT_TRUE(y == spareRows / 2 || y == (spareRows + 1) / 2) << "y " << y;
    if (c.centredAcross) {
      const int leftMargin = x;
      const int rightMargin = image.width() - (x + textWidth(c.text));
      EXPECT_GE(leftMargin, 0);
      EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << leftMargin << " vs " << rightMargin;
    }
  }
}

TEST(PixelFont, GlyphsAreDistinctAndInkTheirOuterColumns) {
  std::vector<std::pair<char, Image>> seen;
  for (int code = 33; code < 127; ++code) {
    const char c = static_cast<char>(code);
    if (!hasGlyph(c)) continue;
    const std::string_view text(&c, 1);
    Image image(textWidth(text), kGlyphHeight, kLightGrey);
    drawText(image, 0, 0, text, kBlack);
    const auto columnInked = [&](int x) {
      for (int y = 0; y < kGlyphHeight; ++y)
        if (image.at(x, y) == kBlack) return true;
      return false;
    };
    // A blank outer column would make this glyph's spacing differ from the rest.
    EXPECT_TRUE(columnInked(0) && columnInked(image.width() - 1)) << "'" << c << "'";
    for (const auto& [other, otherImage] : seen)
      EXPECT_FALSE(otherImage == image) << "'" << c << "' looks like '" << other << "'";
    seen.emplace_back(c, image);
  }
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/:ort"))
    EXPECT_TRUE(hasGlyph(c)) << "'" << c << "'";
}

TEST(PixelFont, RefusesWhatItCannotDraw) {
  Image image(10, kGlyphHeight, kLightGrey);
  EXPECT_EQ(textWidth(""), 0);
  EXPECT_EQ(textWidth("AB"), textWidth("A") + kGlyphGap + textWidth("B"));
  EXPECT_THROW((void)textWidth("Ab"), std::invalid_argument);
  EXPECT_THROW(drawText(image, 0, 0, "\t", kBlack), std::invalid_argument);
  // A blank glyph past the edge would otherwise slip through unnoticed.
  EXPECT_THROW(drawText(image, 5, 0, "A ", kBlack), std::out_of_range);
  EXPECT_THROW(drawText(image, 0, 1, "A", kBlack), std::out_of_range);
}

TEST(Sprite, DrawsItsLettersAndRefusesBadRows) {
  Image image(3, 2, kLightGrey);
  constexpr std::array<std::string_view, 2> kGood = {"KY.", "GMR"};
  drawSprite(image, 0, 0, kGood);
  const Rgb expected[2][3] = {{kBlack, kYellow, kLightGrey}, {kGreen, kMagenta, kRed}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.at(x, y), expected[y][x]) << x << "," << y;

  constexpr std::array<std::string_view, 2> kRagged = {"KK", "K"};
  constexpr std::array<std::string_view, 1> kUnknown = {"KQ"};
  EXPECT_THROW(drawSprite(image, 0, 0, kRagged), std::invalid_argument);
  EXPECT_THROW(drawSprite(image, 0, 0, kUnknown), std::invalid_argument);
}

}  // namespace
}  // namespace lexivet::assets
