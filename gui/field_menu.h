// A field's context menu as a Qt menu: the items of the engine's context menu, each chosen
// through the engine, or with none the field's usual Cut, Copy and Paste. Made apart from its
// showing, so what it offers can be seen without a person to close it.
#pragma once

#include <QMenu>

#include <memory>

#include "host/form_engine.h"

namespace lexivet::gui {

// The menu for the context menu that the engine has up, which is on `field` of `form`.
[[nodiscard]] std::unique_ptr<QMenu> makeFieldMenu(host::FormEngine& engine, host::Form& form,
                                                   host::UiObject& field);

}  // namespace lexivet::gui
