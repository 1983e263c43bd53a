/*
 * Shows the suggestions in a frame near the checker's window and keeps it placed as windows move.
 * refresh() asks the commands for words, updates the list, then places and shows the panel, or
 * hides it when there is nothing to show. It runs after a user action and when a record is shown;
 * moves and resizes go through replace(), which only places again. An application-wide event
 * filter brings the keys from the change-to field into the list, and giveKeysBack() returns them
 * to the active form.
 */
#include "app/suggestion_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/panel_placement.h"
#include "check/check_run.h"
#include "checker/checker.h"
#include "gui/form_window.h"

namespace lexivet::app {

namespace {

constexpr int kMargin = 3;
constexpr int kSpacing = 2;
constexpr char kChangeToField[] = "f2";

}  // namespace

SuggestionPanel::SuggestionPanel(host::Host& host, gui::MainWindow& window,
                                 SpellingCommands& commands)
    // Over the forms' area but not in it, where the area would keep it from assistive
    // technology, which sees only the forms' windows there.
    : QFrame(&window), host_(host), window_(window), commands_(commands) {
  setObjectName(QStringLiteral("suggestionPanel"));
  setAccessibleName(tr("Suggestions"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  heading_ = new QLabel(tr("Suggestions"), this);
  heading_->setObjectName(QStringLiteral("suggestionHeading"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  list_ = new SuggestionList(
      commands_, [this] { giveKeysBack(); }, this);
  heading_->setBuddy(list_);
  auto* layout = new QVBoxLayout(this);
  // The panel takes the size its place gives it.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kSpacing);
  layout->addWidget(heading_);
  layout->addWidget(list_);
  // Hidden explicitly, since a child widget would otherwise appear together with its window.
  hide();
  host_.forms().addListener(this);
  // The change-to field's Down and Alt+1 to Alt+5, before the engine takes them.
  qApp->installEventFilter(this);
}

SuggestionPanel::~SuggestionPanel() {
  host_.forms().removeListener(this);
}

gui::FormWindow* SuggestionPanel::checkerWindow() const {
  const auto checker = host_.forms().findForm(checker::kCheckerFormName);
  return checker ? window_.windows().windowOf(*checker) : nullptr;
}

void SuggestionPanel::refresh() {
  const std::vector<host::Text> words = commands_.suggestions();
  gui::FormWindow* checker = checkerWindow();
  if (words.empty() || checker == nullptr) {
    // Read before hide(), which takes the focus from the list; the keys then go to the active form
    // and not to whichever widget Qt picks.
    const bool hadKeys = list_->hasFocus();
    shownFor_.reset();
    list_->showWords({});
    hide();
    if (hadKeys) window_.windows().focusActiveForm();
    return;
  }
  list_->showWords(words);
  // A word newly flagged starts at its first suggestion.
  if (const auto flagged = commands_.flagged(); flagged && (!shownFor_ || *shownFor_ != *flagged)) {
    // showWords() keeps the selected row when two flagged words have the same suggestions, so a
    // new word needs its own reset to row 0.
    shownFor_ = std::make_unique<check::FlaggedWord>(*flagged);
    list_->setCurrentRow(0);
  }
  // Placed before it is shown, so that it does not appear first at its old position.
  place(*checker);
  show();
  raise();
}

void SuggestionPanel::place(const gui::FormWindow& checker) {
  const int border = frameWidth() + kMargin;
  const QSize heading = heading_->sizeHint() + QSize(0, kSpacing);
  const auto shape = [&](int rows) {
    const QSize list = list_->sizeFor(rows);
    return QSize(std::max(list.width(), heading.width()) + 2 * border,
                 list.height() + heading.height() + 2 * border);
  };
  // Beside the checker, as many rows as its height holds, in as many columns as they take.
  int rowsBeside = list_->count();
  while (rowsBeside > 1 && shape(rowsBeside).height() > checker.height()) --rowsBeside;
  // With rows of 20 pixels and 29 around them, five words need 129: a checker 100 high fits three
  // rows (89), so the first shape has two columns, the second a single column of five.
  const PanelShapes shapes{shape(rowsBeside), shape(list_->count())};

  // The forms' windows lie in the area's viewport, the panel in the main window.
  const QWidget& viewport = *window_.area().viewport();
  // Form geometry is relative to the viewport; the offset turns it into window coordinates, in
  // which setGeometry() places the panel.
  const QPoint offset = viewport.mapTo(&window_, QPoint(0, 0));
  std::vector<QRect> forms;
  // Stays an empty rectangle when no visible window belongs to the flagged form.
  QRect target;
  const auto flagged = commands_.flagged();
  for (const auto& form : host_.forms().forms()) {
    const gui::FormWindow* shown = window_.windows().windowOf(*form);
    if (shown == nullptr || shown == &checker || !shown->isVisible()) continue;
    forms.push_back(shown->geometry().translated(offset));
    if (flagged && form->name() == flagged->form) target = forms.back();
  }
  setGeometry(panelPlace(checker.geometry().translated(offset), QRect(offset, viewport.size()),
                         forms, target, shapes));
}

// True only if the key was sent to the checker's window, f2 is the focused object there and the
// checker is the active form.
bool SuggestionPanel::changeToFieldHasKeys(QObject* receiver) const {
  const gui::FormWindow* checker = checkerWindow();
  if (checker == nullptr || receiver != &checker->keyTarget()) return false;
  const host::UiObject* focused = checker->form().focused();
  return focused != nullptr && focused->name() == kChangeToField &&
         host_.forms().activeForm().get() == &checker->form();
}

bool SuggestionPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == window_.area().viewport()) {
    replace();
    return false;
  }
  if (event->type() != QEvent::KeyPress || !isVisible() || list_->count() == 0) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool down = key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier;
  // With three words only Alt+1 to Alt+3 are taken; Alt+4 goes on to its receiver.
  const bool altDigit = (key->modifiers() & Qt::AltModifier) != 0 && key->key() >= Qt::Key_1 &&
                        key->key() < Qt::Key_1 + list_->count();
  if ((!down && !altDigit) || !changeToFieldHasKeys(watched)) return false;
  // Down returns to the row selected before, or to the first if none is.
  list_->enter(down ? static_cast<std::size_t>(std::max(0, list_->currentRow()))
                    : static_cast<std::size_t>(key->key() - Qt::Key_1));
  return true;
}

void SuggestionPanel::giveKeysBack() {
  window_.windows().focusActiveForm();
}

void SuggestionPanel::userActionEnded() {
  refresh();
}

void SuggestionPanel::recordShown(host::Form& /*form*/) {
  refresh();
}

void SuggestionPanel::formChanged(host::Form& /*form*/) {
  replace();
}

void SuggestionPanel::replace() {
  // The same words: only where they stand changes, and a suggester is not asked again.
  gui::FormWindow* checker = checkerWindow();
  if (isVisible() && checker != nullptr) place(*checker);
}

void SuggestionPanel::formClosing(host::Form& form) {
  if (form.name() != checker::kCheckerFormName) return;
  // Cleared directly, without asking for suggestions for a checker that is going away.
  shownFor_.reset();
  list_->showWords({});
  hide();
}

}  // namespace lexivet::app
