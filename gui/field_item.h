// A field: the engine's text, caret, selection and marks, drawn. A click puts the caret where it
// lands and a drag selects, both through the engine; a right click brings up the field's context
// menu. The widget keeps no text of its own.
#pragma once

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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  [[nodiscard]] bool isEntryBox() const;
  [[nodiscard]] QRect textArea() const;
  void layOut();
  void scrollToCaret();
  void showContextMenu(QPoint at, QPoint global);

  QTextLayout layout_;
  bool laidOut_ = false;
  Utf16Offsets offsets_;
  QPointF scroll_;
  std::optional<std::size_t> dragFrom_;
};

}  // namespace lexivet::gui
