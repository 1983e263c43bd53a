/*
 * Installs an application-wide event filter that waits for the first paint in the given window,
 * prints the time since the start it was told, and ends the event loop.
 */
#include "gui/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace lexivet::gui {

namespace {

class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& window, long long startUs) : window_(window), startUs_(startUs) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A paint of any widget inside the window counts, and done_ lets only the first one through.
    if (!done_ && event->type() == QEvent::Paint && widget && widget->window() == &window_) {
      done_ = true;
      // Queued, so that it runs once the whole window has been painted and put on screen.
      QTimer::singleShot(0, this, [this] {
        // The start comes from the environment as time since the epoch, so it can only be compared
        // with the system clock; a steady clock has a zero of its own.
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::printf("first paint %.1f ms\n", double(now - startUs_) / 1e3);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  long long startUs_;
  bool done_ = false;
};

}  // namespace

void quitAtFirstPaintIfAsked(QWidget& window) {
  const char* since = std::getenv("LEXIVET_FIRST_PAINT_SINCE");
  if (since == nullptr || *since == '\0') return;
  auto* probe = new FirstPaint(window, std::atoll(since));
  probe->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace lexivet::gui
