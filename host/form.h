// An open form: its page's objects in stacking order, which of them holds the focus, its window,
// and the handlers bound to it and to its objects.
#pragma once

#include <cstdint>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/events.h"
#include "host/form_definition.h"
#include "host/ui_object.h"

namespace lexivet::host {

// Code that a form file names as its methods; it lives as long as the form.
class FormMethods {
 public:
  virtual ~FormMethods() = default;
};

class Form {
 public:
  Form(const FormDefinition& definition, Text fileName);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const Text& fileName() const { return fileName_; }
  [[nodiscard]] const Text& title() const { return title_; }
  void setTitle(Text title) { title_ = std::move(title); }
  [[nodiscard]] const Geometry& window() const { return window_; }
  void setWindow(const Geometry& g) { window_ = g; }
  [[nodiscard]] const FormDefinition& definition() const { return definition_; }

  [[nodiscard]] const std::vector<std::unique_ptr<UiObject>>& objects() const { return objects_; }
  // By name, without regard to letter case; nullptr when the form has none.
  [[nodiscard]] UiObject* object(std::string_view name) const;
  [[nodiscard]] std::size_t indexOf(const UiObject& object) const;

  // The object holding the form's focus; nullptr when none does.
  [[nodiscard]] UiObject* focused() const { return focus_; }
  void setFocused(UiObject* object) { focus_ = object; }
  // The field after `from` in object order that can take the focus, wrapping round.
  [[nodiscard]] UiObject* nextField(const UiObject* from) const;

  [[nodiscard]] bool editMode() const { return editMode_; }
  void setEditMode(bool on) { editMode_ = on; }

  // Counts the records the form has been made to show, so that whoever remembers a place in
  // its fields can tell that they now show another record (or the same one anew).
  [[nodiscard]] std::uint64_t recordsShown() const { return recordsShown_; }
  void recordShown() { ++recordsShown_; }

  // `object` empty binds a handler of the form itself.
  void on(std::string_view object, EventKind kind, Handler handler);
  [[nodiscard]] const Handler* handler(const UiObject* object, EventKind kind) const;

  void setMethods(std::unique_ptr<FormMethods> methods) { methods_ = std::move(methods); }
  [[nodiscard]] FormMethods* methods() const { return methods_.get(); }

 private:
  FormDefinition definition_;
  std::string name_;
  Text fileName_;
  Text title_;
  Geometry window_;
  std::vector<std::unique_ptr<UiObject>> objects_;
  UiObject* focus_ = nullptr;
  std::uint64_t recordsShown_ = 0;
  bool editMode_ = false;
  std::map<std::pair<std::string, EventKind>, Handler> handlers_;
  std::unique_ptr<FormMethods> methods_;
};

}  // namespace lexivet::host
