// A correction carried over to the other letter cases of the word it corrects: Change All
// writes "receive" for "recieve", "Receive" for "Recieve" and "RECEIVE" for "RECIEVE".
#pragma once

#include "host/text.h"

namespace lexivet::dictionary {

// `correction` as written for `corrected`, in the case of `occurrence` (the same word in
// another case): capitals for a word in capitals, a capital first for a word with one, lower
// case for a word in lower case. An occurrence in the case of `corrected`, or in a mixed case
// of its own (McDONALD), takes the correction as written; an unchanged word stays itself.
[[nodiscard]] host::Text inCaseOf(host::TextView occurrence, host::TextView corrected,
                                  host::TextView correction);

}  // namespace lexivet::dictionary
