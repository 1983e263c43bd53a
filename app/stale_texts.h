// Keeps the desktop from showing what has stopped being true: "CHECKING WORDS" once no word is
// flagged any more (the checker or the target form closed, the target moved to another record),
// the change-to field and the suggestions of an abandoned run, "NOT FOUND" beside an empty
// change-to field. A check that ends leaves a notice that stays until it is dismissed or the
// next action, while "Lexivet is finished" stays the status line's text.
#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <vector>

#include "app/suggestion_panel.h"
#include "check/check_run.h"
#include "gui/main_window.h"
#include "host/host.h"

namespace lexivet::app {

class StaleTexts final : public host::EngineListener, public check::CheckRunEvents {
 public:
  StaleTexts(host::Host& host, gui::MainWindow& window, SuggestionPanel& suggestions);
  ~StaleTexts() override;
  StaleTexts(const StaleTexts&) = delete;
  StaleTexts& operator=(const StaleTexts&) = delete;

  // The notice of a finished check, shown in the forms' area's corner.
  [[nodiscard]] QFrame& finishedNotice() { return *notice_; }
  [[nodiscard]] QToolButton& dismissButton() { return *dismiss_; }
  // The commands that work on a flagged word: greyed while none is.
  void setWordCommands(std::vector<QAction*> commands);

  void formOpened(host::Form& form) override;
  void formClosing(host::Form& form) override;
  void recordShown(host::Form& form) override;
  void userActionEnded() override;

  void wordFlagged(const check::FlaggedWord& flagged) override;
  void finished() override;
  void abandoned() override;

 private:
  [[nodiscard]] check::CheckRun* run() const;
  // Clears whatever no longer holds.
  void tidy();
  // Once the engine is done with what it is doing (a form closes outside any action).
  void tidySoon();
  void showNotice();
  void setCheckerText(const char* object, host::TextView text);

  host::Host& host_;
  gui::MainWindow& window_;
  SuggestionPanel& suggestions_;
  QFrame* notice_;
  QLabel* noticeText_;
  QToolButton* dismiss_;
  bool finishedNow_ = false;  // a run finished in the action under way
  std::vector<check::CheckRun*> heard_;
  std::vector<QAction*> wordCommands_;
};

}  // namespace lexivet::app
