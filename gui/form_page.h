// A form's page: its colour and its objects in stacking order, each a widget of its own.
#pragma once

#include <QWidget>

#include <map>

#include "gui/form_context.h"
#include "gui/object_item.h"

namespace lexivet::gui {

class FormPage final : public QWidget {
 public:
  // `holdMs`: how long a button's sunken copy shows when it is pressed.
  FormPage(const FormContext& context, int holdMs, QWidget* parent);

  [[nodiscard]] ObjectItem* itemOf(const host::UiObject& object) const;
  void objectChanged(host::UiObject& object);
  void fieldChanged(host::UiObject& object);
  void marksChanged(host::UiObject& object);
  // The focus or the active form changed: which field shows the caret.
  void focusChanged();

 private:
  int holdMs_;
  std::map<const host::UiObject*, ObjectItem*> items_;
};

}  // namespace lexivet::gui
