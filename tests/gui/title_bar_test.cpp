// The sub-windows' title-bar buttons draw their glyphs whatever the theme's pictures are: each
// button of a slim title bar has a glyph of many dark pixels, not a dot.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include <gtest/gtest.h>

#include "gui/title_bar_glyphs.h"

namespace lexivet::gui::testing {
namespace {

int darkPixels(const QImage& image, const QRect& rect) {
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 64) ++dark;
    }
  }
  return dark;
}

TEST(TitleBar, EachButtonOfASlimTitleBarDrawsItsGlyph) {
  QStyle& style = *QApplication::style();
  QStyleOptionTitleBar option;
  option.rect = QRect(0, 0, 240, 18);
  option.palette = QApplication::palette();
  option.state = QStyle::State_Enabled | QStyle::State_Active;
  option.text = QStringLiteral("Customers");
  option.titleBarFlags = Qt::SubWindow | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint | Qt::WindowTitleHint;
  option.subControls = QStyle::SC_All;
  QImage image(option.rect.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    drawTitleBar(style, option, painter, nullptr);
  }
  for (const auto control : {QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMaxButton,
                             QStyle::SC_TitleBarMinButton}) {
    const QRect button = style.subControlRect(QStyle::CC_TitleBar, &option, control, nullptr);
    ASSERT_TRUE(button.isValid()) << control;
    // A line across at the least; the theme's pictures shrank to a dot of one or two.
    EXPECT_GE(darkPixels(image, button), 5) << "button " << control;
  }
}

}  // namespace
}  // namespace lexivet::gui::testing
