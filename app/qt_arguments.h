// The command-line options that Qt takes for itself (-platform NAME, -style NAME, -reverse, ...),
// so that the desktop host can answer its own before Qt starts without taking them for
// mistakes.
#pragma once

#include <vector>

namespace lexivet::app {

// argv without Qt's options and their values, the program's name first: either dash form
// (-platform NAME, --platform NAME), and -style=NAME, -stylesheet=FILE and -qmljsdebugger=...
[[nodiscard]] std::vector<const char*> withoutQtOptions(int argc, const char* const* argv);

}  // namespace lexivet::app
