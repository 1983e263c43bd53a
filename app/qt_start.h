// Qt's start without a display: Qt warns, then ends the program with abort(). While the
// application is being made, Qt's messages are held back; a fatal one is told in one line
// ("lexivet: cannot show its windows: could not connect to display") and the program exits 2.
// Once it is made, the messages held are passed on as they would have been.
#pragma once

#include <QtGlobal>

namespace lexivet::app {

class QtStartMessages {
 public:
  QtStartMessages();
  // Passes the messages held on, and Qt's messages go where they went before.
  ~QtStartMessages();
  QtStartMessages(const QtStartMessages&) = delete;
  QtStartMessages& operator=(const QtStartMessages&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace lexivet::app
