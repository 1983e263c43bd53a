/*
 * Checks the checker's pictures on two levels. The PNG files in the images folder must equal,
 * pixel for pixel, what the drawing code produces now, with no file missing or left over. The
 * drawings themselves are then tested against rules written out here by hand: sizes at both
 * scales, panel rows, button bevels, outlines, legible text, distinct glyphs and sprite letters.
 * Most tests loop over the scales or take one as a parameter, and scaleName labels their failures
 * and instances.
 */
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "assets/button_pictures.h"
#include "assets/checker_images.h"
#include "assets/image.h"
#include "assets/image_files.h"
#include "assets/pixel_font.h"
#include "assets/sprite.h"

namespace lexivet::assets {

// Failures and test names show colours and images in words rather than raw bytes.
void PrintTo(Rgb c, std::ostream* os) {
  *os << "(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << ")";
}

void PrintTo(const ImageFile& file, std::ostream* os) {
  *os << file.fileName;
}

// scaleName builds test names from these words, and GoogleTest accepts just letters, digits and
// underscores there.
void PrintTo(Scale scale, std::ostream* os) {
  *os << (scale == Scale::kStandard ? "standard" : "compact");
}

namespace {

using DrawFn = Image (*)(Scale);

std::string scaleName(Scale scale) {
  return testing::PrintToString(scale);
}

std::optional<Image> loadCommitted(std::string_view fileName) {
  const QString path =
      QString(LEXIVET_IMAGES_DIR "/") + QString::fromUtf8(fileName.data(), fileName.size());
  const QImage file(path);
  // Alpha must be looked for before the conversion below, because RGB888 has no alpha channel and
  // would hide it.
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
  // Sizes come first because the loops run over the bounds of a and read b at the same places.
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

class CommittedImage : public testing::TestWithParam<ImageFile> {};

TEST_P(CommittedImage, IsOpaqueAndMatchesItsDrawing) {
  const auto committed = loadCommitted(GetParam().fileName);
  // The assertion ends the test here, so the empty optional of a failed load is not dereferenced
  // below.
  ASSERT_TRUE(committed) << "missing, unreadable or with alpha: " << GetParam().fileName
                         << " (rebuild with the lexivet_redraw_images target)";
  EXPECT_EQ(firstDifference(*committed, GetParam().image), "")
      << GetParam().fileName << " is stale: rebuild with the lexivet_redraw_images target";
}

INSTANTIATE_TEST_SUITE_P(Images, CommittedImage, testing::ValuesIn(allImageFiles()),
                         [](const testing::TestParamInfo<ImageFile>& param) {
                           std::string name = param.param.fileName;
                           name = name.substr(0, name.rfind('.'));
                           std::ranges::replace_if(
                               name, [](char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

// The build copies every PNG of the folder, so one left over from an old drawing would ship.
TEST(CommittedImages, AreTheDrawnFilesAndNoOthers) {
  std::set<std::string> inFolder;
  for (const auto& entry : std::filesystem::directory_iterator(LEXIVET_IMAGES_DIR))
    if (entry.path().extension() == ".png") inFolder.insert(entry.path().filename().string());
  std::set<std::string> drawn;
  for (const ImageFile& file : allImageFiles()) drawn.insert(file.fileName);
  // Comparing whole sets fails both for a leftover PNG and for a drawing without a file. A name
  // drawn twice would collapse here; the file count in the CheckerImages test catches that.
  EXPECT_EQ(inFolder, drawn);
}

// The compact sizes are the frames, in pixels, of the compact layout's bitmaps; the desktop
// shows a standard image there at lround(0.8 x its size) and looks for a file of that size.
TEST(CheckerImages, AreDrawnAtTheSizesEachLayoutShowsThemAt) {
  struct Size {
    int width;
    int height;
  };
  struct Case {
    std::string_view fileName;
    Size standard;
    Size compact;
  };
  // Compact sizes are the standard ones times 0.8, rounded: 394 gives 315.2 and so 315, 61 gives
  // 48.8 and so 49. An image added to allImages() needs a row here, or the set comparison below
  // fails.
  constexpr Case kCases[] = {
      {"panel.png", {394, 30}, {315, 24}},
      {"bolt_raised.png", {24, 25}, {19, 20}},
      {"bolt_sunken.png", {24, 25}, {19, 20}},
      {"skip_change_raised.png", {140, 25}, {112, 20}},
      {"skip_change_sunken.png", {140, 25}, {112, 20}},
      {"add_raised.png", {82, 25}, {66, 20}},
      {"add_sunken.png", {82, 25}, {66, 20}},
      {"label_word_finder.png", {61, 8}, {49, 6}},
      {"label_found.png", {87, 8}, {70, 6}},
  };
  const std::span<const NamedImage> images = allImages();
  std::set<std::string_view> listed;
  for (const NamedImage& named : images) listed.insert(named.fileName);
  std::set<std::string_view> expected;
  for (const Case& c : kCases) expected.insert(c.fileName);
  EXPECT_EQ(listed, expected);

  const std::vector<ImageFile> files = allImageFiles();
  // The pointer leads into files, so it holds as long as that vector does. An unknown name gives
  // null.
  const auto fileNamed = [&files](const std::string& name) -> const Image* {
    const auto it = std::ranges::find(files, name, &ImageFile::fileName);
    return it == files.end() ? nullptr : &it->image;
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fileName);
    // This checks the table above, not an image. The divisor must be a double: 61 * 12 / 15 in
    // integers is 48, while the rounded result is 49.
    EXPECT_EQ(c.compact.width, std::lround(c.standard.width * 12 / 15.0));
    EXPECT_EQ(c.compact.height, std::lround(c.standard.height * 12 / 15.0));
    const std::string stem(c.fileName.substr(0, c.fileName.rfind('.')));
    const auto sized = [&stem](int w, int h) {
      return stem + "@" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    };
    for (const auto& [scale, size] :
         {std::pair{Scale::kStandard, c.standard}, std::pair{Scale::kCompact, c.compact}}) {
      SCOPED_TRACE(scaleName(scale));
      const std::string onceName =
          scale == Scale::kStandard ? std::string(c.fileName) : sized(size.width, size.height);
      const std::string twiceName = sized(2 * size.width, 2 * size.height);
      const Image* once = fileNamed(onceName);
      const Image* twice = fileNamed(twiceName);
      ASSERT_NE(once, nullptr) << "no " << onceName;
      ASSERT_NE(twice, nullptr) << "no " << twiceName;
      EXPECT_EQ(once->width(), size.width);
      EXPECT_EQ(once->height(), size.height);
      ASSERT_EQ(twice->width(), 2 * size.width);
      ASSERT_EQ(twice->height(), 2 * size.height);
      // Doubling repeats each pixel as a 2 by 2 block, without smoothing: (5, 3) in the large
      // image must equal (2, 1) in the small one.
      for (int y = 0; y < twice->height(); ++y)
        for (int x = 0; x < twice->width(); ++x)
          ASSERT_EQ(twice->at(x, y), once->at(x / 2, y / 2))
              << twiceName << " is not " << onceName << " doubled at " << x << "," << y;
    }
  }
  // Four files belong to each image, two scales in two sizes, so nine rows make 36. The lookups
  // above would not notice an extra file.
  EXPECT_EQ(files.size(), 4 * std::size(kCases));
}

// --- The panel -------------------------------------------------------------------------------

TEST(Panel, HasItsEdgeRowsAndAOnePixelCheckerboardBetween) {
  for (const Scale scale : kScales) {
    SCOPED_TRACE(scaleName(scale));
    const Image image = panel(scale);
    const int h = image.height();
    struct Row {
      int y;
      Rgb colour;
    };
    // These rows run the full width, with no border at the left or right. The checkerboard fills
    // what remains, rows 2 to 27 of the 30 in the standard panel.
    for (const Row& row :
         {Row{0, kBlack}, Row{1, kWhite}, Row{h - 2, kDarkGrey}, Row{h - 1, kBlack}})
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.at(x, row.y), row.colour) << "x " << x << " y " << row.y;
    for (int y = 2; y <= h - 3; ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.at(x, y), (x + y) % 2 == 0 ? kLightGrey : kDarkGrey)
            << "x " << x << " y " << y;
  }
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
  // Ends must be given in ascending order, because the test counts up from the first to the last;
  // a reversed line would check nothing.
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
    // White lies along the top and left, dark grey along the bottom and right. The two corners
    // where they meet are light grey, so the white stops one pixel early: on a 24 by 25 face it
    // covers x 1 to 21 of row 1, and (22, 1) is the corner.
    lines.insert(lines.end(), {
                                  {1, 1, w - 3, 1, kWhite},
                                  {1, 1, 1, h - 3, kWhite},
                                  {2, h - 2, w - 2, h - 2, kDarkGrey},
                                  {w - 2, 2, w - 2, h - 2, kDarkGrey},
                                  {w - 2, 1, w - 2, 1, kLightGrey},
                                  {1, h - 2, 1, h - 2, kLightGrey},
                              });
  } else {
    // Here the top and left are dark and run on into the corners that a raised face leaves light
    // grey. The pixel at (1, 1) is black, so the dark lines start at 2.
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
  for (const Scale scale : kScales) {
    for (const Button& button : kButtons) {
      for (const Face face : {Face::kRaised, Face::kSunken}) {
        const bool raised = face == Face::kRaised;
        const Image image = raised ? button.raised(scale) : button.sunken(scale);
        SCOPED_TRACE(scaleName(scale) + " " + std::string(button.name) +
                     (raised ? " raised" : " sunken"));
        for (const Line& line : borderLines(face, image.width(), image.height()))
          for (int y = line.y0; y <= line.y1; ++y)
            for (int x = line.x0; x <= line.x1; ++x)
              ASSERT_EQ(image.at(x, y), line.colour) << "x " << x << " y " << y;
      }
    }
  }
}

TEST(ButtonFace, PictureIsTheSameAndUnshiftedInBothFaces) {
  for (const Scale scale : kScales) {
    for (const Button& button : kButtons) {
      SCOPED_TRACE(scaleName(scale) + " " + std::string(button.name));
      const Image raised = button.raised(scale);
      const Image sunken = button.sunken(scale);
      // The loop reads both images at the same coordinates, so unequal sizes must stop the test
      // first.
      ASSERT_EQ(raised.width(), sunken.width());
      ASSERT_EQ(raised.height(), sunken.height());
      // Counts pixels that differ from the bare face. Without it, two empty faces would agree and
      // pass.
      int drawn = 0;
      for (int y = kFaceBorder; y < raised.height() - kFaceBorder; ++y)
        for (int x = kFaceBorder; x < raised.width() - kFaceBorder; ++x) {
          ASSERT_EQ(raised.at(x, y), sunken.at(x, y)) << "x " << x << " y " << y;
          drawn += raised.at(x, y) != kLightGrey;
        }
      EXPECT_GT(drawn, 0) << "the face has no picture";
    }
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
  for (const Scale scale : kScales)
    for (const auto& [name, draw] : kPictures) {
      SCOPED_TRACE(scaleName(scale));
      const Image image = draw(scale);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const Rgb c = image.at(x, y);
          if (c == kBlack || c == kLightGrey) continue;
          const bool onEdge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
          EXPECT_FALSE(onEdge) << name << ": colour on the picture's edge at " << x << "," << y;
          // A pixel on the edge has already failed, and one of its neighbours lies outside the
          // image, so it must not reach the loop below.
          if (onEdge) continue;
          // Sideways and vertical neighbours count, diagonal ones don't: a coloured pixel may
          // touch the face at a corner. Next to another colour it needs no black between.
          constexpr std::array<std::pair<int, int>, 4> kNeighbours = {
              {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
          for (const auto& [dx, dy] : kNeighbours)
            EXPECT_NE(image.at(x + dx, y + dy), kLightGrey)
                << name << ": colour meets the face at " << x << "," << y;
        }
    }
}

class BoltPicture : public testing::TestWithParam<Scale> {};

TEST_P(BoltPicture, RunsFromUpperRightToLowerLeftInTheMiddle) {
  const Image image = boltPicture(GetParam());
  // The bounds start inside out, so the first yellow pixel sets all four. A bottom still at -1
  // means none was found.
  int top = image.height(), bottom = -1, left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y) == kYellow) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  // Must stop the test: with no yellow, top would still be the image's height, and meanX would
  // read a row below the last.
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
  // With equal margins the first and last columns add up to width - 1: columns 3 to 12 of 16 give
  // 15. A sum off by 2 means the middle is off by one pixel, which is still accepted.
  EXPECT_NEAR(left + right, image.width() - 1, 2);
  EXPECT_NEAR(top + bottom, image.height() - 1, 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, BoltPicture, testing::ValuesIn(kScales),
                         [](const testing::TestParamInfo<Scale>& param) {
                           return scaleName(param.param);
                         });

// --- Text ------------------------------------------------------------------------------------

// Finds `text` drawn in black where its box, and a one-pixel frame round it, hold nothing else,
// so an overlapping sign or a clipped glyph is noticed.
std::optional<std::pair<int, int>> findLegibleText(const Image& image, std::string_view text,
                                                   const PixelFont& font) {
  const int w = font.textWidth(text);
  // The pattern is the text with one pixel of bare face on each side, so anything drawn against
  // the letters spoils the match.
  Image expected(w + 2, font.height() + 2, kLightGrey);
  font.drawText(expected, 1, 1, text, kBlack);
  // x and y place the frame, not the text, so they start at -1, where the text touches the image's
  // edge. The upper bounds keep the text box inside while the frame may overhang by one pixel.
  for (int y = -1; y + font.height() + 1 <= image.height(); ++y)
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
  // SKIP or and CHANGE to: are looked for separately on one face, since a sign may stand between
  // them. Both must be centred in height, so they share a line.
  constexpr Case kCases[] = {
      {"label_word_finder", labelWordFinder, "WORD FINDER", true},
      {"label_found", labelFound, "FOUND / NOT FOUND", true},
      {"skip_change_raised", skipChangeRaised, "SKIP or", false},
      {"skip_change_raised", skipChangeRaised, "CHANGE to:", false},
      {"add_raised", addRaised, "ADD", false},
  };
  for (const Scale scale : kScales) {
    const PixelFont& font = fontFor(scale);
    for (const Case& c : kCases) {
      SCOPED_TRACE(scaleName(scale) + " " + std::string(c.image) + ": " + std::string(c.text));
      const Image image = c.draw(scale);
      const auto at = findLegibleText(image, c.text, font);
      ASSERT_TRUE(at) << "text not found clear of other drawing";
      const auto [x, y] = *at;
      // An odd number of spare rows can't be split evenly, so either rounding passes: 5 spare rows
      // allow y to be 2 or 3.
      const int spareRows = image.height() - font.height();
      EXPECT_TRUE(y == spareRows / 2 || y == (spareRows + 1) / 2) << "y " << y;
      if (c.centredAcross) {
        const int leftMargin = x;
        const int rightMargin = image.width() - (x + font.textWidth(c.text));
        EXPECT_GE(leftMargin, 0);
        // A difference of one is what an odd number of spare columns leaves at best.
        EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << leftMargin << " vs " << rightMargin;
      }
    }
  }
}

// Each font on its own: the compact one must read as well as the standard one, letter for letter.
class Font : public testing::TestWithParam<Scale> {};

TEST_P(Font, GlyphsAreDistinctAndInkTheirOuterColumns) {
  const PixelFont& font = fontFor(GetParam());
  std::vector<std::pair<char, Image>> seen;
  // Runs over printable ASCII from 33, leaving out the space at 32, which has no ink and would
  // fail the column check.
  for (int code = 33; code < 127; ++code) {
    const char c = static_cast<char>(code);
    if (!font.hasGlyph(c)) continue;
    const std::string_view text(&c, 1);
    // The image is exactly as wide as the glyph, so columns 0 and width - 1 are the glyph's own
    // outer columns.
    Image image(font.textWidth(text), font.height(), kLightGrey);
    font.drawText(image, 0, 0, text, kBlack);
    const auto columnInked = [&](int x) {
      for (int y = 0; y < font.height(); ++y)
        if (image.at(x, y) == kBlack) return true;
      return false;
    };
    // A blank outer column would make this glyph's spacing differ from the rest.
    EXPECT_TRUE(columnInked(0) && columnInked(image.width() - 1)) << "'" << c << "'";
    for (const auto& [other, otherImage] : seen)
      EXPECT_FALSE(otherImage == image) << "'" << c << "' looks like '" << other << "'";
    seen.emplace_back(c, image);
  }
  // The loop above skips characters without a glyph, so missing ones show up here. The lower-case
  // o, r and t are needed for SKIP or and CHANGE to:.
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 /:.,-'ort"))
    EXPECT_TRUE(font.hasGlyph(c)) << "'" << c << "'";
}

TEST_P(Font, RefusesWhatItCannotDraw) {
  const PixelFont& font = fontFor(GetParam());
  // Exactly as high as the font, so drawing one row lower, as the last check does, pushes the
  // glyph over the bottom edge.
  Image image(10, font.height(), kLightGrey);
  EXPECT_EQ(font.textWidth(""), 0);
  // The gap stands between glyphs and isn't added after the last one.
  EXPECT_EQ(font.textWidth("AB"), font.textWidth("A") + kGlyphGap + font.textWidth("B"));
  EXPECT_THROW((void)font.textWidth("Ab"), std::invalid_argument);
  EXPECT_THROW(font.drawText(image, 0, 0, "\t", kBlack), std::invalid_argument);
  // A blank glyph past the edge would otherwise slip through unnoticed.
  EXPECT_THROW(font.drawText(image, 11 - font.textWidth("A "), 0, "A ", kBlack), std::out_of_range);
  EXPECT_THROW(font.drawText(image, 0, 1, "A", kBlack), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Scales, Font, testing::ValuesIn(kScales),
                         [](const testing::TestParamInfo<Scale>& param) {
                           return scaleName(param.param);
                         });

TEST(Sprite, DrawsItsLettersAndRefusesBadRows) {
  Image image(3, 2, kLightGrey);
  constexpr std::array<std::string_view, 2> kGood = {"KY.", "GMR"};
  drawSprite(image, 0, 0, kGood);
  // Indexed by row, then column, like the sprite's strings. The dot gives light grey, the colour
  // the image was filled with.
  const Rgb expected[2][3] = {{kBlack, kYellow, kLightGrey}, {kGreen, kMagenta, kRed}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.at(x, y), expected[y][x]) << x << "," << y;

  // One sprite has rows of unequal length, the other a letter, Q, that stands for no colour; both
  // must be refused.
  constexpr std::array<std::string_view, 2> kRagged = {"KK", "K"};
  constexpr std::array<std::string_view, 1> kUnknown = {"KQ"};
  EXPECT_THROW(drawSprite(image, 0, 0, kRagged), std::invalid_argument);
  EXPECT_THROW(drawSprite(image, 0, 0, kUnknown), std::invalid_argument);
}

}  // namespace
}  // namespace lexivet::assets
