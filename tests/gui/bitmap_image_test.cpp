// Which pixels a bitmap shows when the screen wants another size than its file's: the file drawn
// for that size when one lies beside it, else the named image scaled with nearest neighbour.
#include <QImage>

#include <gtest/gtest.h>

#include "gui/bitmap_image.h"
#include "tests/unit/temp_dir.h"

namespace lexivet::gui {
namespace {

// A 5 x 5 board of black and white: any smoothing would bring greys.
QImage board() {
  QImage image(5, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return image;
}

QImage filled(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(BitmapImage, TakesTheFileDrawnForTheSizeElseScalesWithoutBlurring) {
  struct Case {
    const char* what;
    int twipsPerImagePixel;
    qreal ratio;
    const char* besideName;  // a file beside the named one, or nullptr
    QSize besideSize;
    QSize shown;
    bool fromBeside;
  };
  const Case kCases[] = {
      {"the named file at its own size", 15, 1, "board@5x5.png", {5, 5}, {5, 5}, false},
      {"drawn for a ratio of 2", 15, 2, "board@10x10.png", {10, 10}, {10, 10}, true},
      {"drawn for 12 twips a pixel", 12, 1, "board@4x4.png", {4, 4}, {4, 4}, true},
      {"none drawn for 12 twips a pixel", 12, 1, nullptr, {}, {4, 4}, false},
      {"none drawn for a ratio of 2", 15, 2, nullptr, {}, {10, 10}, false},
      {"one named for the size but not of it", 15, 2, "board@10x10.png", {8, 8}, {10, 10}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const lexivet::testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "board.png";
    ASSERT_TRUE(board().save(QString::fromStdString(file.string())));
    constexpr QRgb kBeside = qRgb(255, 0, 0);
    if (c.besideName != nullptr) {
      const std::filesystem::path beside = dir.path() / c.besideName;
      ASSERT_TRUE(filled(c.besideSize, kBeside).save(QString::fromStdString(beside.string())));
    }
    const QImage named(QString::fromStdString(file.string()));
    const QImage shown = imageForScreen(file, named, c.twipsPerImagePixel, c.ratio);
    EXPECT_EQ(shown.size(), c.shown);
    EXPECT_EQ(shown.devicePixelRatio(), c.ratio);
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb pixel = shown.pixel(x, y) | 0xFF000000;
        if (c.fromBeside) {
          ASSERT_EQ(pixel, kBeside) << x << "," << y;
        } else {
          // Nearest neighbour: each pixel is one of the board's.
          ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
        }
      }
  }
}

}  // namespace
}  // namespace lexivet::gui
