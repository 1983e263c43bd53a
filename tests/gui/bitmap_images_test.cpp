// Every bitmap of the checker as the desktop shows it: the file drawn for the size in device
// pixels at which the object shows its image, pixel for pixel, and so only colours its named
// image holds (nothing blurred between them). The tests run at a device pixel ratio of 1 and
// again, in a program of their own, of 2 (see gui_test_main.cpp).
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

struct Bitmap {
  const char* object;
  const char* image;  // as the form file names it
  QSize shown;        // in pixels: the image at the layout's size of an image pixel
};

struct Layout {
  const char* name;
  int fullHeight;
  std::vector<Bitmap> bitmaps;
};

void PrintTo(const Layout& layout, std::ostream* os) {
  *os << layout.name;
}

// "panel.png" drawn for 315 x 24 is "panel@315x24.png".
QString sizedName(const QString& image, QSize size) {
  const qsizetype dot = image.lastIndexOf('.');
  return image.left(dot) + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height()) +
         image.mid(dot);
}

QImage opaque(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

class BitmapImages : public DesktopFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(BitmapImages, EachShowsTheFileDrawnForItsDevicePixelsInItsImagesColours) {
  startDesktop({.fullHeight = GetParam().fullHeight});
  const QString checker = QString::fromStdString((dir_.path() / "checker").string()) + "/";
  for (const Bitmap& b : GetParam().bitmaps) {
    SCOPED_TRACE(b.object);
    QWidget& shown = item("Lexivet", b.object);
    ASSERT_EQ(shown.devicePixelRatioF(), LEXIVET_TEST_DEVICE_PIXEL_RATIO);
    const QImage named = opaque(QImage(checker + b.image));
    ASSERT_FALSE(named.isNull()) << b.image;
    const QSize device = b.shown * LEXIVET_TEST_DEVICE_PIXEL_RATIO;
    const QString drawnName = device == named.size() ? b.image : sizedName(b.image, device);
    const QImage drawn = opaque(QImage(checker + drawnName));
    ASSERT_EQ(drawn.size(), device) << drawnName.toStdString();

    // Hidden ones too: a pressed button shows its sunken face.
    const QImage grabbed = opaque(shown.grab().toImage());
    const QRect compared = grabbed.rect().intersected(drawn.rect());
    ASSERT_FALSE(compared.isEmpty());
    QSet<QRgb> colours;
    for (int y = 0; y < named.height(); ++y)
      for (int x = 0; x < named.width(); ++x) colours.insert(named.pixel(x, y));
    std::optional<QPoint> blurred, wrong;
    for (int y = compared.top(); y <= compared.bottom(); ++y)
      for (int x = compared.left(); x <= compared.right(); ++x) {
        const QRgb pixel = grabbed.pixel(x, y);
        if (!colours.contains(pixel) && !blurred) blurred = QPoint(x, y);
        if (pixel != drawn.pixel(x, y) && !wrong) wrong = QPoint(x, y);
      }
    EXPECT_FALSE(blurred) << "a colour " << b.image << " lacks at (" << blurred->x() << ","
                          << blurred->y() << ")";
    EXPECT_FALSE(wrong) << "not " << drawnName.toStdString() << " at (" << wrong->x() << ","
                        << wrong->y() << ")";
  }
}

std::vector<Bitmap> bitmapsShownAt(QSize panel, QSize bolt, QSize skipChange, QSize add,
                                   QSize wordFinder, QSize found) {
  return {
      {"b13", "panel.png", panel},
      {"b14", "panel.png", panel},
      {"b1", "bolt_raised.png", bolt},
      {"b2", "bolt_sunken.png", bolt},
      {"b3", "skip_change_raised.png", skipChange},
      {"b4", "skip_change_sunken.png", skipChange},
      {"B11", "add_raised.png", add},
      {"B12", "add_sunken.png", add},
      {"b5", "label_word_finder.png", wordFinder},
      {"b6", "label_found.png", found},
  };
}

INSTANTIATE_TEST_SUITE_P(Layouts, BitmapImages,
                         ::testing::Values(Layout{"standard", 768,
                                                  bitmapsShownAt({394, 30}, {24, 25}, {140, 25},
                                                                 {82, 25}, {61, 8}, {87, 8})},
                                           Layout{"compact", 740,
                                                  bitmapsShownAt({315, 24}, {19, 20}, {112, 20},
                                                                 {66, 20}, {49, 6}, {70, 6})}),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace lexivet::gui::testing
