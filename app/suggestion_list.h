// The suggestions for the flagged word, shown just below the checker's window while a word is
// flagged. A click or Enter picks one into the change-to field; a double click also presses
// SKIP or CHANGE. Neither takes the focus from the engine's forms.
#pragma once

#include <QListWidget>

#include "app/spelling_commands.h"
#include "gui/main_window.h"

namespace lexivet::app {

class SuggestionList final : public QListWidget, public host::EngineListener {
 public:
  SuggestionList(host::Host& host, gui::MainWindow& window, SpellingCommands& commands);
  ~SuggestionList() override;
  SuggestionList(const SuggestionList&) = delete;
  SuggestionList& operator=(const SuggestionList&) = delete;

  // Shows what there is to suggest now, below the checker; hides when there is nothing.
  void refresh();

  void userActionEnded() override;
  void recordShown(host::Form& form) override;
  void formClosing(host::Form& form) override;
  // The list follows the checker's window when it is moved or arranged.
  void formChanged(host::Form& form) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  host::Host& host_;
  gui::MainWindow& window_;
  SpellingCommands& commands_;
  std::vector<host::Text> shown_;
};

}  // namespace lexivet::app
