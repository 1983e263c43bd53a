// The suggestion panel: a framed part of the checker, headed "Suggestions", that hangs from the
// checker's window while a word is flagged (see panel_placement.h), never over the form being
// checked, and is gone while nothing is flagged. Down or Alt+1 to Alt+5 in the change-to field
// move into it (see suggestion_list.h for the keys there).
#pragma once

#include <QFrame>
#include <QLabel>

#include <memory>

#include "app/spelling_commands.h"
#include "app/suggestion_list.h"
#include "gui/main_window.h"

namespace lexivet::app {

class SuggestionPanel final : public QFrame, public host::EngineListener {
 public:
  SuggestionPanel(host::Host& host, gui::MainWindow& window, SpellingCommands& commands);
  ~SuggestionPanel() override;
  SuggestionPanel(const SuggestionPanel&) = delete;
  SuggestionPanel& operator=(const SuggestionPanel&) = delete;

  [[nodiscard]] SuggestionList& list() { return *list_; }
  // Shows what there is to suggest now, beside the checker; hides when there is nothing.
  void refresh();

  void userActionEnded() override;
  void recordShown(host::Form& form) override;
  void formClosing(host::Form& form) override;
  // The panel follows the checker's window and keeps clear of the target's.
  void formChanged(host::Form& form) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The checker's window, while it is open.
  [[nodiscard]] gui::FormWindow* checkerWindow() const;
  // Whether the keys of the change-to field now go to it.
  [[nodiscard]] bool changeToFieldHasKeys(QObject* receiver) const;
  void place(const gui::FormWindow& checker);
  // Places the panel shown anew, after a window moved or the area changed size.
  void replace();
  void giveKeysBack();

  host::Host& host_;
  gui::MainWindow& window_;
  SpellingCommands& commands_;
  QLabel* heading_;
  SuggestionList* list_;
  std::unique_ptr<check::FlaggedWord> shownFor_;  // the flagged word the list was shown for
};

}  // namespace lexivet::app
