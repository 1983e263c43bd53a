// Other spellings of a word that the lookups try after the word itself, for letters that two
// spellings share: a capital word's SS, which is how ß is written in capitals (STRASSE for
// Straße), and the ligatures œ and æ, which French also writes oe and ae (cœur, coeur).
#pragma once

#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

// For a word wholly in capitals with SS in it: the word with ß for one or more of its SS, in
// lower case and capitalised (STRASSE: straße, Straße). None for any other word.
void sharpSVariants(host::TextView word, std::vector<host::Text>& out);

// For a word with œ or æ: the word with oe and ae for them; for a word with oe or ae: the word
// with œ and æ for all of them, and for each alone. Letter case kept (Œ in a capital word is OE,
// else Oe).
void ligatureVariants(host::TextView word, std::vector<host::Text>& out);

}  // namespace lexivet::dictionary
