// The change-to field as a word finder: which keys it takes, and what it shows.
#pragma once

#include <optional>

#include "dictionary/language.h"
#include "host/text.h"

namespace lexivet::dictionary {

// Accepted: the twelve editing and navigation keys, A-Z, a-z and the apostrophe (by their
// code page 437 code, so accented letters are not), the language's letters in either case
// and, for a language with letters, the curly apostrophes (’ and ʼ), and anything with Alt held.
// `character` is what the key types, 0 for none.
[[nodiscard]] bool acceptsKey(const Language& language, int vCharCode, char32_t character,
                              bool alt);

// What the result field shows for the finder's text and the spelling found for it: "FOUND:  "
// and the spelling, "NOT FOUND", or nothing for a blank text.
[[nodiscard]] host::Text wordFinderText(host::TextView searchfor,
                                        const std::optional<host::Text>& spelling);

}  // namespace lexivet::dictionary
