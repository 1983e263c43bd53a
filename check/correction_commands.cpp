#include "check/correction_commands.h"

#include "check/check_start.h"
#include "check/checker_form.h"
#include "check/highlighter.h"
#include "dictionary/word_rules.h"

namespace lexivet::check {

namespace {

constexpr char32_t kRefusalTitle[] = U"RUN Orthra again";
constexpr char32_t kRefusalText[] =
    U"May not replace word if\r\nLexivet focus has changed\r\nor if table is read only.";

// A resumed pass after the flagged word.
void resume(CheckerForm& c) {
  CheckerState& s = c.state;
  s.formcheckloop = s.h + 1;
  s.continuecheck = 0;
  s.skipover = 1;
  runit(c);
}

// The run's target form or field was closed, or the form moved to another record since the
// word was selected there: the run is over, nothing can be replaced or added for it.
bool runOver(CheckerForm& c) {
  CheckerState& s = c.state;
  const auto target = s.form1.form();
  if (target && s.ui.isAssigned() && target->recordsShown() == c.highlighted.record) return false;
  s.noreplace = 0;
  s.cancontinue = 0;
  s.noadd = 1;
  return true;
}

// The selection is still the occurrence that the run selected, spelling and place.
bool stillSelected(CheckerForm& c) {
  const CheckerState& s = c.state;
  const CheckerForm::Highlight& h = c.highlighted;
  const host::UiObject* field = s.ui.object();
  if (field == nullptr) return false;
  const host::FieldState& f = field->field;
  const auto occurrence = dictionary::findWord(f.text, s.w, h.start);
  return f.selectionStart() == h.start && f.selectionEnd() == h.start + h.length && occurrence &&
         occurrence->start == h.start && occurrence->length == h.length;
}

}  // namespace

bool anotherOccurrenceFollows(host::TextView remainder, host::TextView word) {
  // Index 0 is the selected occurrence's own last character, never the start of another.
  return remainder.size() > 1 && dictionary::findWord(remainder, word, 1).has_value();
}

void replaceOrSkipDown(CheckerForm& c, host::Event& /*event*/) {
  CheckerState& s = c.state;
  c.pressEffect("b3");
  if (s.noreplace != 1 || s.cancontinue != 1 || runOver(c)) {
    c.forms().message(U"NOTHING TO REPLACE");
    return;
  }
  if (c.lostfocus() != 0) {
    c.forms().msginfo(kRefusalTitle, kRefusalText);
    return;
  }
  if (!stillSelected(c)) {
    c.forms().message(U"NOTHING TO REPLACE");
    return;
  }
  s.changeflag = 1;
  const host::Text replacement = c.object("f2").value();
  // The occurrence may be spelt in another normal form than the word, with another length.
  const std::size_t replaced = s.ui.selectedtext().size();
  if (!s.ui.setSelectedtext(replacement)) {
    // The field took no edit; the host has said why. The word stays flagged.
    s.changeflag = 0;
    return;
  }
  if (anotherOccurrenceFollows(s.formwordbreak3, s.badword)) {
    s.cursorposflag +=
        static_cast<std::int32_t>(replacement.size()) - static_cast<std::int32_t>(replaced);
    c.object("f2").setValue(s.badword);
    c.object("f1").setValue(U"NOT FOUND");
    if (highlightbadword(c)) return;
  }
  s.formwordbreak3.clear();
  s.changeflag = 0;
  s.cursorposflag = 1;
  resume(c);
}

void addDown(CheckerForm& c, host::Event& /*event*/) {
  CheckerState& s = c.state;
  c.pressEffect("B11");
  if (s.noadd != 0 || s.noreplace <= 0 || runOver(c)) {
    c.forms().message(U"NOTHING TO ADD");
    return;
  }
  if (s.cancontinue != 1) return;
  // A refused row is on the status line as the host reported it; the word stays flagged.
  if (!c.dictionaries().addFlaggedWord(s.w)) return;
  resume(c);
}

}  // namespace lexivet::check
