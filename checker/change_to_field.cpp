/*
 * Refuses keys that the dictionaries' language does not accept; after an accepted one, looks up
 * f2's text and shows the result in f1.
 */
#include "checker/change_to_field.h"

#include "checker/checker.h"
#include "dictionary/word_finder.h"

namespace lexivet::checker {

void changeToFieldKey(Checker& c, host::Event& event) {
  const host::Text anyChar = event.character();
  // A key may carry no character; 0 is passed then, because front() on an empty text is undefined.
  if (!dictionary::acceptsKey(c.dictionaries().language(), event.vCharCode(),
                              anyChar.empty() ? 0 : anyChar.front(), event.isAltKeyDown())) {
    event.disabledefault();
    return;
  }
  // Comes before the lookup, which reads f2 and needs the key's edit already in it.
  event.dodefault();
  lookUpChangeTo(c);
}

void lookUpChangeTo(Checker& c) {
  check::CheckerState& s = c.state;
  s.foundit = 0;
  c.tables().ignoreCaseInLocate();
  c.forms().ignoreCaseInStringCompares();
  const host::Text searchfor = c.object("f2").value();
  const auto spelling = c.dictionaries().findSpelling(searchfor);
  if (spelling) s.foundit = 1;
  c.object("f1").setValue(dictionary::wordFinderText(searchfor, spelling));
}

void dropRightButton(Checker& /*c*/, host::Event& event) {
  event.disabledefault();
}

}  // namespace lexivet::checker
