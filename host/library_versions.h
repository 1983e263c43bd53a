// The libraries the host runs on and their versions, for the desktop's About box: as they say
// at run time where they can (SQLite, ICU), as built for a header-only one (nlohmann-json).
#pragma once

#include <string>
#include <vector>

namespace lexivet::host {

struct LibraryVersion {
  std::string name;
  std::string version;
};

[[nodiscard]] std::vector<LibraryVersion> libraryVersions();

}  // namespace lexivet::host
