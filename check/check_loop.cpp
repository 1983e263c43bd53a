#include "check/check_loop.h"

#include "check/delimiters.h"
#include "check/highlighter.h"
#include "checker/checker.h"
#include "dictionary/word_lookup.h"

namespace lexivet::check {

void formcheck(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  c.forms().message(U"CHECKING WORDS");
  for (s.h = s.formcheckloop; s.h <= s.formwordsarraysize; ++s.h) {
    s.w = s.formwords[static_cast<std::size_t>(s.h - 1)];
    dictionary::wordcheck(c);
    if (s.found != 0) continue;
    // A word the field no longer holds as a whole token (the user changed the text, or a
    // resumed pass found another field) has nothing to select: go on with the next one.
    if (findWholeToken(s.ui.value(), s.w) == host::TextView::npos) continue;
    s.continuecheck = 1;
    s.noreplace = 1;
    c.object("f2").setValue(s.w);
    c.object("f1").setValue(U"");
    findString(c);
    s.badword = s.w;
    return;
  }
}

void findString(checker::Checker& c) {
  c.object("f1").setValue(U"NOT FOUND");
  highlightbadword(c);
}

}  // namespace lexivet::check
