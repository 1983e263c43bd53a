#include "gui/field_item.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "gui/field_menu.h"

namespace lexivet::gui {

namespace {

constexpr int kFramePixels = 2;
constexpr int kMarginX = 2;
constexpr int kMarginY = 1;
// Ten points are 200 twips: 13 pixels at 15 twips a pixel.
constexpr int kFieldFontPixels = 13;
constexpr qreal kUnwrapped = 1e6;

// Same length in UTF-16 as the text, so offsets carry over. Line breaks break lines in a memo
// (a CR LF pair once) and show as a mark in a single-line field.
QString displayText(host::TextView text, bool multiline) {
  QString out = toQString(text);
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    if (c != u'\r' && c != u'\n') continue;
    if (!multiline) {
      out[i] = QChar(0x00B6);
    } else if (c == u'\r' && i + 1 < out.size() && out[i + 1] == u'\n') {
      // The CR of a pair becomes a zero-width space and its LF, met on the next turn, the line
      // separator. "a\r\nb" thus stays four units long and breaks once; dropping the CR would
      // shift every later offset by one.
      out[i] = QChar(0x200B);
    } else {
      out[i] = QChar::LineSeparator;
    }
  }
  return out;
}

// A marked word gets a red wavy underline, as word processors show a misspelling.
QList<QTextLayout::FormatRange> markFormats(const host::FieldState& f,
                                            const Utf16Offsets& offsets) {
  QTextCharFormat marked;
  marked.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  marked.setUnderlineColor(Qt::red);
  QList<QTextLayout::FormatRange> formats;
  for (const host::MarkedRange& mark : f.marks) {
    // A mark is cut at the end of the text and skipped when nothing is left: in a text of 5, a
    // mark from 3 to 9 becomes 3 to 5, and one from 5 to 9 goes.
    const std::size_t end = std::min(mark.end(), f.text.size());
    if (mark.start >= end) continue;
    QTextLayout::FormatRange range;
    range.start = offsets.utf16(mark.start);
    // Both ends are converted and then subtracted, because a character outside the BMP takes two
    // UTF-16 units.
    range.length = offsets.utf16(end) - range.start;
    range.format = marked;
    formats.push_back(range);
  }
  return formats;
}

}  // namespace

QFont fieldFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(kFieldFontPixels);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

FieldItem::FieldItem(FormContext context, host::UiObject& object, QWidget* page)
    : ObjectItem(std::move(context), object, page) {
  setCursor(Qt::IBeamCursor);
  if (!object.field.multiline) return;
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setObjectName(QStringLiteral("scrollBar"));
  scrollBar_->setAccessibleName(tr("Scroll %1").arg(QString::fromStdString(object.name())));
  // The keys stay with the engine's form; the bar is for the mouse.
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->setCursor(Qt::ArrowCursor);
  scrollBar_->hide();
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int line) {
    if (line == firstLine_) return;
    firstLine_ = line;
    // The person scrolled: the caret stays where it is, out of view if need be.
    followCaret_ = false;
    update();
  });
}

bool FieldItem::isEntryBox() const {
  // A field over a table column is a box to type in; any other is text on the page.
  return !object().field.column.empty();
}

QRect FieldItem::textArea() const {
  const int frame = isEntryBox() ? kFramePixels : 0;
  const int bar = scrollBar_ != nullptr && scrollBar_->isVisible() ? scrollBar_->width() : 0;
  return rect().adjusted(frame + kMarginX, frame + kMarginY, -frame - kMarginX - bar, -frame);
}

void FieldItem::fieldChanged() {
  laidOut_ = false;
  followCaret_ = true;
  update();
}

void FieldItem::marksChanged() {
  // The marks are formats inside layout_, so new ones need a new layout even when the text is the
  // same.
  laidOut_ = false;
  update();
}

void FieldItem::resizeEvent(QResizeEvent* /*event*/) {
  laidOut_ = false;
  if (scrollBar_ == nullptr) return;
  const int frame = isEntryBox() ? kFramePixels : 0;
  const int width = scrollBar_->sizeHint().width();
  scrollBar_->setGeometry(this->width() - frame - width, frame, width, height() - 2 * frame);
}

bool FieldItem::showsCaret() const {
  const host::FieldState& f = object().field;
  return context().isActive() && context().form->focused() == &object() &&
         f.editing != host::FieldEditing::None && !f.hasSelection();
}

void FieldItem::layOut() {
  const host::FieldState& f = object().field;
  offsets_ = Utf16Offsets(f.text);
  layout_.setText(displayText(f.text, f.multiline));
  layout_.setFont(fieldFont());
  QTextOption option;
  option.setWrapMode(f.multiline ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout_.setTextOption(option);
  layout_.setFormats(markFormats(f, offsets_));
  if (scrollBar_ == nullptr) {
    layOutLines(kUnwrapped);
    return;
  }
  // Lines wrap beside the scroll bar once the text runs past the field's height.
  scrollBar_->hide();
  layOutLines(std::max(1, textArea().width()));
  if (layout_.lineCount() > linesShown()) {
    scrollBar_->show();
    layOutLines(std::max(1, textArea().width()));
  }
  syncScrollBar();
}

void FieldItem::layOutLines(qreal width) {
  layout_.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    // Whole pixels, so that a line scrolled to the top is drawn as it was below.
    y += std::ceil(line.height());
  }
  layout_.endLayout();
  laidOut_ = true;
}

qreal FieldItem::lineHeight() {
  if (!laidOut_) layOut();
  return std::ceil(layout_.lineCount() > 0 ? layout_.lineAt(0).height()
                                           : QFontMetricsF(fieldFont()).height());
}

int FieldItem::linesShown() const {
  if (layout_.lineCount() == 0) return 1;
  const qreal lineHeight = std::ceil(layout_.lineAt(0).height());
  return std::max(1, static_cast<int>(textArea().height() / lineHeight));
}

void FieldItem::syncScrollBar() {
  if (scrollBar_ == nullptr) return;
  const int last = std::max(0, layout_.lineCount() - linesShown());
  const QSignalBlocker quiet(scrollBar_);
  scrollBar_->setRange(0, last);
  scrollBar_->setPageStep(linesShown());
  scrollBar_->setSingleStep(1);
  firstLine_ = std::clamp(firstLine_, 0, last);
  scrollBar_->setValue(firstLine_);
}

void FieldItem::showLine(int first) {
  const int last = std::max(0, layout_.lineCount() - linesShown());
  firstLine_ = std::clamp(first, 0, last);
  if (scrollBar_ != nullptr) scrollBar_->setValue(firstLine_);
  update();
}

void FieldItem::scrollToCaret() {
  const host::FieldState& f = object().field;
  const int at = offsets_.utf16(f.caret);
  const QTextLine line = layout_.lineForTextPosition(at);
  if (!line.isValid()) return;
  const QRect area = textArea();
  if (scrollBar_ != nullptr) {
    // A multi-line field scrolls by whole lines, so none is ever cut at the top.
    const int number = line.lineNumber();
    if (number < firstLine_) firstLine_ = number;
    if (number >= firstLine_ + linesShown()) firstLine_ = number - linesShown() + 1;
    syncScrollBar();
    return;
  }
  const qreal x = line.cursorToX(at);
  if (x - scroll_.x() > area.width() - 1) scroll_.setX(x - area.width() + 1);
  if (x < scroll_.x()) scroll_.setX(x);
  if (line.y() + line.height() - scroll_.y() > area.height()) {
    scroll_.setY(line.y() + line.height() - area.height());
  }
  if (line.y() < scroll_.y()) scroll_.setY(line.y());
}

std::optional<std::size_t> FieldItem::caretAfterKey(int qtKey, Qt::KeyboardModifiers mods) {
  if (scrollBar_ == nullptr) return std::nullopt;
  if (!laidOut_) layOut();
  const host::FieldState& f = object().field;
  const bool control = mods.testFlag(Qt::ControlModifier);
  if (control && qtKey == Qt::Key_Home) return 0;
  if (control && qtKey == Qt::Key_End) return f.text.size();
  if (control || (qtKey != Qt::Key_PageUp && qtKey != Qt::Key_PageDown)) return std::nullopt;
  const int at = offsets_.utf16(f.caret);
  const QTextLine line = layout_.lineForTextPosition(at);
  if (!line.isValid()) return f.caret;
  const int step = qtKey == Qt::Key_PageUp ? -linesShown() : linesShown();
  const int target = std::clamp(line.lineNumber() + step, 0, layout_.lineCount() - 1);
  const QTextLine to = layout_.lineAt(target);
  return offsets_.codePoint(to.xToCursor(line.cursorToX(at)));
}

void FieldItem::turnPage(int qtKey) {
  if (scrollBar_ == nullptr) return;
  // The page moves with the caret, which keeps its place on the screen.
  if (qtKey == Qt::Key_PageUp) showLine(firstLine_ - linesShown());
  if (qtKey == Qt::Key_PageDown) showLine(firstLine_ + linesShown());
}

void FieldItem::wheelEvent(QWheelEvent* event) {
  if (scrollBar_ != nullptr && !laidOut_) layOut();
  if (scrollBar_ == nullptr || !scrollBar_->isVisible()) {
    event->ignore();
    return;
  }
  // Three lines a notch, as editors scroll.
  constexpr int kLinesPerNotch = 3;
  constexpr int kEighthsPerNotch = 120;
  const int lines = -event->angleDelta().y() * kLinesPerNotch / kEighthsPerNotch;
  if (lines == 0) return;
  followCaret_ = false;
  showLine(firstLine_ + lines);
  event->accept();
}

void FieldItem::paintEvent(QPaintEvent* /*event*/) {
  const host::FieldState& f = object().field;
  const host::FormDefinition& page = context().form->definition();
  const QColor pageColour(page.pageRed, page.pageGreen, page.pageBlue);
  const QColor fill = isEntryBox() && !f.readonly ? QColor(Qt::white) : pageColour;
  QPainter painter(this);
  painter.fillRect(rect(), fill);
  if (isEntryBox()) {
    const QBrush brush(fill);
    qDrawWinPanel(&painter, rect(), palette(), true, &brush);
  }
  if (!laidOut_) layOut();
  const bool caretMatters = context().form->focused() == &object() || f.hasSelection();
  if (scrollBar_ != nullptr) {
    // The wheel and the bar leave the caret where it is; an edit or a move of it follows it.
    if (followCaret_) {
      if (caretMatters) {
        scrollToCaret();
      } else {
        showLine(0);
      }
    }
    scroll_ = {0, layout_.lineCount() > 0 ? layout_.lineAt(firstLine_).y() : 0};
  } else if (caretMatters) {
    scrollToCaret();
  } else {
    scroll_ = {};
  }
  followCaret_ = false;
  QRect area = textArea();
  if (scrollBar_ != nullptr && layout_.lineCount() > 0) {
    // Only whole lines show: the one below the last that fits is not cut in half either.
    area.setHeight(
        std::max(1, linesShown() * static_cast<int>(std::ceil(layout_.lineAt(0).height()))));
  }
  painter.setClipRect(area);
  QList<QTextLayout::FormatRange> selections;
  if (f.hasSelection()) {
    QTextLayout::FormatRange selected;
    selected.start = offsets_.utf16(f.selectionStart());
    selected.length = offsets_.utf16(f.selectionEnd()) - selected.start;
    selected.format.setBackground(palette().highlight());
    selected.format.setForeground(palette().highlightedText());
    selections.push_back(selected);
  }
  painter.setPen(Qt::black);
  const QPointF origin = QPointF(area.topLeft()) - scroll_;
  layout_.draw(&painter, origin, selections);
  if (showsCaret()) layout_.drawCursor(&painter, origin, offsets_.utf16(f.caret), 1);
}

std::size_t FieldItem::positionAt(QPoint point) {
  if (!laidOut_) layOut();
  // scroll_ is as the last paint left it, so the point is matched to the text as the person sees
  // it.
  const QPointF at = QPointF(point) - QPointF(textArea().topLeft()) + scroll_;
  if (layout_.lineCount() == 0) return 0;
  // The last line stands in for a point below all the lines; a point above the first line falls to
  // the first.
  QTextLine line = layout_.lineAt(layout_.lineCount() - 1);
  for (int i = 0; i < layout_.lineCount(); ++i) {
    if (at.y() < layout_.lineAt(i).y() + layout_.lineAt(i).height()) {
      line = layout_.lineAt(i);
      break;
    }
  }
  return offsets_.codePoint(line.xToCursor(at.x()));
}

void FieldItem::showContextMenu(QPoint at, QPoint global) {
  // A copy, because the menu runs an event loop of its own and this widget may be gone when it
  // ends.
  const FormContext context = this->context();
  host::UiObject& field = object();
  // The engine hears of the click first, as it decides whether a menu comes up and on which field.
  context.engine->userRightClick(*context.form, field, positionAt(at));
  // The click's handlers may have closed the form.
  if (!context.engine->contextMenu() || context.engine->contextMenu()->field != &field) return;
  const std::unique_ptr<QMenu> menu = makeFieldMenu(*context.engine, *context.form, field);
  const QPointer<FieldItem> self(this);
  menu->exec(global);
  // The keys go back to the engine's active form, whatever the menu did.
  if (self && context.focusActiveForm) context.focusActiveForm();
}

void FieldItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    showContextMenu(event->position().toPoint(), event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) {
    ObjectItem::mousePressEvent(event);
    return;
  }
  const std::size_t at = positionAt(event->position().toPoint());
  dragFrom_ = at;
  context().engine->userClick(*context().form, object(), at);
}

void FieldItem::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_ || !event->buttons().testFlag(Qt::LeftButton)) return;
  const std::size_t to = positionAt(event->position().toPoint());
  // A drag may run backwards from its anchor: from 7 to 3 the engine gets start 3 and length 4.
  const std::size_t start = std::min(*dragFrom_, to);
  const std::size_t end = std::max(*dragFrom_, to);
  const host::FieldState& f = object().field;
  // Moves that stay within the same characters would otherwise send the engine the same selection
  // again.
  if (f.selectionStart() == start && f.selectionEnd() == end) return;
  context().engine->userSelect(*context().form, object(), start, end - start);
}

void FieldItem::mouseReleaseEvent(QMouseEvent* /*event*/) {
  dragFrom_.reset();
}

}  // namespace lexivet::gui
