// The checker window as it is drawn: every picture at the pixels its layout gives it, in the
// standard layout as its file holds it, in the compact one as drawn for 12 twips an image pixel;
// the fields filled light grey.
#include <QImage>

#include <gtest/gtest.h>

#include <optional>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

struct Placed {
  const char* object;
  const char* image;  // nullptr for a field
  QRect frame;        // in screen pixels, within the window's page
};

struct Layout {
  const char* name;
  int fullHeight;
  std::vector<Placed> objects;  // in stacking order, lowest first
};

void PrintTo(const Layout& layout, std::ostream* os) {
  *os << layout.name;
}

class CheckerRendering : public DesktopFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(CheckerRendering, PicturesAndFieldsLieWhereTheLayoutPutsThem) {
  const Layout& layout = GetParam();
  startDesktop({.fullHeight = layout.fullHeight});
  const QImage shown = grab("Lexivet");
  ASSERT_FALSE(shown.isNull());

  // What each object really covers: a picture smaller than its frame covers less.
  std::vector<QRect> drawn;
  for (const Placed& p : layout.objects) {
    QRect covers = p.frame;
    if (p.image != nullptr) {
      const QImage image(QString(LEXIVET_CHECKER_DIR "/") + p.image);
      ASSERT_FALSE(image.isNull()) << p.image;
      covers = p.frame.intersected(QRect(p.frame.topLeft(), image.size()));
    }
    drawn.push_back(covers);
  }

  for (std::size_t i = 0; i < layout.objects.size(); ++i) {
    const Placed& p = layout.objects[i];
    const QImage image =
        p.image != nullptr ? QImage(QString(LEXIVET_CHECKER_DIR "/") + p.image) : QImage();
    int compared = 0;
    std::optional<QPoint> firstWrong;
    const QRect visible = drawn[i].intersected(shown.rect());
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
      for (int x = visible.left(); x <= visible.right(); ++x) {
        const bool covered =
            std::any_of(drawn.begin() + static_cast<std::ptrdiff_t>(i) + 1, drawn.end(),
                        [&](const QRect& r) { return r.contains(x, y); });
        if (covered) continue;
        ++compared;
        const QRgb pixel = shown.pixel(x, y) | 0xFF000000;
        const bool right = image.isNull()
                               ? pixel == qRgb(192, 192, 192)
                               : pixel == image.pixel(x - p.frame.left(), y - p.frame.top());
        if (!right && !firstWrong) firstWrong = QPoint(x, y);
      }
    }
    EXPECT_GT(compared, 0) << p.object << " is nowhere to be seen";
    EXPECT_FALSE(firstWrong) << p.object << " is wrong at (" << firstWrong->x() << ","
                             << firstWrong->y() << ")";
  }
}

// The frames in pixels: each edge of the layout's twips divided by 15 and rounded.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CheckerRendering,
    ::testing::Values(Layout{"standard",
                             768,
                             {{"b14", "panel.png", {245, 1, 394, 30}},
                              {"b13", "panel.png", {1, 1, 394, 30}},
                              {"f2", nullptr, {173, 10, 119, 18}},
                              {"f1", nullptr, {294, 10, 148, 18}},
                              {"b1", "bolt_raised.png", {3, 4, 24, 25}},
                              {"b3", "skip_change_raised.png", {26, 4, 140, 25}},
                              {"B11", "add_raised.png", {447, 4, 82, 25}},
                              {"b5", "label_word_finder.png", {205, 2, 61, 8}},
                              {"b6", "label_found.png", {333, 2, 87, 8}}}},
                      Layout{"compact",
                             740,
                             {{"b14", "panel@315x24.png", {245, 1, 315, 24}},
                              {"b13", "panel@315x24.png", {1, 1, 394, 24}},
                              {"f2", nullptr, {139, 7, 119, 17}},
                              {"f1", nullptr, {263, 7, 148, 17}},
                              {"b1", "bolt_raised@19x20.png", {4, 3, 19, 20}},
                              {"b3", "skip_change_raised@112x20.png", {23, 3, 112, 20}},
                              {"B11", "add_raised@66x20.png", {415, 3, 66, 20}},
                              {"b5", "label_word_finder@49x6.png", {175, 2, 49, 6}},
                              {"b6", "label_found@70x6.png", {303, 2, 70, 6}}}}),
    [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lexivet::gui::testing
