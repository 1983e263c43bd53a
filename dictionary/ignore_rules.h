// The kinds of words a check may be told to pass over: words in capitals (NASA), words written
// with digits (R2D2, 3rd) and Internet and file addresses (https://example.org/pages,
// someone@example.org, /usr/share, C:\Data). Each is off unless the person turns it on, and the
// check is then the same for the desktop's checker and the command-line tools.
#pragma once

#include "dictionary/word_rules.h"
#include "host/text.h"

namespace lexivet::dictionary {

struct IgnoreRules {
  bool uppercase = false;  // a word none of whose letters is small: NASA, ÉTÉ
  bool numbers = false;    // a word joined to a digit: the R and D of R2D2, the rd of 3rd
  bool addresses = false;  // every word of an address: https, example and org of a URL
  [[nodiscard]] bool any() const { return uppercase || numbers || addresses; }
  friend bool operator==(const IgnoreRules&, const IgnoreRules&) = default;
};

// Whether the rules pass over the word at `word` in `text`: the digits beside it and the
// address it stands in are read from the text around it, up to the white space on either side.
[[nodiscard]] bool ignores(const IgnoreRules& rules, host::TextView text, WordSpan word);

// The text with each character of every word the rules pass over written as a space: the words
// that stay keep their places, and cutting it gives the words the check is to look at.
[[nodiscard]] host::Text withoutIgnoredWords(const IgnoreRules& rules, host::TextView text);

// Whether a character ends the stretch of text that the rules look at around a word.
[[nodiscard]] bool isSpace(char32_t c);

}  // namespace lexivet::dictionary
