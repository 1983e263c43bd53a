// Where the programs find the checker directories. Run from the build tree, they use the
// directories built there; installed, the ones installed beside them, in ../share/lexivet, so
// that an installed program never reads a build tree that happens to be on the machine.
#pragma once

#include <filesystem>

namespace lexivet::app {

// The folder of checker directories, one a language named by its tag: LEXIVET_LANGUAGES_DIR
// when it is set (see dictionary::languagesFolder), else the program's own.
[[nodiscard]] std::filesystem::path languagesFolder();

// The default checker directory: American English's.
[[nodiscard]] std::filesystem::path defaultCheckerDirectory();

}  // namespace lexivet::app
