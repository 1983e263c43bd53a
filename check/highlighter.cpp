#include "check/highlighter.h"

#include "check/delimiters.h"
#include "checker/checker.h"

namespace lexivet::check {

bool highlightbadword(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  const host::Text text = s.ui.value();
  // The continuation starts at the end of the replacement, so a one-character word is never
  // found again inside what was just written.
  const std::size_t from = s.changeflag == 0 ? 0 : static_cast<std::size_t>(s.cursorposflag);
  const std::size_t at = findWholeToken(text, s.w, from);
  if (at == host::TextView::npos) {
    s.changeflag = 0;
    return false;
  }
  s.form1.bringToTop();
  s.form1.active().action(host::FieldAction::EditEnterPersistFieldView);
  s.ui.setCursorpos(at);
  s.cursorposflag = static_cast<std::int32_t>(s.ui.cursorpos() + s.w.size());
  const auto last = static_cast<std::size_t>(s.cursorposflag);
  s.formwordbreak3 = host::subStr(text, last, text.size() + 1 - last);
  for (std::size_t i = 0; i < s.w.size(); ++i) s.ui.action(host::FieldAction::SelectRight);
  c.setLostfocus(0);
  s.sameform2.bringToTop();
  s.changeflag = 0;
  return true;
}

}  // namespace lexivet::check
