/*
 * Lists the suggested words in columns, paints each one's Alt key beside it and turns clicks and
 * keys into calls of SpellingCommands. A row number serves as the suggestion's index throughout:
 * in the commands, in the painted key and for Alt with a digit. showWords() fills the list and
 * sets the grid cell; sizeFor() works out from the same cell how large the list must be for a
 * number of rows. Leaving by key goes through giveBack_.
 */
#include "app/suggestion_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "gui/qt_text.h"

namespace lexivet::app {

namespace {

constexpr int kKeyGap = 12;  // pixels between a word and its key

// Paints each suggestion's key at the right of its row, in the colour of secondary text.
class KeyBesideItem final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The base class draws background and word first, so the key lands on top; itemWidth() leaves
    // room for both.
    QStyledItemDelegate::paint(painter, option, index);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setPen(
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                      suggestionKey(static_cast<std::size_t>(index.row())));
    painter->restore();
  }
};

}  // namespace

QString suggestionKey(std::size_t n) {
  return QObject::tr("Alt+%1").arg(n + 1);
}

SuggestionList::SuggestionList(SpellingCommands& commands, std::function<void()> giveBack,
                               QWidget* parent)
    : QListWidget(parent), commands_(commands), giveBack_(std::move(giveBack)) {
  setObjectName(QStringLiteral("suggestions"));
  setAccessibleName(tr("Suggestions"));
  setToolTip(
      tr("Suggestions: a click or Space puts one into the change-to field, a double click or "
         "Enter also changes the word; Escape goes back to the change-to field"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Top to bottom, then the next column: the order of the keys beside them.
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new KeyBesideItem(this));
  connect(this, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { commands_.pick(static_cast<std::size_t>(row(item))); });
  // A double click is preceded by a plain click, so pick() has already run for the row when
  // pickAndChange() is called.
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    commands_.pickAndChange(static_cast<std::size_t>(row(item)));
  });
}

void SuggestionList::showWords(const std::vector<host::Text>& words) {
  // Unchanged words skip the refill, which would lose the selected row; the grid below is set
  // either way.
  if (words != shown_) {
    shown_ = words;
    clear();
    for (std::size_t n = 0; n < words.size(); ++n) {
      // The parent argument appends the item and makes the list its owner.
      auto* item = new QListWidgetItem(gui::toQString(words[n]), this);
      item->setData(Qt::AccessibleDescriptionRole, suggestionKey(n));
    }
    if (count() > 0) setCurrentRow(0);
  }
  setGridSize(QSize(itemWidth(), rowHeight()));
}

int SuggestionList::rowHeight() const {
  const int row = sizeHintForRow(0);
  // An empty list has no row to measure, so the font's height stands in.
  return row > 0 ? row : fontMetrics().height() + 4;
}

int SuggestionList::itemWidth() const {
  int widest = 0;
  for (int i = 0; i < count(); ++i) {
    widest = std::max(widest, fontMetrics().horizontalAdvance(item(i)->text()));
  }
  const int key = fontMetrics().horizontalAdvance(suggestionKey(shown_.size()));
  return widest + kKeyGap + key + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
}

QSize SuggestionList::sizeFor(int rows) const {
  rows = std::max(1, std::min(rows, count()));
  // Rounded up: five words at three rows take (5 + 2) / 3 = 2 columns. The row count is first held
  // between 1 and count(), so an empty list divides by 1 and gets no columns.
  const int columns = (count() + rows - 1) / rows;
  // QListView wraps a column before an item that would end on the viewport's last pixel row.
  return {columns * itemWidth() + 2 * frameWidth(), rows * rowHeight() + 2 * frameWidth() + 1};
}

void SuggestionList::enter(std::size_t n) {
  if (n >= static_cast<std::size_t>(count())) return;
  setCurrentRow(static_cast<int>(n));
  setFocus(Qt::TabFocusReason);
}

void SuggestionList::moveBy(int rows) {
  // Up from row 0 gives -1 and leaves the list; a step past the last row changes nothing.
  const int to = currentRow() + rows;
  if (to < 0) {
    giveBack_();
    return;
  }
  if (to < count()) setCurrentRow(to);
}

bool SuggestionList::focusNextPrevChild(bool /*next*/) {
  // Tab would take the keys to another form's window, and the checker's run from its word.
  giveBack_();
  // True tells Qt that the focus move is done, so it looks for no further widget.
  return true;
}

void SuggestionList::keyPressEvent(QKeyEvent* event) {
  const int row = currentRow();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (row >= 0) commands_.pickAndChange(static_cast<std::size_t>(row));
      return;
    case Qt::Key_Space:
      if (row >= 0) commands_.pick(static_cast<std::size_t>(row));
      return;
    case Qt::Key_Escape:
      giveBack_();
      return;
    // In list order, whatever column an item stands in.
    case Qt::Key_Up:
    case Qt::Key_Left:
      moveBy(-1);
      return;
    case Qt::Key_Down:
    case Qt::Key_Right:
      moveBy(1);
      return;
    default:
      break;
  }
  if ((event->modifiers() & Qt::AltModifier) != 0 && event->key() >= Qt::Key_1 &&
      event->key() <= Qt::Key_9) {
    // enter() ignores a number past the last item: with five words Alt+7 asks for index 6 and
    // nothing moves.
    enter(static_cast<std::size_t>(event->key() - Qt::Key_1));
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace lexivet::app
