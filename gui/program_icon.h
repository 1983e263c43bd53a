// The program's icon: a lightning bolt, as on the checker's button, drawn at each size a title
// bar, a task bar or a menu may ask for.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace lexivet::gui {

inline constexpr std::array kProgramIconSizes{16, 24, 32, 48, 64, 128};

// The icon at one size; drawing it needs no display, so the build draws the installed PNGs.
[[nodiscard]] QImage programIconImage(int side);

[[nodiscard]] QIcon programIcon();

}  // namespace lexivet::gui
