// How the programs tell, on standard error, that an index file beside the dictionaries is not
// used: once for each, as the table engine hands them on.
#pragma once

#include <functional>
#include <iostream>
#include <string>

namespace lexivet::app {

// "PROGRAM: words1.db.keys does not match words1.db: ... (slower); run lexivet-cli dict build
// to renew it".
[[nodiscard]] inline std::function<void(const std::string&)> indexNoticesOf(std::string program) {
  return [program = std::move(program)](const std::string& text) {
    std::cerr << program << ": " << text << "; run lexivet-cli dict build to renew it\n";
  };
}

}  // namespace lexivet::app
