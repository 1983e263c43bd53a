// A field: the engine's text, caret, selection and marks, drawn. A click puts the caret where it
// lands and a drag selects, both through the engine; a right click brings up the field's context
// menu. The widget keeps no text of its own.
#pragma once

#include <QScrollBar>
#include <QTextLayout>

#include <optional>

#include "gui/object_item.h"
#include "gui/qt_text.h"

namespace lexivet::gui {

// The host's field font: Liberation Sans (metrically Arial), 10 point bold at 15 twips a pixel.
[[nodiscard]] QFont fieldFont();

class FieldItem final : public ObjectItem {
 public:
  FieldItem(FormContext context, host::UiObject& object, QWidget* page);

  // The engine changed the text, the caret or the selection.
  void fieldChanged();
  // The engine changed the field's marked ranges.
  void marksChanged();
  // The caret offset, in code points, nearest to a point of the widget.
  [[nodiscard]] std::size_t positionAt(QPoint point);
  [[nodiscard]] bool showsCaret() const;
  // A multi-line field's first line shown, and its scroll bar, there while the text runs past
  // the field's last whole line; nullptr for a single-line field.
  [[nodiscard]] int firstLineShown() const { return firstLine_; }
  // The height of a line of its text, in pixels.
  [[nodiscard]] qreal lineHeight();
  [[nodiscard]] QScrollBar* scrollBar() const { return scrollBar_; }
  // Where Page Up, Page Down, Ctrl+Home and Ctrl+End put the caret of a multi-line field: a
  // page of its lines shown up or down, its start, its end. nullopt for another key.
  [[nodiscard]] std::optional<std::size_t> caretAfterKey(int qtKey, Qt::KeyboardModifiers mods);
  // Scrolls a page of lines for Page Up and Page Down, before the caret follows.
  void turnPage(int qtKey);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  [[nodiscard]] bool isEntryBox() const;
  [[nodiscard]] QRect textArea() const;
  void layOut();
  void layOutLines(qreal width);
  void scrollToCaret();
  // How many whole lines the field shows at once (at least one).
  [[nodiscard]] int linesShown() const;
  void showLine(int first);
  void syncScrollBar();
  void showContextMenu(QPoint at, QPoint global);

  QTextLayout layout_;
  bool laidOut_ = false;
  Utf16Offsets offsets_;
  QPointF scroll_;
  std::optional<std::size_t> dragFrom_;
  QScrollBar* scrollBar_ = nullptr;
  int firstLine_ = 0;
  // The caret or the selection moved since the field was drawn: it is scrolled into view.
  bool followCaret_ = true;
};

}  // namespace lexivet::gui
