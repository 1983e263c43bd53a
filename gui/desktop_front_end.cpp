/*
 * Carries out the engine's requests for boxes, beeps and pauses with Qt; the box and the pause
 * each run a nested event loop, so the calling handler resumes only when they end.
 */
#include "gui/desktop_front_end.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <cmath>

#include "gui/qt_text.h"

namespace lexivet::gui {

void DesktopFrontEnd::showInfoBox(const std::u32string& title, const std::u32string& text) {
  QString shown = toQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::Information, toQString(title), shown, QMessageBox::Ok, window_);
  box.exec();
  // The window is held by a QPointer, which turns null if the window is destroyed while the box is
  // open.
  if (window_) window_->activateWindow();
}

void DesktopFrontEnd::beep() {
  QApplication::beep();
}

void DesktopFrontEnd::pause(int milliseconds) {
  // Input waits until the handler that pauses is done; drawing does not.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // `repaint` paints at once, where `update` would only queue it, so the observer below finds the
  // screen current.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) window->repaint();
  }
  if (pauseObserver_) pauseObserver_(milliseconds);
  // A scaled pause can round to nothing: 40 ms at a scale of 0.01 is 0.4, so 0, and no loop is
  // started.
  const int wait = static_cast<int>(std::lround(milliseconds * pauseScale_));
  if (wait <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(wait, &loop, &QEventLoop::quit);
  // Unlike a sleep, the loop keeps painting and timers going; keys and clicks stay queued until
  // later.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace lexivet::gui
