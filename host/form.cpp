/*
 * Builds an open form from its definition and answers lookups on it. The constructor copies each
 * object definition, in order, into a UiObject that the form owns, and then picks the first focus.
 * Handlers sit in a map keyed by lower-cased object name and event kind, so binding and lookup
 * must fold names alike.
 */
#include "host/form.h"

namespace lexivet::host {

std::string_view className(ObjectClass cls) {
  switch (cls) {
    case ObjectClass::Field:
      return "Field";
    case ObjectClass::Bitmap:
      return "Bitmap";
    case ObjectClass::Box:
      return "Box";
  }
  return "Box";
}

Form::Form(const FormDefinition& definition, Text fileName)
    : definition_(definition),
      name_(definition.name),
      fileName_(std::move(fileName)),
      title_(definition.title),
      window_(definition.window) {
  for (const ObjectDefinition& d : definition.objects) {
    auto object = std::make_unique<UiObject>(d.name, d.cls, d.geometry);
    object->setImage(d.image);
    object->setVisible(d.visible);
    object->field.text = d.text;
    // Caret and anchor both stand at the end, so a new form starts with nothing selected.
    object->field.caret = object->field.anchor = d.text.size();
    object->field.readonly = d.readonly;
    object->field.multiline = d.multiline;
    object->field.column = d.column;
    objects_.push_back(std::move(object));
  }
  // Bitmaps are pictures and never hold the focus; a field or a box can.
  for (const auto& object : objects_) {
    if (object->objectClass() != ObjectClass::Bitmap && object->visible()) {
      focus_ = object.get();
      break;
    }
  }
}

UiObject* Form::object(std::string_view name) const {
  const std::string wanted = lowerAscii(name);
  for (const auto& object : objects_) {
    if (lowerAscii(object->name()) == wanted) return object.get();
  }
  return nullptr;
}

std::size_t Form::indexOf(const UiObject& object) const {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].get() == &object) return i;
  }
  // The number of objects stands for "not in this form"; it is not a valid index.
  return objects_.size();
}

UiObject* Form::nextField(const UiObject* from) const {
  const std::size_t n = objects_.size();
  if (n == 0) return nullptr;
  // With no `from` the search starts from the last index, so the first step lands on object 0.
  // With three objects and `from` at index 2 it tries 0, 1 and then 2 itself, so a lone visible
  // field is its own successor.
  const std::size_t start = from == nullptr ? n - 1 : indexOf(*from);
  for (std::size_t step = 1; step <= n; ++step) {
    UiObject* candidate = objects_[(start + step) % n].get();
    if (candidate->isField() && candidate->visible()) return candidate;
  }
  return nullptr;
}

void Form::on(std::string_view object, EventKind kind, Handler handler) {
  // Binding the same object and kind again replaces the earlier handler.
  handlers_[{lowerAscii(object), kind}] = std::move(handler);
}

const Handler* Form::handler(const UiObject* object, EventKind kind) const {
  const auto it =
      handlers_.find({object == nullptr ? std::string{} : lowerAscii(object->name()), kind});
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace lexivet::host
