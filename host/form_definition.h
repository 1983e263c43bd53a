// What a form file says: the form, its page, and its objects in stacking order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/geometry.h"
#include "host/result.h"
#include "host/ui_object.h"

namespace lexivet::host {

struct ObjectDefinition {
  std::string name;
  ObjectClass cls = ObjectClass::Box;
  Geometry geometry;
  std::string image;  // bitmaps: the image file, beside the form file
  bool readonly = false;
  bool visible = true;
  bool multiline = false;
  std::string column;  // fields: the table column shown
  Text text;           // fields: the starting text
  Text label;          // fields: the words that name it to a person (see fieldLabel)
  friend bool operator==(const ObjectDefinition&, const ObjectDefinition&) = default;
};

struct FormDefinition {
  std::string name;  // the name the form is listed and attached by
  Text title;
  std::string methods;  // the form's methods, by registered name; empty for none
  std::string table;    // the table whose records the form shows; empty for none
  std::string pageName = "#Page1";
  int pageWidth = 9600;
  int pageHeight = 6630;
  int pageRed = 192, pageGreen = 192, pageBlue = 192;
  Geometry window{0, 0, 8100, 880};
  std::vector<ObjectDefinition> objects;
  friend bool operator==(const FormDefinition&, const FormDefinition&) = default;
};

// Reads a form file (JSON); refused, naming the key, when it is no form
// ("objects[2].geometry.width: 2000000000 is out of range (0 to 1000000)").
[[nodiscard]] Result<FormDefinition> parseFormDefinition(std::string_view json);
[[nodiscard]] Result<FormDefinition> loadFormFile(const std::filesystem::path& file);
[[nodiscard]] std::string formFileText(const FormDefinition& form);
// The table fields the form's fields show, each once (whatever its letter case), in the form's
// order: what a table made for the form holds.
[[nodiscard]] std::vector<std::string> boundColumns(const FormDefinition& form);
// The form file's text naming `table` as its table, all else as it was written, layout too.
[[nodiscard]] Result<std::string> withTable(std::string_view formFile, std::string_view table);

}  // namespace lexivet::host
