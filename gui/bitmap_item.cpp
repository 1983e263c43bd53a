/*
 * Reads the object's image once, at construction, and paints from a copy fitted to the current
 * device pixel ratio, which is rebuilt only when that ratio changes.
 */
#include "gui/bitmap_item.h"

#include <QPainter>

#include <iostream>

#include "gui/bitmap_image.h"

namespace lexivet::gui {

BitmapItem::BitmapItem(FormContext context, host::UiObject& object, QWidget* page)
    : ObjectItem(std::move(context), object, page) {
  if (object.image().empty()) return;
  // The parameter `context` has been moved into the base by now and hides the accessor, hence
  // `this->`.
  file_ = this->context().directory / object.image();
  named_ = QImage(QString::fromStdString(file_.string()));
  if (named_.isNull()) {
    std::cerr << "lexivet: cannot show " << file_.string() << " for "
              << this->context().form->name() << "." << object.name() << "\n";
  }
}

void BitmapItem::paintEvent(QPaintEvent* /*event*/) {
  // Null both for an object that names no image and for a file that failed to load.
  if (named_.isNull()) return;
  // The window may have moved to a screen of another density since the last paint.
  const qreal ratio = devicePixelRatioF();
  if (shown_.isNull() || shown_.devicePixelRatio() != ratio)
    shown_ = imageForScreen(file_, named_, context().twipsPerImagePixel, ratio);
  QPainter painter(this);
  painter.drawImage(0, 0, shown_);
}

}  // namespace lexivet::gui
