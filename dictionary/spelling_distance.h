// How far a typed word is from a listed one, in the ways people mistype: an accent left off,
// letters swapped, doubled or dropped, a neighbouring key, one vowel for another, a letter that
// sounds alike.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "dictionary/language.h"
#include "host/text.h"

namespace lexivet::dictionary {

// Damerau-Levenshtein distance (adjacent transpositions, no edits of a moved pair) where the
// likely slips cost less than 1: the cheapest an apostrophe or a hyphen left out, then a missing
// or wrong accent and two letters for one (ss for ß, ue for ü, and back), then swapped
// neighbours, a doubled or undoubled letter, a vowel for a vowel, a key next to the right one on
// the language's keyboard, two letters swapped over one between them, a letter left out, one
// struck beside its neighbour's key, a letter moved two or three places, and where the language
// spells by English sounds, letters that sound alike (c for k, f for ph). Both in lower case.
[[nodiscard]] double slipDistance(host::TextView typed, host::TextView word,
                                  const Language& language = defaultLanguage());

// slipDistance from one typed word to many listed ones, with what depends on the typed word
// alone worked out once, and room kept for the next.
class SlipDistances {
 public:
  SlipDistances(host::TextView typed, const Language& language);
  // slipDistance(typed, word); when that is more than `limit`, some number above `limit`.
  [[nodiscard]] double to(host::TextView word,
                          double limit = std::numeric_limits<double>::infinity());

 private:
  host::Text typed_;
  const Language& language_;
  std::vector<double> loneTyped_, loneWord_, table_;
  std::vector<std::uint32_t> typedPieces_, wordPieces_;
  bool typedHasPieces_ = false;
  bool typedSpellsOut_ = false;  // holds a letter that two stand for (ß for ss)
};

// Whether `word` begins as `typed` does: with the same letter but for its accent, with the first
// letter left out (ost for most), swapped with the next or over it (hte, munbers), or in English,
// with letters that sound alike (feromone, pheromone).
[[nodiscard]] bool sameStart(host::TextView typed, host::TextView word,
                             const Language& language = defaultLanguage());

// The least slipDistance of `longer` and any word `gap` characters shorter: each character it
// holds beyond the other stands alone, or with its neighbour for a letter spelled out (ss for ß).
[[nodiscard]] double leastSlipDistance(host::TextView longer, std::size_t gap);

// A key that words sounding alike share: consonants folded by sound (c/k/q, s/z, ph/f, ...),
// vowels after the first letter dropped, repeats collapsed. Lower case in.
[[nodiscard]] host::Text soundKey(host::TextView word);

}  // namespace lexivet::dictionary
