// Cut, Copy and Paste between a field and the system clipboard, for the Edit menu and a field's
// own context menu alike. The engine makes the edits (and refuses them as it refuses typing);
// this only hands the clipboard's text over.
#pragma once

#include "host/form_engine.h"

namespace lexivet::gui {

void cutToClipboard(host::FormEngine& engine, host::Form& form, host::UiObject& field);
void copyToClipboard(const host::UiObject& field);
void pasteFromClipboard(host::FormEngine& engine, host::Form& form, host::UiObject& field);

// Whether each would do anything, for greying a menu's items.
[[nodiscard]] bool canCut(const host::UiObject& field);
[[nodiscard]] bool canCopy(const host::UiObject& field);
[[nodiscard]] bool canPaste(const host::UiObject& field);

}  // namespace lexivet::gui
