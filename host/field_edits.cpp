// The Edit menu's commands on a field, and what an edit that the field does not take says.
#include "host/form_engine.h"
#include "host/virtual_keys.h"

namespace lexivet::host {

namespace {

bool isLineBreak(char32_t c) {
  return c == U'\n' || c == U'\r';
}

// A line of text for a single-line field: a copied cell's closing line break goes, the others
// (a CR LF pair as one) become blanks.
Text oneLine(TextView pasted) {
  std::size_t end = pasted.size();
  while (end > 0 && isLineBreak(pasted[end - 1])) --end;
  Text line;
  for (std::size_t i = 0; i < end; ++i) {
    if (!isLineBreak(pasted[i])) {
      line += pasted[i];
      continue;
    }
    if (pasted[i] == U'\r' && i + 1 < end && pasted[i + 1] == U'\n') ++i;
    line += U' ';
  }
  return line;
}

// A field whose form handles its keys (a filter, a lookup after each key) would be bypassed by
// an edit made behind its back; it gets the edit as the keys that make it.
bool handlesItsKeys(const Form& form, const UiObject& field) {
  return form.handler(&field, EventKind::keyPhysical) != nullptr;
}

}  // namespace

void FormEngine::refuseEdit(const Form& form, const UiObject& field) {
  const bool waitsForEditMode =
      field.isField() && !field.field.readonly && !field.field.column.empty() && !form.editMode();
  // Said once however many keys follow, so the status history holds it once.
  if (waitsForEditMode && status_ != kEditModeNotice) message(kEditModeNotice);
}

void FormEngine::userSelectAll(Form& form, UiObject& field) {
  userSelect(form, field, 0, field.field.text.size());
}

std::optional<Text> FormEngine::userCut(Form& form, UiObject& field) {
  const UserAction action(*this);
  FieldState& f = field.field;
  if (!field.isField() || !f.hasSelection()) return std::nullopt;
  if (!acceptsEdits(form, field)) {
    refuseEdit(form, field);
    return std::nullopt;
  }
  Text cut = f.selectedText();
  if (handlesItsKeys(form, field) && activeForm().get() == &form && form.focused() == &field) {
    userKey(*keyNamed("Delete"));
    return f.hasSelection() ? std::nullopt : std::optional<Text>(std::move(cut));
  }
  if (!replaceText(form, field, f.selectionStart(), f.selectionEnd(), {})) return std::nullopt;
  return cut;
}

bool FormEngine::userPaste(Form& form, UiObject& field, TextView text) {
  const UserAction action(*this);
  FieldState& f = field.field;
  if (!field.isField()) return false;
  if (!acceptsEdits(form, field)) {
    refuseEdit(form, field);
    return false;
  }
  const Text pasted = f.multiline ? Text(text) : oneLine(text);
  if (pasted.empty() && !f.hasSelection()) return false;
  if (handlesItsKeys(form, field) && activeForm().get() == &form && form.focused() == &field) {
    const Text before = f.text;
    for (char32_t c : pasted) userKey(keyTyping(c));
    return f.text != before;
  }
  return replaceText(form, field, f.selectionStart(), f.selectionEnd(), pasted);
}

}  // namespace lexivet::host
