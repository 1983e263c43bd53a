// Where the provider module finds the checker directories. Enchant loads it into any program, so
// it cannot look beside that program: it looks beside itself. Run from the build tree (or linked
// from there into Enchant's module folder), it uses the languages built there; installed, the
// share/lexivet of the prefix it was installed into.
#pragma once

#include <filesystem>

namespace lexivet::enchant {

// The folder of checker directories, one a language named by its tag; LEXIVET_LANGUAGES_DIR
// when it is set.
[[nodiscard]] std::filesystem::path moduleLanguagesFolder();

}  // namespace lexivet::enchant
