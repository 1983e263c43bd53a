#pragma once

#include "host/text.h"

namespace lexivet::checker {

// The directory part of a form file's host path, ending in a backslash: every piece but the
// last, each followed by one. A path without a backslash gives "".
[[nodiscard]] host::Text ownDirectoryOf(host::TextView fileName);

}  // namespace lexivet::checker
