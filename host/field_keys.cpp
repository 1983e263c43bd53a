// The default handling of a key in a field: what a key does when no handler drops it.
#include <algorithm>
#include <utility>

#include "host/form_engine.h"

namespace lexivet::host {

namespace {

bool isLineBreak(char32_t c) {
  return c == U'\n' || c == U'\r';
}

// The position just after the nearest line break before `at`, or 0 on the first line.
std::size_t lineStart(const Text& text, std::size_t at) {
  while (at > 0 && !isLineBreak(text[at - 1])) --at;
  return at;
}

// The position of the next line break itself, or the text's size on the last line; callers tell
// the two apart to know whether a line follows.
std::size_t lineEnd(const Text& text, std::size_t at) {
  while (at < text.size() && !isLineBreak(text[at])) ++at;
  return at;
}

// Control characters and DEL (0x7F) are not text, and a character with Alt held is left alone.
bool typesCharacter(const KeyData& key) {
  return key.character >= 0x20 && key.character != 0x7F && !key.alt;
}

// Whether the key, in a field that takes edits, would change its text.
bool changesText(const KeyData& key, const FieldState& f) {
  switch (key.vCharCode) {
    case vk::kBack:
    case vk::kDelete:
      return true;
    // The keys that only move are named here so that they work in a field that takes no edits,
    // without a refusal being told.
    case vk::kLeft:
    case vk::kRight:
    case vk::kHome:
    case vk::kEnd:
    case vk::kUp:
    case vk::kDown:
    case vk::kTab:
      return false;
    case vk::kReturn:
      return f.multiline && !key.alt;
    default:
      return typesCharacter(key);
  }
}

}  // namespace

// Carries out one key on the field's text, caret or focus. While it runs keyEditing_ is true, and
// announceTextChange passes that on as TextChange::typed. The destructor of Restore puts the
// earlier value back at every return, so a call within another does not clear the flag too soon.
void FormEngine::applyKey(Form& form, UiObject& field, const KeyData& key) {
  // Every edit below is the key's.
  const struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{keyEditing_, std::exchange(keyEditing_, true)};
  FieldState& f = field.field;
  const bool editable = acceptsEdits(form, field);
  // Only a key that would have changed the text is refused; the others go on to the switch, where
  // the caret can still move.
  if (!editable && changesText(key, f)) {
    refuseEdit(form, field);
    return;
  }
  // Sets the anchor with the caret, so any selection ends, and tells the listeners even when the
  // caret was already there.
  auto moveCaret = [&](std::size_t to) {
    f.caret = f.anchor = to;
    announce([&](EngineListener& l) { l.fieldChanged(form, field); });
  };
  switch (key.vCharCode) {
    case vk::kBack:
      if (!editable) return;
      if (f.hasSelection()) {
        replaceText(form, field, f.selectionStart(), f.selectionEnd(), {});
      } else if (f.caret > 0) {
        // A CR LF pair goes as one line break.
        const std::size_t back =
            f.caret >= 2 && f.text[f.caret - 2] == U'\r' && f.text[f.caret - 1] == U'\n' ? 2 : 1;
        replaceText(form, field, f.caret - back, f.caret, {});
      }
      return;
    case vk::kDelete:
      if (!editable) return;
      if (f.hasSelection()) {
        replaceText(form, field, f.selectionStart(), f.selectionEnd(), {});
      } else if (f.caret < f.text.size()) {
        const std::size_t ahead =
            f.caret + 1 < f.text.size() && f.text[f.caret] == U'\r' && f.text[f.caret + 1] == U'\n'
                ? 2
                : 1;
        replaceText(form, field, f.caret, f.caret + ahead, {});
      }
      return;
    case vk::kLeft:
      // With a selection the caret goes to its near edge instead of one step on: for a selection
      // from 3 to 7, Left gives 3 and Right gives 7.
      moveCaret(f.hasSelection() ? f.selectionStart() : (f.caret > 0 ? f.caret - 1 : 0));
      return;
    case vk::kRight:
      moveCaret(f.hasSelection() ? f.selectionEnd() : std::min(f.caret + 1, f.text.size()));
      return;
    case vk::kHome:
      moveCaret(f.multiline ? lineStart(f.text, f.caret) : 0);
      return;
    case vk::kEnd:
      moveCaret(f.multiline ? lineEnd(f.text, f.caret) : f.text.size());
      return;
    case vk::kUp:
    case vk::kDown: {
      if (!f.multiline) return;
      const std::size_t start = lineStart(f.text, f.caret);
      // Counted anew at each press, so passing through a short line loses the earlier column.
      const std::size_t column = f.caret - start;
      if (key.vCharCode == vk::kUp) {
        if (start == 0) return;
        // Start - 1 is the last character of the break above; for a CR LF pair one more step back
        // reaches the end of that line's text. In "ab\r\ncdef" with the caret at 7, start is 4 and
        // column 3, previousEnd goes from 3 to 2, and the caret lands at 2, after "ab".
        std::size_t previousEnd = start - 1;
        if (previousEnd > 0 && f.text[previousEnd] == U'\n' && f.text[previousEnd - 1] == U'\r') {
          --previousEnd;
        }
        const std::size_t previousStart = lineStart(f.text, previousEnd);
        moveCaret(std::min(previousStart + column, previousEnd));
      } else {
        // First the end of this line, then past its break. In "ab\r\ncdef" with the caret at 1, it
        // is 2, then 4, and the caret lands at 5.
        std::size_t nextStart = lineEnd(f.text, f.caret);
        if (nextStart == f.text.size()) return;
        nextStart += (f.text[nextStart] == U'\r' && nextStart + 1 < f.text.size() &&
                      f.text[nextStart + 1] == U'\n')
                         ? 2
                         : 1;
        moveCaret(std::min(nextStart + column, lineEnd(f.text, nextStart)));
      }
      return;
    }
    case vk::kTab:
      // When there is no other field to go to, the focus stays where it is.
      if (UiObject* next = form.nextField(&field); next != nullptr && next != &field) {
        moveFocus(form, next);
      }
      return;
    case vk::kReturn:
      if (f.multiline && editable && !key.alt) {
        typeCharacter(form, field, U'\n');
      }
      return;
    default:
      if (typesCharacter(key) && editable) {
        typeCharacter(form, field, key.character);
      }
      return;
  }
}

}  // namespace lexivet::host
