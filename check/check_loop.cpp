#include "check/check_loop.h"

#include "check/checker_form.h"
#include "check/highlighter.h"
#include "dictionary/word_rules.h"

namespace lexivet::check {

void foundTheWord(CheckerForm& c) {
  c.state.found = 1;
}

void wordcheck(CheckerForm& c) {
  CheckerState& s = c.state;
  s.found = 0;
  c.forms().ignoreCaseInStringCompares();
  if (c.dictionaries().isListed(s.w)) foundTheWord(c);
}

void formcheck(CheckerForm& c) {
  CheckerState& s = c.state;
  c.forms().message(U"CHECKING WORDS");
  for (s.h = s.formcheckloop; s.h <= s.formwordsarraysize; ++s.h) {
    s.w = s.formwords[static_cast<std::size_t>(s.h - 1)];
    wordcheck(c);
    if (s.found != 0) continue;
    // A word the field no longer holds as a whole token (the user changed the text, or a
    // resumed pass found another field) has nothing to select: go on with the next one.
    if (!dictionary::findWord(c.checkedText(s.ui.value()), s.w)) continue;
    s.continuecheck = 1;
    s.noreplace = 1;
    c.object("f2").setValue(s.w);
    c.object("f1").setValue(U"");
    findString(c);
    s.badword = s.w;
    c.run().tellFlagged();
    return;
  }
}

void findString(CheckerForm& c) {
  c.object("f1").setValue(U"NOT FOUND");
  highlightbadword(c);
}

}  // namespace lexivet::check
