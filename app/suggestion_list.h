// The suggestions for the flagged word, each with the key that moves to it (Alt+1 to Alt+5)
// beside it. A click or Space puts one into the change-to field; a double click or Enter also
// presses SKIP or CHANGE; Escape, Tab, or Up from the first, gives the keys back to the
// change-to field. None of them takes the engine's forms out of their order.
#pragma once

#include <QListWidget>

#include <functional>

#include "app/spelling_commands.h"

namespace lexivet::app {

class SuggestionList final : public QListWidget {
 public:
  // `giveBack`: the keys back to the checker's change-to field.
  SuggestionList(SpellingCommands& commands, std::function<void()> giveBack, QWidget* parent);

  // Shows `words`, the first selected; the same words keep the one selected.
  void showWords(const std::vector<host::Text>& words);
  // The size for `rows` items a column, as many columns as it takes.
  [[nodiscard]] QSize sizeFor(int rows) const;
  // The height of one item.
  [[nodiscard]] int rowHeight() const;
  // Takes the keys, with suggestion `n` (0-based) selected.
  void enter(std::size_t n);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  [[nodiscard]] int itemWidth() const;
  void moveBy(int rows);

  SpellingCommands& commands_;
  std::function<void()> giveBack_;
  std::vector<host::Text> shown_;
};

// The key that moves to suggestion `n` (0-based), as shown beside it: "Alt+1".
[[nodiscard]] QString suggestionKey(std::size_t n);

}  // namespace lexivet::app
