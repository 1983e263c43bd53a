/*
 * Paints a title bar's minimise, maximise, restore and close buttons as lines, either through a
 * QIcon or straight onto the bar. titleBarGlyph wraps the icon engine in an icon; drawTitleBar has
 * the base style draw the bar without those four buttons, then adds each as a panel with its glyph
 * on top. Both ways end in GlyphEngine::paint, so a changed shape changes in both.
 */
#include "gui/title_bar_glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>

#include <algorithm>

namespace lexivet::gui {

namespace {

class GlyphEngine final : public QIconEngine {
 public:
  explicit GlyphEngine(QStyle::StandardPixmap button) : button_(button) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State /*state*/) override {
    // drawTitleBar lends one painter to the base style and to each button in turn, so pen, brush
    // and render hint must go back as they were.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = mode == QIcon::Disabled ? QColor(Qt::gray) : QColor(Qt::black);
    // Five eighths of the shorter side, at least 4 pixels, with a pen a sixth of that: a 16-pixel
    // button gets a 10-pixel glyph and a 1-pixel pen, a 24-pixel one 15 and 2.
    const int side = std::max(4, std::min(rect.width(), rect.height()) * 5 / 8);
    const QRect box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    QPen pen(ink, std::max(1, side / 6));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    switch (button_) {
      case QStyle::SP_TitleBarMinButton:
        painter->drawLine(box.left(), box.bottom(), box.right(), box.bottom());
        break;
      case QStyle::SP_TitleBarMaxButton:
        // With a 1-pixel pen drawRect covers one pixel more than the rectangle's width and height,
        // hence the -1 that keeps the outline inside the box.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->drawLine(box.left(), box.top() + 1, box.right(), box.top() + 1);
        break;
      case QStyle::SP_TitleBarNormalButton: {
        const int step = std::max(2, side / 3);
        painter->drawRect(box.adjusted(step, 0, -1, -step));
        painter->fillRect(box.adjusted(0, step, -step, 0), Qt::transparent);
        painter->drawRect(box.adjusted(0, step, -step - 1, -1));
        break;
      }
      case QStyle::SP_TitleBarCloseButton:
        painter->drawLine(box.topLeft(), box.bottomRight());
        painter->drawLine(box.topRight(), box.bottomLeft());
        break;
      default:
        break;
    }
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap out(size);
    // A new QPixmap's pixels are undefined until filled.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return out;
  }

  [[nodiscard]] QIconEngine* clone() const override { return new GlyphEngine(button_); }

 private:
  QStyle::StandardPixmap button_;
};

}  // namespace

void drawTitleBar(const QStyle& base, const QStyleOptionTitleBar& option, QPainter& painter,
                  const QWidget* widget) {
  const Qt::WindowFlags flags = option.titleBarFlags;
  const auto state = Qt::WindowStates::fromInt(option.titleBarState);
  const bool maximised = (state & Qt::WindowMaximized) != 0;
  const bool minimised = (state & Qt::WindowMinimized) != 0;
  struct Button {
    QStyle::SubControl control;
    QStyle::StandardPixmap glyph;
    bool shown;
  };
  // With all the hints set, a maximised window gets close, restore and minimise, a minimised one
  // close, maximise and restore.
  const Button buttons[] = {
      {QStyle::SC_TitleBarCloseButton, QStyle::SP_TitleBarCloseButton,
       (flags & Qt::WindowSystemMenuHint) != 0},
      {QStyle::SC_TitleBarMaxButton, QStyle::SP_TitleBarMaxButton,
       (flags & Qt::WindowMaximizeButtonHint) != 0 && !maximised},
      {QStyle::SC_TitleBarNormalButton, QStyle::SP_TitleBarNormalButton,
       ((flags & Qt::WindowMinimizeButtonHint) != 0 && minimised) ||
           ((flags & Qt::WindowMaximizeButtonHint) != 0 && maximised)},
      {QStyle::SC_TitleBarMinButton, QStyle::SP_TitleBarMinButton,
       (flags & Qt::WindowMinimizeButtonHint) != 0 && !minimised},
  };
  QStyleOptionTitleBar rest = option;
  // All four go, shown or not, so that the base style draws no pictures of its own beneath the
  // glyphs.
  for (const Button& b : buttons) rest.subControls &= ~b.control;
  base.drawComplexControl(QStyle::CC_TitleBar, &rest, &painter, widget);
  for (const Button& b : buttons) {
    if (!b.shown || (option.subControls & b.control) == 0) continue;
    const QRect rect = base.subControlRect(QStyle::CC_TitleBar, &option, b.control, widget);
    if (!rect.isValid()) continue;
    // The sunken state belongs to the whole bar; only the active sub-control is the button held
    // down.
    const bool down =
        (option.activeSubControls & b.control) != 0 && (option.state & QStyle::State_Sunken) != 0;
    QStyleOptionButton panel;
    panel.rect = rect;
    panel.palette = option.palette;
    panel.state = QStyle::State_Enabled | (down ? QStyle::State_Sunken : QStyle::State_Raised);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), option.palette.button());
    base.drawPrimitive(QStyle::PE_PanelButtonTool, &panel, &painter, widget);
    GlyphEngine(b.glyph).paint(&painter, rect, QIcon::Normal, QIcon::Off);
  }
}

std::optional<QIcon> titleBarGlyph(QStyle::StandardPixmap button) {
  switch (button) {
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarCloseButton:
      // The QIcon takes ownership of the engine.
      return QIcon(new GlyphEngine(button));
    default:
      return std::nullopt;
  }
}

}  // namespace lexivet::gui
