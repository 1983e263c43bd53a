/*
 * Puts the application together: the front end, the host that uses it, the workspace on that host,
 * and then the window over both. Construction only builds and connects them; `start` shows the
 * window and opens what the options name.
 */
#include "gui/desktop_host.h"

#include <QGuiApplication>
#include <QScreen>

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "checker/layouts.h"

namespace lexivet::gui {

namespace {

constexpr int kLargeFontTwipsPerPixel = 12;

}  // namespace

int screenFullHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen to ask, a height of 768 is assumed.
  return screen != nullptr ? screen->availableGeometry().height() : 768;
}

int twipsPerImagePixel(int fullHeight) {
  return checker::layoutFor(fullHeight) == checker::Layout::Compact ? kLargeFontTwipsPerPixel
                                                                    : host::kTwipsPerPixel;
}

// `options_` has to be declared before the other members, as their initialisers read it and the
// parameter is already moved from.
DesktopHost::DesktopHost(DesktopOptions options)
    : options_(std::move(options)),
      frontEnd_(options_.pauseScale),
      host_(frontEnd_, host::HostSettings{options_.privateDirectory, options_.fullHeight}),
      workspace_(host_) {
  checker::registerChecker(host_);
  window_ = std::make_unique<MainWindow>(
      host_, workspace_,
      WindowSettings{twipsPerImagePixel(options_.fullHeight), options_.pressMilliseconds});
  // The window needs the host, which needs the front end, so the front end learns of its window
  // only now.
  frontEnd_.setWindow(window_.get());
}

DesktopHost::~DesktopHost() {
  // The windows go first: they draw the forms, which go with the host.
  window_.reset();
}

void DesktopHost::start() {
  window_->show();
  // An empty path in the options means there is nothing to open, here and for the workspace below.
  if (!options_.checkerDirectory.empty()) {
    host_.openFormFile(options_.checkerDirectory / std::string(checker::kCheckerFormFile));
  }
  if (!options_.workspace.empty()) workspace_.open(options_.workspace);
  // Comes last so that the commands are updated from the state both openings leave.
  window_->updateRecordCommands();
}

}  // namespace lexivet::gui
