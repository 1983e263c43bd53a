// What the checking of one language needs to know beyond its word list: which letters its
// words are written with, how its keyboard lies, which slips its writers make, and which
// elided words stand before an apostrophe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

// The usual keyboard of a language, for the neighbouring keys that count as likely slips.
enum class Keyboard { Qwerty, Qwertz, Azerty };

struct Language {
  std::string tag = "en-US";  // BCP 47, as the checker directories are named
  std::string name = "English (United States)";
  Keyboard keyboard = Keyboard::Qwerty;
  // The sound-alike rules of English spelling (ph for f, a silent e, ...) rank suggestions.
  bool englishSounds = true;
  // The letters beyond A-Z and a-z that the language's word list is written with, in code point
  // order: the change-to field takes them too. Empty for en-US, whose field takes A-Z, a-z and
  // the apostrophe only.
  host::Text letters;
  // Elided words written before an apostrophe and the word they are joined to (French l', qu',
  // Italian dell'), each in lower case with its apostrophe: the word after them is looked up.
  std::vector<host::Text> elisions;
  // Whether the language writes œ and oe, æ and ae, as the same letters (French cœur, coeur):
  // the lookups try the one spelling for the other.
  bool ligatures = false;
};

// The language of the American English dictionaries that a checker directory without a
// language description holds.
[[nodiscard]] inline const Language& defaultLanguage() {
  static const Language kDefault;
  return kDefault;
}

}  // namespace lexivet::dictionary
