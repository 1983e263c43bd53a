#include "check/correction_commands.h"

#include "check/check_start.h"
#include "check/delimiters.h"
#include "check/highlighter.h"
#include "checker/checker.h"
#include "checker/press_effect.h"
#include "dictionary/dictionary_set.h"

namespace lexivet::check {

namespace {

constexpr char32_t kRefusalTitle[] = U"RUN Orthra again";
constexpr char32_t kRefusalText[] =
    U"May not replace word if\r\nLexivet focus has changed\r\nor if table is read only.";

// A resumed pass after the flagged word.
void resume(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  s.formcheckloop = s.h + 1;
  s.continuecheck = 0;
  s.skipover = 1;
  runit(c);
}

// The run's target form or field was closed: nothing can be replaced there.
bool targetGone(const checker::CheckerState& s) {
  return !s.form1.isAssigned() || !s.ui.isAssigned();
}

}  // namespace

bool anotherOccurrenceFollows(host::TextView remainder, host::TextView word) {
  // Index 0 is the selected occurrence's own last character, never the start of another.
  return remainder.size() > 1 && findWholeToken(remainder, word, 1) != host::TextView::npos;
}

void replaceOrSkipDown(checker::Checker& c, host::Event& /*event*/) {
  checker::CheckerState& s = c.state;
  checker::pressEffect(c, "b3");
  if (s.noreplace != 1 || s.cancontinue != 1 || targetGone(s)) {
    c.forms().message(U"NOTHING TO REPLACE");
    return;
  }
  if (c.lostfocus() != 0) {
    c.forms().msginfo(kRefusalTitle, kRefusalText);
    return;
  }
  s.changeflag = 1;
  const host::Text replacement = c.object("f2").value();
  if (!s.ui.setSelectedtext(replacement)) {
    // The field took no edit; the host has said why. The word stays flagged.
    s.changeflag = 0;
    return;
  }
  if (anotherOccurrenceFollows(s.formwordbreak3, s.badword)) {
    s.cursorposflag +=
        static_cast<std::int32_t>(replacement.size()) - static_cast<std::int32_t>(s.w.size());
    c.object("f2").setValue(s.badword);
    c.object("f1").setValue(U"NOT FOUND");
    if (highlightbadword(c)) return;
  }
  s.formwordbreak3.clear();
  s.changeflag = 0;
  s.cursorposflag = 1;
  resume(c);
}

void addDown(checker::Checker& c, host::Event& /*event*/) {
  checker::CheckerState& s = c.state;
  checker::pressEffect(c, "B11");
  if (s.noadd != 0 || s.noreplace <= 0 || targetGone(s)) {
    c.forms().message(U"NOTHING TO ADD");
    return;
  }
  if (s.cancontinue != 1) return;
  // A refused row is on the status line as the host reported it; the word stays flagged.
  if (!dictionary::addWord(c)) return;
  resume(c);
}

}  // namespace lexivet::check
