// A field of a test form bound to a column of the form's table.
#pragma once

#include <string>

#include "host/form_definition.h"

namespace lexivet::testing {

inline host::ObjectDefinition boundField(const std::string& name, const std::string& column,
                                         bool multiline = false) {
  host::ObjectDefinition o;
  o.name = name;
  o.cls = host::ObjectClass::Field;
  o.geometry = {0, 0, 1500, 300};
  o.column = column;
  o.multiline = multiline;
  return o;
}

}  // namespace lexivet::testing
