// How far a typed word is from a listed one, in the ways people mistype: letters swapped,
// doubled or dropped, a neighbouring key, one vowel for another, a letter that sounds alike.
#pragma once

#include "host/text.h"

namespace lexivet::dictionary {

// Damerau-Levenshtein distance (adjacent transpositions, no edits of a moved pair) where the
// likely slips cost less than 1: swapped neighbours, a doubled or undoubled letter, a vowel
// for a vowel, a key next to the right one, a letter that sounds alike. Both in lower case.
[[nodiscard]] double slipDistance(host::TextView typed, host::TextView word);

// The least slipDistance of two words whose lengths differ by `gap`: each character one holds
// beyond the other stands alone, at no less than a doubled letter's cost.
[[nodiscard]] double leastSlipDistance(std::size_t gap);

// A key that words sounding alike share: consonants folded by sound (c/k/q, s/z, ph/f, ...),
// vowels after the first letter dropped, repeats collapsed. Lower case in.
[[nodiscard]] host::Text soundKey(host::TextView word);

}  // namespace lexivet::dictionary
