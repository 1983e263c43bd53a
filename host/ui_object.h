// The objects on a form's page. A field holds text with a caret and a selection, all counted in
// code points.
#pragma once

#include <string>
#include <vector>

#include "host/geometry.h"
#include "host/text.h"

namespace lexivet::host {

enum class ObjectClass { Field, Bitmap, Box };

// The class name that the object inventory holds: "Field", "Bitmap", "Box".
[[nodiscard]] std::string_view className(ObjectClass cls);

enum class FieldEditing {
  None,        // not being edited in place
  InField,     // in-field editing: caret and selection are the user's
  Persistent,  // in-field editing whose caret and selection stay while another form is on top
};

// One undoable change of a field's text: `removed` at `at` became `inserted`.
struct TextEdit {
  std::size_t at = 0;
  Text removed;
  Text inserted;
};

// A run of a field's text that the front ends show marked (a wavy underline). Whoever marks a
// field says which runs; the engine keeps each on its characters as the text changes around
// it, and drops one that an edit touches, whose text may no longer be what was marked.
struct MarkedRange {
  std::size_t start = 0;
  std::size_t length = 0;
  [[nodiscard]] std::size_t end() const { return start + length; }
  bool operator==(const MarkedRange&) const = default;
};

struct FieldState {
  Text text;
  std::size_t caret = 0;   // characters before the caret
  std::size_t anchor = 0;  // the other end of the selection; equal to caret when none
  bool readonly = false;
  bool multiline = false;
  std::string column;  // the table column the field shows; empty for an unbound field
  FieldEditing editing = FieldEditing::None;
  std::vector<TextEdit> undo;
  std::vector<TextEdit> redo;
  std::vector<MarkedRange> marks;  // in text order, none overlapping or touching another

  [[nodiscard]] std::size_t selectionStart() const { return caret < anchor ? caret : anchor; }
  [[nodiscard]] std::size_t selectionEnd() const { return caret < anchor ? anchor : caret; }
  [[nodiscard]] bool hasSelection() const { return caret != anchor; }
  [[nodiscard]] Text selectedText() const {
    return text.substr(selectionStart(), selectionEnd() - selectionStart());
  }
};

class UiObject {
 public:
  UiObject(std::string name, ObjectClass cls, Geometry geometry)
      : name_(std::move(name)), class_(cls), geometry_(geometry) {}

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] ObjectClass objectClass() const { return class_; }
  [[nodiscard]] bool isField() const { return class_ == ObjectClass::Field; }
  [[nodiscard]] const Geometry& geometry() const { return geometry_; }
  void setGeometry(const Geometry& g) { geometry_ = g; }
  [[nodiscard]] bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // The image file a bitmap shows, relative to its form file's directory.
  [[nodiscard]] const std::string& image() const { return image_; }
  void setImage(std::string image) { image_ = std::move(image); }

  FieldState field;

 private:
  std::string name_;
  ObjectClass class_;
  Geometry geometry_;
  bool visible_ = true;
  std::string image_;
};

}  // namespace lexivet::host
