/*
 * Collects Qt's messages in one list shared by the message handler and the guard object: the
 * constructor installs the handler, a fatal message ends the process inside it, and the destructor
 * replays the rest.
 */
#include "app/qt_start.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lexivet::app {

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// A function-level static, since a Qt message handler is a plain function and carries no object.
std::vector<HeldMessage>& heldMessages() {
  static std::vector<HeldMessage> held;
  return held;
}

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    heldMessages().push_back({type, QByteArray(context.category), text});
    return;
  }
  // The first warning tells the cause ("could not connect to display"); the fatal message only
  // that no platform plugin could start.
  const QString cause =
      (heldMessages().empty() ? text : heldMessages().front().text).section('\n', 0, 0).trimmed();
  const char* hint = isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM")
                         ? ""
                         : " (neither DISPLAY nor WAYLAND_DISPLAY is set; lexivet-cli needs no "
                           "display)";
  std::fprintf(stderr, "lexivet: cannot show its windows: %s%s\n", cause.toLocal8Bit().constData(),
               hint);
  // Returning would let Qt abort; _Exit also skips destructors and atexit handlers while Qt is
  // half started.
  std::_Exit(2);
}

}  // namespace

QtStartMessages::QtStartMessages() : previous_(qInstallMessageHandler(holdOrFail)) {}

QtStartMessages::~QtStartMessages() {
  // The former handler goes back first, or the replayed messages would be appended to the list
  // being walked.
  qInstallMessageHandler(previous_);
  for (const HeldMessage& held : heldMessages()) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
    qt_message_output(held.type, context, held.text);
  }
  heldMessages().clear();
}

}  // namespace lexivet::app
