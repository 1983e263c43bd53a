/*
 * Takes the checker form through its life: open lays out and titles the window, arrive resets the
 * check's state and opens the dictionaries, and close shuts them. setFocus relies on `sameform2`,
 * which arrive attaches. Each handler returns at once on the pre-filter pass.
 */
#include "checker/form_events.h"

#include "checker/checker.h"
#include "checker/layouts.h"
#include "checker/own_directory.h"

namespace lexivet::checker {

void open(Checker& c, host::Event& event) {
  if (event.isPreFilter()) return;
  resoset(c);
  host::FormHandle self;
  self.attach(c.forms());
  self.setTitle(U"Lexivet");
}

void arrive(Checker& c, host::MoveEvent& event) {
  if (event.isPreFilter()) return;
  check::CheckerState& s = c.state;
  s.cursorposflag = 0;
  s.changeflag = 0;
  // Attached before the lines below, which take the file name and the active object from it.
  s.sameform2.attach(c.forms());
  s.getname = ownDirectoryOf(s.sameform2.getFileName());
  s.formwordbreak3.clear();
  s.badword.clear();
  c.openDictionaries();
  s.w.clear();
  s.continuecheck = 0;
  s.formcheckloop = 1;
  s.skipover = 0;
  s.cancontinue = 0;
  // Only removeFocus sets this to 1; setFocus leaves it alone.
  c.setLostfocus(0);
  s.noreplace = 0;
  const host::UiHandle active = s.sameform2.active();
  active.action(host::FieldAction::EditEnterFieldView);
  active.mouseClick();
  s.noadd = 0;
}

void setFocus(Checker& c, host::Event& event) {
  if (event.isPreFilter()) return;
  const host::UiHandle active = c.state.sameform2.active();
  active.action(host::FieldAction::EditEnterFieldView);
  active.mouseClick();
}

void removeFocus(Checker& c, host::Event& event) {
  if (event.isPreFilter()) return;
  c.setLostfocus(1);
}

void close(Checker& c, host::Event& event) {
  if (event.isPreFilter()) return;
  c.closeDictionaries();
}

}  // namespace lexivet::checker
