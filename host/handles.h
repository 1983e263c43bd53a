// Handles through which form methods reach forms and objects. A handle does not keep its form
// alive: once the form is closed, the handle is unassigned and every operation on it is reported
// as a failure and does nothing.
#pragma once

#include <memory>
#include <string>

#include "host/form_engine.h"

namespace lexivet::host {

enum class FormAction { DataBeginEdit };

class UiHandle;

class FormHandle {
 public:
  FormHandle() = default;
  // Bare: the form whose method runs now.
  bool attach(FormEngine& engine);
  // The open form of that name.
  bool attach(FormEngine& engine, std::string_view name);

  [[nodiscard]] bool isAssigned() const { return !form_.expired(); }
  [[nodiscard]] std::shared_ptr<Form> form() const { return form_.lock(); }
  [[nodiscard]] FormEngine* engine() const { return engine_; }
  [[nodiscard]] const std::string& name() const { return name_; }

  void bringToTop() const;
  void action(FormAction action) const;
  // The object holding the form's focus.
  [[nodiscard]] UiHandle active() const;
  bool enumuiobjectnames(TextView hostPath) const;
  [[nodiscard]] Text getFileName() const;
  void setposition(const Geometry& g) const;
  void setTitle(TextView title) const;

 private:
  std::shared_ptr<Form> live(std::string_view operation) const;

  FormEngine* engine_ = nullptr;
  std::weak_ptr<Form> form_;
  std::string name_;
};

class UiHandle {
 public:
  UiHandle() = default;
  // The object of that name on the handle's form.
  bool attach(const FormHandle& form, std::string_view name);

  [[nodiscard]] bool isAssigned() const { return !form_.expired() && object_ != nullptr; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] UiObject* object() const { return isAssigned() ? object_ : nullptr; }

  [[nodiscard]] Text value() const;
  void setValue(TextView value) const;
  [[nodiscard]] bool focus() const;
  [[nodiscard]] bool readonly() const;
  [[nodiscard]] std::size_t cursorpos() const;
  void setCursorpos(std::size_t offset) const;
  [[nodiscard]] Text selectedtext() const;
  Result<void> setSelectedtext(TextView text) const;
  void action(FieldAction action) const;
  void mouseClick() const;
  [[nodiscard]] bool visible() const;
  void setVisible(bool visible) const;
  void setposition(const Geometry& g) const;

  // On the field's text.
  [[nodiscard]] std::size_t size() const { return value().size(); }
  [[nodiscard]] std::size_t search(TextView needle) const;
  [[nodiscard]] Text subStr(std::size_t start, std::size_t length) const;

 private:
  friend class FormHandle;
  std::shared_ptr<Form> live(std::string_view operation) const;

  FormEngine* engine_ = nullptr;
  std::weak_ptr<Form> form_;
  UiObject* object_ = nullptr;
  std::string name_;
};

}  // namespace lexivet::host
