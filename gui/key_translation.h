// A key press as the engine takes it: the Windows virtual-key code of the key, the character it
// types and whether Alt is held.
#pragma once

#include <QKeyEvent>
#include <QString>

#include "host/events.h"

namespace lexivet::gui {

[[nodiscard]] host::KeyData keyDataOf(int qtKey, const QString& text,
                                      Qt::KeyboardModifiers modifiers);

[[nodiscard]] inline host::KeyData keyDataOf(const QKeyEvent& event) {
  return keyDataOf(event.key(), event.text(), event.modifiers());
}

}  // namespace lexivet::gui
