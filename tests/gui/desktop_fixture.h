// A running desktop host on a fresh copy of the demo workspace, with a checker directory whose
// dictionaries hold only the words a test gives, and the means to use it as a person would:
// clicks, drags and keys on the widgets, and a hand to close message boxes.
#pragma once

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop_host.h"
#include "gui/field_item.h"
#include "tests/unit/temp_dir.h"

namespace lexivet::gui::testing {

struct Box {
  QString title;
  QString text;
  QString details;  // under Show Details
};

class DesktopFixture : public ::testing::Test {
 protected:
  ~DesktopFixture() override;

  struct Start {
    int fullHeight = 768;
    bool workspace = true;
    int pressMilliseconds = 0;
    std::vector<std::string> words = {};
    // Language directories to make under `languagesFolder()`, each with its words.
    std::vector<std::pair<std::string, std::vector<std::string>>> languages = {};
  };
  void startDesktop(const Start& start);
  // Quits the desktop host and starts it again as it was started, on what it left; with
  // `checkerNamed`, as if the command line had named the checker's directory.
  void restartDesktop(bool checkerNamed = false);
  [[nodiscard]] std::filesystem::path languagesFolder() const { return dir_.path() / "languages"; }

  [[nodiscard]] app::DesktopHost& desktop() { return *desktop_; }
  [[nodiscard]] host::FormEngine& engine() { return desktop_->host().forms(); }
  [[nodiscard]] FormWindow& window(std::string_view form);
  [[nodiscard]] host::UiObject& object(std::string_view form, std::string_view name);
  [[nodiscard]] ObjectItem& item(std::string_view form, std::string_view name);
  [[nodiscard]] std::string value(std::string_view form, std::string_view field);
  [[nodiscard]] std::string selection(std::string_view form, std::string_view field);
  [[nodiscard]] std::string statusLine() const;
  [[nodiscard]] std::string recordPosition() const;
  [[nodiscard]] std::string activeForm();

  void click(std::string_view form, std::string_view name);
  void clickAt(QWidget& widget, QPoint at);
  // Presses in the field's top-left corner and lets go past its last character.
  void selectAll(std::string_view form, std::string_view field);
  void clickTool(QAction& action);
  // Keys go where the keyboard focus is, as they do for a person.
  void type(const QString& text);
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void turnOnEditMode();

  // Closes the next message box with OK; what it said is in `box()` afterwards.
  void answerNextBox();
  [[nodiscard]] const std::optional<Box>& box() const { return box_; }

  // A value of the demo's customers table as the file holds it now.
  [[nodiscard]] std::optional<std::string> tableValue(const std::string& customerNo,
                                                      const std::string& column) const;
  [[nodiscard]] QImage grab(std::string_view form);

  lexivet::testing::TempDir dir_;

 private:
  void pollForBox(int triesLeft);
  QWidget& keyboardFocus();

  std::unique_ptr<app::DesktopHost> desktop_;
  app::DesktopOptions options_;
  std::optional<Box> box_;
};

}  // namespace lexivet::gui::testing
