// The glyphs of a sub-window's title-bar buttons (minimise, maximise, restore, close), drawn as
// lines at whatever size the button has: the platform theme's pictures, made for larger
// buttons, shrink to single dots on slim title bars.
#pragma once

#include <QIcon>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <optional>

namespace lexivet::gui {

// The glyph for a title-bar button's standard pixmap; nullopt for any other pixmap.
[[nodiscard]] std::optional<QIcon> titleBarGlyph(QStyle::StandardPixmap button);

// Draws a title bar with `base`, its buttons as plain raised panels with those glyphs.
void drawTitleBar(const QStyle& base, const QStyleOptionTitleBar& option, QPainter& painter,
                  const QWidget* widget);

}  // namespace lexivet::gui
