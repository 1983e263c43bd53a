// Identifier quoting, which SQLite and PostgreSQL share with standard SQL.
#pragma once

#include <string>
#include <string_view>

namespace lexivet::host {

// "name" with embedded quotes doubled: for identifiers only, never for values.
[[nodiscard]] inline std::string quoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace lexivet::host
