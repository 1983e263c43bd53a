/*
 * Gives form methods guarded access to the engine's forms and their objects. An attach stores the
 * engine, the name and a weak reference to the form; later operations pass through live(), which
 * locks that reference or reports the failure under the stored name. With the form locked, reads
 * of an object's state come straight from it, while changes go through the engine.
 */
#include "host/handles.h"

namespace lexivet::host {

bool FormHandle::attach(FormEngine& engine) {
  engine_ = &engine;
  std::shared_ptr<Form> form = engine.currentForm();
  form_ = form;
  name_ = form ? form->name() : std::string{};
  if (!form) engine.report({"attach", "", "no form method is running"});
  return form != nullptr;
}

// Engine and name are stored before the lookup, so a failed attach drops the old target, yet later
// calls can still be reported by name.
bool FormHandle::attach(FormEngine& engine, std::string_view name) {
  engine_ = &engine;
  name_ = std::string(name);
  std::shared_ptr<Form> form = engine.findForm(name);
  form_ = form;
  if (!form) engine.report({"attach", name_, "no open form has that name"});
  return form != nullptr;
}

// Callers hold the returned pointer during the engine call, so a handler that closes the form
// can't destroy it midway. A handle never attached has no engine and yields null without a report.
std::shared_ptr<Form> FormHandle::live(std::string_view operation) const {
  std::shared_ptr<Form> form = form_.lock();
  if (!form && engine_ != nullptr) {
    engine_->report({std::string(operation), name_, "the form is not open"});
  }
  return form;
}

void FormHandle::bringToTop() const {
  if (auto form = live("bringToTop")) engine_->bringToTop(*form);
}

void FormHandle::action(FormAction action) const {
  if (auto form = live("action")) {
    if (action == FormAction::DataBeginEdit) engine_->beginEdit(*form);
  }
}

UiHandle FormHandle::active() const {
  UiHandle handle;
  handle.engine_ = engine_;
  if (auto form = live("active")) {
    handle.form_ = form;
    // When nothing has the focus this is null: the handle keeps its form but counts as unassigned,
    // and operations on it report "no such object".
    handle.object_ = form->focused();
    handle.name_ = handle.object_ != nullptr ? handle.object_->name() : std::string{};
  }
  return handle;
}

bool FormHandle::enumuiobjectnames(TextView hostPath) const {
  auto form = live("enumuiobjectnames");
  return form && engine_->enumuiobjectnames(*form, hostPath).ok();
}

Text FormHandle::getFileName() const {
  auto form = live("getFileName");
  return form ? form->fileName() : Text{};
}

void FormHandle::setposition(const Geometry& g) const {
  if (auto form = live("setposition")) engine_->setWindowPosition(*form, g);
}

void FormHandle::setTitle(TextView title) const {
  if (auto form = live("setTitle")) engine_->setTitle(*form, title);
}

bool UiHandle::attach(const FormHandle& form, std::string_view name) {
  engine_ = form.engine();
  name_ = std::string(name);
  // Cleared first, so that a failed attach can't leave the handle on its previous object.
  object_ = nullptr;
  form_.reset();
  std::shared_ptr<Form> f = form.form();
  if (!f) {
    if (engine_ != nullptr) engine_->report({"attach", name_, "the form is not open"});
    return false;
  }
  form_ = f;
  object_ = f->object(name);
  if (object_ == nullptr) {
    engine_->report({"attach", f->name() + "." + name_, "the form has no such object"});
    return false;
  }
  return true;
}

// object_ is a raw pointer that doesn't keep its form alive, so use it only while holding the form
// returned here.
std::shared_ptr<Form> UiHandle::live(std::string_view operation) const {
  std::shared_ptr<Form> form = form_.lock();
  if ((!form || object_ == nullptr) && engine_ != nullptr) {
    engine_->report(
        {std::string(operation), name_, form ? "no such object" : "the object's form is not open"});
    return nullptr;
  }
  return form;
}

Text UiHandle::value() const {
  // The temporary pointer from live() lasts until the end of the full expression, so the form
  // stays alive while the text is copied.
  return live("value") ? object_->field.text : Text{};
}

void UiHandle::setValue(TextView value) const {
  if (auto form = live("value")) engine_->setValue(*form, *object_, value);
}

bool UiHandle::focus() const {
  auto form = live("focus");
  return form && form->focused() == object_;
}

bool UiHandle::readonly() const {
  return live("Readonly") && object_->field.readonly;
}

std::size_t UiHandle::cursorpos() const {
  return live("cursorpos") ? object_->field.caret : 0;
}

void UiHandle::setCursorpos(std::size_t offset) const {
  if (auto form = live("cursorpos")) engine_->setCursorpos(*form, *object_, offset);
}

Text UiHandle::selectedtext() const {
  return live("selectedtext") ? object_->field.selectedText() : Text{};
}

Result<void> UiHandle::setSelectedtext(TextView text) const {
  auto form = live("selectedtext");
  // live() has already reported this; the refusal also tells the caller that nothing was replaced.
  if (!form) return refused("the form of " + name() + " is not open");
  return engine_->setSelectedtext(*form, *object_, text);
}

void UiHandle::action(FieldAction action) const {
  if (auto form = live("action")) engine_->fieldAction(*form, *object_, action);
}

void UiHandle::mouseClick() const {
  if (auto form = live("mouseClick")) engine_->mouseClick(*form, *object_);
}

bool UiHandle::visible() const {
  return live("visible") && object_->visible();
}

void UiHandle::setVisible(bool visible) const {
  if (auto form = live("visible")) engine_->setVisible(*form, *object_, visible);
}

void UiHandle::setposition(const Geometry& g) const {
  if (auto form = live("setposition")) engine_->setPosition(*form, *object_, g);
}

std::size_t UiHandle::search(TextView needle) const {
  // The host:: prefix picks the free function over this method. On a closed form an empty text is
  // searched, and the report names "value".
  return host::search(value(), needle);
}

Text UiHandle::subStr(std::size_t start, std::size_t length) const {
  return host::subStr(value(), start, length);
}

}  // namespace lexivet::host
