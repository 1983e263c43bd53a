/*
 * Lists three libraries with their versions: SQLite and ICU are asked through calls, while
 * nlohmann-json's number is joined from three macros with dots, so it is fixed when this code is
 * compiled.
 */
#include "host/library_versions.h"

#include <sqlite3.h>
#include <unicode/uversion.h>

#include <nlohmann/json.hpp>

namespace lexivet::host {

std::vector<LibraryVersion> libraryVersions() {
  UVersionInfo icu;
  u_getVersion(icu);
  char icuText[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(icu, icuText);
  return {
      {"SQLite", sqlite3_libversion()},
      {"ICU", icuText},
      {"nlohmann-json", std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + "." +
                            std::to_string(NLOHMANN_JSON_VERSION_MINOR) + "." +
                            std::to_string(NLOHMANN_JSON_VERSION_PATCH)},
  };
}

}  // namespace lexivet::host
