// What only the desktop can do for the engine: a modal message box, the system beep, and a
// pause with everything on the screen as it stands.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "host/engine_listener.h"

namespace lexivet::gui {

class DesktopFrontEnd final : public host::FrontEnd {
 public:
  // `pauseScale` shortens pauses (tests); the engine still counts them in full.
  explicit DesktopFrontEnd(double pauseScale = 1.0) : pauseScale_(pauseScale) {}

  // Boxes open over this window.
  void setWindow(QWidget* window) { window_ = window; }
  // Called with each pause once the screen is up to date, before the time passes.
  void setPauseObserver(std::function<void(int)> observer) { pauseObserver_ = std::move(observer); }

  void showInfoBox(const std::u32string& title, const std::u32string& text) override;
  void beep() override;
  void pause(int milliseconds) override;

 private:
  double pauseScale_;
  QPointer<QWidget> window_;
  std::function<void(int)> pauseObserver_;
};

}  // namespace lexivet::gui
