/*
 * Turns what SpellingCommands suggests into a small list widget and sends clicks and Enter back to
 * it as row numbers. refresh() does the work: it asks for the words, finds the checker's window,
 * then fills, places and shows the list, or empties and hides it. The engine's listener calls lead
 * there after a user action, a shown record or a change to the checker's form. Rows and suggestion
 * numbers must stay in step, as only the row is passed on.
 */
#include "app/suggestion_list.h"

#include <QKeyEvent>

#include "checker/checker.h"
#include "gui/form_window.h"
#include "gui/qt_text.h"

namespace lexivet::app {

SuggestionList::SuggestionList(host::Host& host, gui::MainWindow& window,
                               SpellingCommands& commands)
    : QListWidget(window.area().viewport()), host_(host), window_(window), commands_(commands) {
  setObjectName(QStringLiteral("suggestions"));
  setToolTip(
      tr("Suggestions: a click puts one into the change-to field, a double click also "
         "changes the word"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  hide();
  connect(this, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { commands_.pick(static_cast<std::size_t>(row(item))); });
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    commands_.pickAndChange(static_cast<std::size_t>(row(item)));
  });
  host_.forms().addListener(this);
}

SuggestionList::~SuggestionList() {
  // The engine was given a bare pointer to this list, so it must be withdrawn before the list
  // goes.
  host_.forms().removeListener(this);
}

void SuggestionList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
    commands_.pick(static_cast<std::size_t>(currentRow()));
    return;
  }
  QListWidget::keyPressEvent(event);
}

void SuggestionList::refresh() {
  const std::vector<host::Text> words = commands_.suggestions();
  const auto checkerForm = host_.forms().findForm(checker::kCheckerFormName);
  gui::FormWindow* under = checkerForm ? window_.windows().windowOf(*checkerForm) : nullptr;
  if (words.empty() || under == nullptr) {
    // Emptied together with the rows; otherwise the same words coming back would compare equal
    // below and an empty list would be shown.
    shown_.clear();
    clear();
    hide();
    return;
  }
  // clear() deletes the items and the current row with them, so unchanged words leave the rows
  // alone.
  if (words != shown_) {
    shown_ = words;
    clear();
    for (const host::Text& word : words) addItem(gui::toQString(word));
  }
  const QRect below = under->geometry();
  const int rowHeight = sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 4;
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. A window 600 wide gives a
  // list 200 wide, one 300 wide gives the minimum of 160.
  setGeometry(below.left(), below.bottom() + 1, std::max(160, below.width() / 3),
              rowHeight * count() + 2 * frameWidth());
  show();
  raise();
}

void SuggestionList::userActionEnded() {
  refresh();
}

void SuggestionList::recordShown(host::Form& /*form*/) {
  refresh();
}

void SuggestionList::formChanged(host::Form& form) {
  if (isVisible() && form.name() == checker::kCheckerFormName) refresh();
}

void SuggestionList::formClosing(host::Form& form) {
  if (form.name() == checker::kCheckerFormName) hide();
}

}  // namespace lexivet::app
