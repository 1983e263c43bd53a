#include "check/highlighter.h"

#include "check/checker_form.h"
#include "dictionary/word_rules.h"

namespace lexivet::check {

bool highlightbadword(CheckerForm& c) {
  CheckerState& s = c.state;
  const host::Text text = s.ui.value();
  // The continuation starts at the end of the replacement, so a one-character word is never
  // found again inside what was just written.
  const std::size_t from = s.changeflag == 0 ? 0 : static_cast<std::size_t>(s.cursorposflag);
  const auto occurrence = dictionary::findWord(c.checkedText(text), s.w, from);
  if (!occurrence) {
    s.changeflag = 0;
    return false;
  }
  // The occurrence's own length: it may be spelt in another normal form than the word.
  const std::size_t length = occurrence->length;
  s.form1.bringToTop();
  s.form1.active().action(host::FieldAction::EditEnterPersistFieldView);
  s.ui.setCursorpos(occurrence->start);
  if (const auto target = s.form1.form()) {
    c.highlighted = {target->recordsShown(), occurrence->start, length};
  }
  s.cursorposflag = static_cast<std::int32_t>(s.ui.cursorpos() + length);
  const auto last = static_cast<std::size_t>(s.cursorposflag);
  s.formwordbreak3 = host::subStr(text, last, text.size() + 1 - last);
  for (std::size_t i = 0; i < length; ++i) s.ui.action(host::FieldAction::SelectRight);
  c.setLostfocus(0);
  s.sameform2.bringToTop();
  s.changeflag = 0;
  return true;
}

}  // namespace lexivet::check
