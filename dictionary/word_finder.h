// The change-to field as a word finder: which keys it takes, and what it shows.
#pragma once

#include <optional>

#include "host/text.h"

namespace lexivet::dictionary {

// Accepted: the twelve editing and navigation keys, A-Z, a-z and the apostrophe (by their
// code page 437 code, so accented letters are not), and anything with Alt held.
[[nodiscard]] bool acceptsKey(int vCharCode, int oemCode, bool alt);

// What the result field shows for the finder's text and the spelling found for it: "FOUND:  "
// and the spelling, "NOT FOUND", or nothing for a blank text.
[[nodiscard]] host::Text wordFinderText(host::TextView searchfor,
                                        const std::optional<host::Text>& spelling);

}  // namespace lexivet::dictionary
