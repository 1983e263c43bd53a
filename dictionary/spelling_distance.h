// How far a typed word is from a listed one, in the ways people mistype: an accent left off,
// letters swapped, doubled or dropped, a neighbouring key, one vowel for another, a letter that
// sounds alike.
#pragma once

#include "dictionary/language.h"
#include "host/text.h"

namespace lexivet::dictionary {

// Damerau-Levenshtein distance (adjacent transpositions, no edits of a moved pair) where the
// likely slips cost less than 1: the cheapest a missing or wrong accent and two letters for one
// (ss for ß, ue for ü, and back), then swapped neighbours, a doubled or undoubled letter, a vowel
// for a vowel, a key next to the right one on the language's keyboard, and where the language
// spells by English sounds, a letter that sounds alike. Both in lower case.
[[nodiscard]] double slipDistance(host::TextView typed, host::TextView word,
                                  const Language& language = defaultLanguage());

// The least slipDistance of two words whose lengths differ by `gap`: each character one holds
// beyond the other stands alone, or with its neighbour for a letter spelled out (ss for ß).
[[nodiscard]] double leastSlipDistance(std::size_t gap);

// A key that words sounding alike share: consonants folded by sound (c/k/q, s/z, ph/f, ...),
// vowels after the first letter dropped, repeats collapsed. Lower case in.
[[nodiscard]] host::Text soundKey(host::TextView word);

}  // namespace lexivet::dictionary
