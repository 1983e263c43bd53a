// The engine's open forms as windows in the host's area: made and taken away as forms open and
// close, redrawn as the engine announces changes, and kept in the engine's order. A window the
// person brings forward brings its form to the top through the engine.
#pragma once

#include <QMdiArea>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/form_window.h"
#include "host/engine_listener.h"

namespace lexivet::gui {

struct WindowSettings {
  int twipsPerImagePixel = host::kTwipsPerPixel;
  int pressMilliseconds = 80;
};

class FormWindows final : public QObject, public host::EngineListener {
 public:
  FormWindows(host::FormEngine& engine, QMdiArea& area, WindowSettings settings);
  ~FormWindows() override;
  FormWindows(const FormWindows&) = delete;
  FormWindows& operator=(const FormWindows&) = delete;

  [[nodiscard]] FormWindow* windowOf(const host::Form& form) const;
  [[nodiscard]] FormWindow* windowNamed(std::string_view formName) const;
  void setCloseRequest(std::function<void(host::Form&)> request);
  // The window of every form of that name, open now or later, keeps the size the engine gives
  // it (see FormWindow::keepSize).
  void keepSizeOf(std::string formName);
  // The keyboard focus to the window of the engine's active form.
  void focusActiveForm();

  void formOpened(host::Form& form) override;
  void formClosing(host::Form& form) override;
  void activeFormChanged(host::Form* active) override;
  void formChanged(host::Form& form) override;
  void objectChanged(host::Form& form, host::UiObject& object) override;
  void fieldChanged(host::Form& form, host::UiObject& field) override;
  void marksChanged(host::Form& form, host::UiObject& field) override;
  void focusChanged(host::Form& form) override;

 private:
  void personActivated(QMdiSubWindow* window);

  host::FormEngine& engine_;
  QMdiArea& area_;
  WindowSettings settings_;
  std::unique_ptr<QStyle> frameStyle_;
  std::map<const host::Form*, FormWindow*> windows_;
  std::function<void(host::Form&)> closeRequest_;
  std::vector<std::string> fixedSizeForms_;
  bool followingEngine_ = false;
};

}  // namespace lexivet::gui
