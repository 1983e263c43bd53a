// The pixels a bitmap shows. Its image is drawn from the object's top-left corner at the host's
// size of an image pixel, which on a given screen is a size in device pixels. A file drawn for
// that size, beside the named one and named for its size (panel.png at 315 by 24 device pixels is
// panel@315x24.png), is shown as it is; without one, the named image is scaled to the size with
// nearest neighbour, so that its edges stay hard.
#pragma once

#include <QImage>
#include <QSize>

#include <filesystem>

namespace lexivet::gui {

// The size in device pixels at which a bitmap shows an image of `imageSize` pixels: rounded to
// whole pixels at the host's size of an image pixel, then to whole device pixels.
[[nodiscard]] QSize shownDeviceSize(QSize imageSize, int twipsPerImagePixel,
                                    qreal devicePixelRatio);

// Where the drawing of `file` for `size` device pixels would lie.
[[nodiscard]] std::filesystem::path sizedFile(const std::filesystem::path& file, QSize size);

// `named` is what `file` holds. The result has the shown device size and `devicePixelRatio`, so
// a painter on that screen draws it unscaled.
[[nodiscard]] QImage imageForScreen(const std::filesystem::path& file, const QImage& named,
                                    int twipsPerImagePixel, qreal devicePixelRatio);

}  // namespace lexivet::gui
