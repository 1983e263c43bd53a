/*
 * Fits an image to one screen: the device size is computed first, a file name is derived from it,
 * and that file is tried before any scaling. Nothing is cached here, so each call whose size
 * differs from the named image's reads the disk again.
 */
#include "gui/bitmap_image.h"

#include <QString>

#include <cmath>
#include <string>

#include "host/geometry.h"

namespace lexivet::gui {

QSize shownDeviceSize(QSize imageSize, int twipsPerImagePixel, qreal devicePixelRatio) {
  const double scale = twipsPerImagePixel / static_cast<double>(host::kTwipsPerPixel);
  // Whole pixels first, as the object's widget has them, so a drawing for twice the pixels fits
  // a ratio of 2 exactly.
  const auto device = [&](int imagePixels) {
    // Rounding twice matters: at a scale of 0.8 and a ratio of 1.5, 21 image pixels give 16.8, so
    // 17, then 25.5, so 26, where rounding once would give 25.
    const long pixels = std::lround(imagePixels * scale);
    return static_cast<int>(std::lround(static_cast<double>(pixels) * devicePixelRatio));
  };
  return {device(imageSize.width()), device(imageSize.height())};
}

std::filesystem::path sizedFile(const std::filesystem::path& file, QSize size) {
  const std::string name = file.stem().string() + "@" + std::to_string(size.width()) + "x" +
                           std::to_string(size.height()) + file.extension().string();
  return file.parent_path() / name;
}

QImage imageForScreen(const std::filesystem::path& file, const QImage& named,
                      int twipsPerImagePixel, qreal devicePixelRatio) {
  const QSize size = shownDeviceSize(named.size(), twipsPerImagePixel, devicePixelRatio);
  QImage shown = named;
  if (size != named.size()) {
    const QImage drawn(QString::fromStdString(sizedFile(file, size).string()));
    // A file that cannot be loaded leaves `drawn` null, with a size of 0 by 0, so it gives way to
    // scaling just as a drawing of another size does.
    shown = drawn.size() == size
                ? drawn
                : named.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  // Without the ratio a painter would take these device pixels for logical ones and draw the image
  // too large on a dense screen.
  shown.setDevicePixelRatio(devicePixelRatio);
  return shown;
}

}  // namespace lexivet::gui
