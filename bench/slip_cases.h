// Misspellings made by rule from a word list with a fixed seed, so that every run asks about the
// same ones: the plain typing slips of English, and the slips writers of other languages make.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/text.h"
#include "misspelling_cases.h"

namespace lexivet::bench {

// `count` misspellings of words of `words` (those of three letters a-z or more), each a single
// slip on the QWERTY keyboard: a neighbouring key put in beside the one meant, a letter left
// out, a letter for its neighbour, or two neighbours swapped. Repeats are left out.
[[nodiscard]] std::vector<MisspellingCase> singleSlipCases(const std::vector<host::Text>& words,
                                                           std::uint32_t seed, std::size_t count);

// `count` misspellings of words of `words`, the language's list, each with one slip of those
// its writers make, the kinds taken in turn: an accent left off, ß as ss, an umlaut spelled
// out (German), the wrong accent, a hyphen or an apostrophe left out (French), a doubled
// consonant single or a single one doubled. Then the language's words run together that are
// written apart, each kept when every one of its words is in `words`. For de-DE, fr-FR and
// es-ES; none for others.
[[nodiscard]] std::vector<MisspellingCase> languageSlipCases(const std::vector<host::Text>& words,
                                                             std::string_view tag,
                                                             std::uint32_t seed, std::size_t count);

}  // namespace lexivet::bench
