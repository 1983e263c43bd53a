// The checker's window on the desktop: it keeps its layout's size whatever the forms' area
// does, and Window > Lexivet (or F7) opens it again once it was closed.
#pragma once

#include <filesystem>
#include <functional>

#include "gui/main_window.h"
#include "host/host.h"

namespace lexivet::app {

class CheckerWindow {
 public:
  // `directory` is the checker's own directory, with its form file and dictionaries.
  CheckerWindow(host::Host& host, gui::MainWindow& window, std::filesystem::path directory);

  // Opens the checker, or brings it to the top when it is open.
  void show();
  // Told each time the checker has opened, its dictionaries with it.
  void setOpened(std::function<void()> opened) { opened_ = std::move(opened); }

  [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }
  // Whether the checker's form is open now.
  [[nodiscard]] bool isOpen() const;
  // The checker opens from `directory` from now on: when it is open, or `open` asks for it, it
  // closes and opens again from there.
  void useDirectory(std::filesystem::path directory, bool open);

 private:
  void explainButtons(host::Form& form);

  host::Host& host_;
  gui::MainWindow& window_;
  std::filesystem::path directory_;
  std::function<void()> opened_;
};

}  // namespace lexivet::app
