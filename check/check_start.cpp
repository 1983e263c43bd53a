#include "check/check_start.h"

#include "check/checker_form.h"
#include "check/word_list.h"

namespace lexivet::check {

namespace {

constexpr std::size_t kLongestCheckedText = 15000;
constexpr int kBlinks = 5;
constexpr int kBlinkMilliseconds = 80;
// The target form's object inventory, written anew on every pass where the host may write: the
// checker's own directory may be read only.
constexpr host::TextView kInventoryTable = U":PRIV:findobs.db";

// Beep and blink "Lexivet is finished" with the target form on top.
void finishedNotice(CheckerForm& c) {
  CheckerState& s = c.state;
  host::FormEngine& forms = c.forms();
  s.form1.bringToTop();
  s.form1.active().action(host::FieldAction::EditExitPersistFieldView);
  forms.beep();
  for (int i = 0; i < kBlinks; ++i) {
    forms.message(U"");
    forms.sleep(kBlinkMilliseconds);
    forms.message(U"Lexivet is finished");
    forms.sleep(kBlinkMilliseconds);
  }
  s.cancontinue = 0;
  s.noadd = 1;
  c.object("f1").setValue(U"");
  c.run().tellFinished();
}

}  // namespace

void lightningButtonDown(CheckerForm& c) {
  CheckerState& s = c.state;
  host::FormEngine& forms = c.forms();
  c.dictionaries().openCustomAgain();
  s.changeflag = 0;
  c.pressEffect("b1");
  s.badword.clear();
  s.formwordbreak.clear();
  s.formwordbreak3.clear();
  s.cursorposflag = 0;
  forms.message(U"LOADING WORDS");
  c.object("f1").setValue(U"");
  s.noreplace = 0;
  c.setLostfocus(0);
  s.formcheckloop = 1;
  s.continuecheck = 0;
  forms.message(U"");
  s.noadd = 0;
  s.skipover = 0;
  runit(c);
}

void runit(CheckerForm& c) {
  CheckerState& s = c.state;
  host::FormEngine& forms = c.forms();
  c.object("f2").setValue(U"");
  s.found = 0;

  const std::vector<std::string> formnames = forms.enumformnames();
  if (formnames.size() < 2 || formnames[1].empty()) {
    forms.message(U"NO FORM TO ATTACH TO");
    s.noadd = 1;
    return;
  }
  s.form1.attach(forms, formnames[1]);
  s.form1.action(host::FormAction::DataBeginEdit);

  // An inventory that cannot be written would leave nothing to walk and end in the finished
  // notice, reporting a failure as success; the host's error stays on the status line instead.
  if (!s.form1.enumuiobjectnames(kInventoryTable)) return;
  host::Cursor tc;
  if (!tc.open(c.tables(), kInventoryTable)) return;
  std::int32_t fieldobs = 0;
  tc.scan("ObjectClass", U"Field", [&] { ++fieldobs; });

  // A form without fields has nothing to check; that is not a finished check.
  if (fieldobs == 0) s.continuecheck = 3;

  tc.home();
  for (std::int32_t i = 1; i <= fieldobs; ++i) {
    if (!tc.locatenext("ObjectClass", U"Field")) break;
    const std::string obname = host::toUtf8(tc.field("ObjectName").value_or(host::Text{}));
    s.form1.bringToTop();
    s.ui.attach(s.form1, obname);
    if (!s.ui.focus()) {
      s.continuecheck = 3;
      continue;
    }
    s.continuecheck = 0;
    const std::size_t size = s.ui.size();
    if (size < 1 || size > kLongestCheckedText || s.ui.readonly()) {
      s.continuecheck = 3;
      continue;
    }
    s.cancontinue = 1;
    isselected(c);
    break;
  }
  tc.close();

  if (s.continuecheck == 0) finishedNotice(c);
  if (s.continuecheck == 3) {
    forms.message(U"FIELD IS EMPTY, READ ONLY, NOT SELECTED, or > 15K");
    s.noadd = 1;
  }
}

}  // namespace lexivet::check
