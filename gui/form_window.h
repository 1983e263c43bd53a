// A form's window in the host's area: the page inside a frame with the form's title, placed
// where the engine says. Keys typed here go to the engine; closing asks the owner first.
#pragma once

#include <QMdiSubWindow>

#include <functional>

#include "gui/form_page.h"

namespace lexivet::gui {

class FormWindow final : public QMdiSubWindow {
 public:
  FormWindow(const FormContext& context, int holdMs, QWidget* parent = nullptr);

  [[nodiscard]] host::Form& form() const { return *context_.form; }
  [[nodiscard]] FormPage& page() const { return *page_; }
  // The widget that holds the keyboard focus while the form is active.
  [[nodiscard]] QWidget& keyTarget() const { return *view_; }

  // Title and window geometry as the engine has them. The engine places windows in the area's
  // own coordinates, which stay put while the area scrolls.
  void syncWithForm();
  // From now on the window has the size the engine gives it and no other: no maximise or
  // minimise button, no resizing by its frame, and the area's arrangements leave it as it is.
  void keepSize();
  [[nodiscard]] bool keepsItsSize() const { return keepsSize_; }
  // Asked when the person closes the window; the owner closes the form or refuses.
  void setCloseRequest(std::function<void(host::Form&)> request) {
    closeRequest_ = std::move(request);
  }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void tellEngineWhereItIs();
  // How far the area is scrolled: what lies at the viewport's top-left corner.
  [[nodiscard]] QPoint scrolledBy() const;

  FormContext context_;
  QWidget* view_;
  FormPage* page_;
  bool syncing_ = false;
  bool keepsSize_ = false;
  std::function<void(host::Form&)> closeRequest_;
};

}  // namespace lexivet::gui
