/*
 * Swallows the keys that the dictionary's language refuses, and starts a lookup after each one it
 * accepts.
 */
#include "checker/change_to_field.h"

#include "checker/checker.h"
#include "dictionary/word_finder.h"

namespace lexivet::checker {

void changeToFieldKey(Checker& c, host::Event& event) {
  const host::Text anyChar = event.character();
  if (!dictionary::acceptsKey(c.dictionaries().language(), event.vCharCode(),
                              anyChar.empty() ? 0 : anyChar.front(), event.isAltKeyDown())) {
    event.disabledefault();
    return;
  }
  // The default runs first, so that the lookup works on the text with this key in it.
  event.dodefault();
  c.run().lookUpChangeTo();
}

void dropRightButton(Checker& /*c*/, host::Event& event) {
  event.disabledefault();
}

}  // namespace lexivet::checker
