// The program's icon: a lightning bolt, as on the checker's button, drawn at each size a title
// bar, a task bar or a menu may ask for.
#pragma once

#include <QIcon>

namespace lexivet::gui {

[[nodiscard]] QIcon programIcon();

}  // namespace lexivet::gui
