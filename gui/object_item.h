// One object of a form's page as a widget: it takes its geometry and visibility from the engine
// and turns clicks into the engine's user actions.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "gui/form_context.h"

namespace lexivet::gui {

class ObjectItem : public QWidget {
 public:
  ObjectItem(FormContext context, host::UiObject& object, QWidget* page);

  [[nodiscard]] host::UiObject& object() const { return *object_; }
  [[nodiscard]] const host::Form& form() const { return *context_.form; }
  void syncGeometry();
  // An object that comes back within `holdMs` of being hidden stays hidden that long, so that
  // what lies beneath (a button's sunken copy) is seen.
  void syncVisibility(int holdMs);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  [[nodiscard]] const FormContext& context() const { return context_; }

 private:
  FormContext context_;
  host::UiObject* object_;
  QElapsedTimer hiddenSince_;
  QTimer comeBack_;
};

}  // namespace lexivet::gui
