// How the positions format (KEY:FIELD:LINE:COLUMN: WORD) writes a record's key and a field's
// name, which come from the table and may hold anything.
#pragma once

#include <string>
#include <string_view>

namespace lexivet::cli {

// The name as it is, unless it could be read as more of the line than it is (a colon, a line
// break or another control character, a quotation mark at its start): then in quotation marks,
// escaped as JSON escapes a string. Bytes that are no UTF-8 are written as U+FFFD.
[[nodiscard]] std::string positionsName(std::string_view utf8);

}  // namespace lexivet::cli
