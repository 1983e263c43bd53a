#include "gui/bitmap_item.h"

#include <QPainter>

#include <cmath>
#include <iostream>

namespace lexivet::gui {

namespace {

QImage loadScaled(const FormContext& context, const host::UiObject& object) {
  if (object.image().empty()) return {};
  const std::filesystem::path file = context.directory / object.image();
  QImage image(QString::fromStdString(file.string()));
  if (image.isNull()) {
    std::cerr << "lexivet: cannot show " << file.string() << " for " << context.form->name() << "."
              << object.name() << "\n";
    return {};
  }
  if (context.twipsPerImagePixel == host::kTwipsPerPixel) return image;
  // Nearest neighbour keeps the pictures' hard edges when they shrink.
  const double scale = context.twipsPerImagePixel / static_cast<double>(host::kTwipsPerPixel);
  return image.scaled(static_cast<int>(std::lround(image.width() * scale)),
                      static_cast<int>(std::lround(image.height() * scale)), Qt::IgnoreAspectRatio,
                      Qt::FastTransformation);
}

}  // namespace

BitmapItem::BitmapItem(FormContext context, host::UiObject& object, QWidget* page)
    : ObjectItem(std::move(context), object, page), image_(loadScaled(this->context(), object)) {}

void BitmapItem::paintEvent(QPaintEvent* /*event*/) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

}  // namespace lexivet::gui
