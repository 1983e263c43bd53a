// The search of every word of an automaton within a few edits of a typed word.
#pragma once

#include <cstdint>
#include <functional>

#include "host/text.h"
#include "host/word_automaton.h"

namespace lexivet::dictionary {

// Every word of `words` within `maxEdits` insertions, deletions, substitutions or swaps of
// neighbours of `typed` (restricted Damerau-Levenshtein), with its number, its distance and
// itself (valid during the call), in the words' order; with `sameFirst`, only the words that
// begin with the typed word's first character, a far smaller search.
using NearWordFound = std::function<void(std::uint32_t number, int edits, host::TextView word)>;
void nearWords(const host::WordAutomaton& words, host::TextView typed, int maxEdits,
               const NearWordFound& found, bool sameFirst = false);

}  // namespace lexivet::dictionary
