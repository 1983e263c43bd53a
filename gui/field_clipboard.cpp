/*
 * Moves text between a field's selection and the system clipboard, converting between the engine's
 * strings and Qt's; the `can` functions only read state, so menus may ask freely.
 */
#include "gui/field_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "gui/qt_text.h"

namespace lexivet::gui {

void cutToClipboard(host::FormEngine& engine, host::Form& form, host::UiObject& field) {
  // When the engine returns no text, the clipboard keeps what it held.
  if (const auto cut = engine.userCut(form, field)) {
    QGuiApplication::clipboard()->setText(toQString(*cut));
  }
}

void copyToClipboard(const host::UiObject& field) {
  // Copying an empty selection would otherwise wipe the clipboard.
  if (!field.field.hasSelection()) return;
  QGuiApplication::clipboard()->setText(toQString(field.field.selectedText()));
}

void pasteFromClipboard(host::FormEngine& engine, host::Form& form, host::UiObject& field) {
  engine.userPaste(form, field, fromQString(QGuiApplication::clipboard()->text()));
}

bool canCut(const host::UiObject& field) {
  // `isField` is tested first, so other kinds of object simply answer false.
  return field.isField() && field.field.hasSelection() && !field.field.readonly;
}

bool canCopy(const host::UiObject& field) {
  return field.isField() && field.field.hasSelection();
}

bool canPaste(const host::UiObject& field) {
  // A clipboard holding only an image, say, gives empty text and so offers no paste.
  return field.isField() && !field.field.readonly &&
         !QGuiApplication::clipboard()->text().isEmpty();
}

}  // namespace lexivet::gui
