#include "gui/first_paint.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lexivet::gui {

namespace {

long long nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& window, long long startUs, QString then)
      : window_(window), startUs_(startUs), then_(std::move(then)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!waiting_ || event->type() != QEvent::Paint || !widget || widget->window() != &window_) {
      return false;
    }
    waiting_ = false;
    // Queued, so that it runs once the whole window has been painted and put on screen.
    QTimer::singleShot(0, this, [this] { painted(); });
    return false;
  }

 private:
  void painted() {
    const long long now = nowUs();
    if (!actionStartUs_) {
      std::printf("first paint %.1f ms\n", double(now - startUs_) / 1e3);
      std::fflush(stdout);
      if (!then_.isEmpty()) {
        triggerThen();
        return;
      }
    } else {
      std::printf("%s %.1f ms\n", then_.toStdString().c_str(), double(now - actionStartUs_) / 1e3);
      std::fflush(stdout);
    }
    QCoreApplication::exit(0);
  }

  // The menu command named `then_`, as a person would choose it, timed to the paint after it.
  void triggerThen() {
    auto* action = window_.findChild<QAction*>(then_);
    if (action == nullptr || !action->isEnabled()) {
      std::fprintf(stderr, "lexivet: no menu command %s to time\n", then_.toStdString().c_str());
      QCoreApplication::exit(2);
      return;
    }
    actionStartUs_ = nowUs();
    action->trigger();
    // A command that leaves the window as it looked would not be painted again.
    window_.update();
    waiting_ = true;
  }

  QWidget& window_;
  long long startUs_;
  QString then_;
  long long actionStartUs_ = 0;
  bool waiting_ = true;
};

}  // namespace

void quitAtFirstPaintIfAsked(QWidget& window) {
  const char* since = std::getenv("LEXIVET_FIRST_PAINT_SINCE");
  if (since == nullptr || *since == '\0') return;
  const char* then = std::getenv("LEXIVET_FIRST_PAINT_THEN");
  auto* probe = new FirstPaint(window, std::atoll(since),
                               then == nullptr ? QString() : QString::fromUtf8(then));
  probe->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace lexivet::gui
