#include "check/correction_commands.h"

#include "check/check_start.h"
#include "check/checker_form.h"
#include "check/highlighter.h"
#include "dictionary/word_rules.h"

namespace lexivet::check {

namespace {

constexpr char32_t kRefusalTitle[] = U"RUN Orthra again";
constexpr char32_t kNothingToReplace[] = U"NOTHING TO REPLACE";
constexpr char32_t kNothingToAdd[] = U"NOTHING TO ADD";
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
  c.run().tellAbandoned();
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

void showRefusalBox(host::FormEngine& forms) {
  forms.msginfo(kRefusalTitle, kRefusalText);
}

bool anotherOccurrenceFollows(host::TextView remainder, host::TextView word) {
  // Index 0 is the selected occurrence's own last character, never the start of another.
  return remainder.size() > 1 && dictionary::findWord(remainder, word, 1).has_value();
}

host::Result<void> replaceOrSkip(CheckerForm& c) {
  CheckerState& s = c.state;
  c.pressEffect("b3");
  const auto nothing = [&]() -> host::Result<void> {
    c.forms().message(kNothingToReplace);
    return host::refused(host::toUtf8(kNothingToReplace));
  };
  if (s.noreplace != 1 || s.cancontinue != 1 || runOver(c)) return nothing();
  if (c.lostfocus() != 0) {
    showRefusalBox(c.forms());
    return host::refused(host::toUtf8(kRefusalText));
  }
  if (!stillSelected(c)) return nothing();
  s.changeflag = 1;
  const host::Text replacement = c.object("f2").value();
  // The occurrence may be spelt in another normal form than the word, with another length.
  const host::Text occurrence = s.ui.selectedtext();
  if (auto written = s.ui.setSelectedtext(replacement); !written) {
    // The field took no edit; the host has said why. The word stays flagged.
    s.changeflag = 0;
    return written;
  }
  if (replacement != occurrence) c.run().tellChanged(s.badword, replacement);
  if (anotherOccurrenceFollows(c.checkedText(s.formwordbreak3), s.badword)) {
    s.cursorposflag += static_cast<std::int32_t>(replacement.size()) -
                       static_cast<std::int32_t>(occurrence.size());
    c.object("f2").setValue(s.badword);
    c.object("f1").setValue(U"NOT FOUND");
    if (highlightbadword(c)) {
      c.run().tellFlagged();
      return {};
    }
  }
  s.formwordbreak3.clear();
  s.changeflag = 0;
  s.cursorposflag = 1;
  resume(c);
  return {};
}

host::Result<void> addFlagged(CheckerForm& c) {
  CheckerState& s = c.state;
  c.pressEffect("B11");
  if (s.noadd != 0 || s.noreplace <= 0 || runOver(c)) {
    c.forms().message(kNothingToAdd);
    return host::refused(host::toUtf8(kNothingToAdd));
  }
  if (s.cancontinue != 1) return host::refused(host::toUtf8(kNothingToAdd));
  // A refused row is on the status line as the host reported it; the word stays flagged.
  const host::Text word = s.w;
  if (auto added = c.dictionaries().addFlaggedWord(word); !added) return added;
  c.run().tellAdded(word);
  resume(c);
  return {};
}

}  // namespace lexivet::check
