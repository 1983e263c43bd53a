// Letters as they are typed without the keys for them: an accent left off or the wrong one
// (é as e or è), ß as ss, ü as ue. The suggestions count these as the cheapest slips.
#pragma once

#include <string_view>

#include "host/text.h"

namespace lexivet::dictionary {

// The lower-case letter without its accents, by canonical decomposition (é, è, ê and ë give e;
// ç c; ñ n; ż z), or for the few Latin letters that have none but are typed as a plain one, that
// one (ł l, ø o, đ d, ı i); any other character itself.
[[nodiscard]] char32_t baseLetter(char32_t c);

// The two plain letters a lower-case letter is written as where it cannot be typed (ß ss, æ ae,
// œ oe, ä ae, ö oe, ü ue, ø oe, å aa); empty for the others.
[[nodiscard]] std::u32string_view spelledOut(char32_t c);

// True when `typed` stands for `meant` by an accent alone: the same base letter, or the first of
// the letters it is spelled out as (s for ß).
[[nodiscard]] bool accentSlip(char32_t typed, char32_t meant);

// The lower-case word with every accent left off and ß, æ, œ spelled out: the words that differ
// only by accents share it (Straße and Strasse, café and cafe).
[[nodiscard]] host::Text plainKey(host::TextView word);
// The same with every letter that can be spelled out spelled out (München gives muenchen).
[[nodiscard]] host::Text spelledOutKey(host::TextView word);
// What plainKey (`spellOutAll` false) or spelledOutKey makes of one letter of a word: the
// letters it stands as there, `one` holding them when it is a single one.
[[nodiscard]] host::TextView keyLetters(char32_t c, bool spellOutAll, char32_t& one);

}  // namespace lexivet::dictionary
