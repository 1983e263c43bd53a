/*
 * Paints either a caption or a frame, chosen afresh at each paint from the object's current text.
 */
#include "gui/box_item.h"

#include <qdrawutil.h>
#include <QPainter>

#include "gui/field_item.h"
#include "gui/qt_text.h"

namespace lexivet::gui {

void BoxItem::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const host::Text& caption = object().field.text;
  if (caption.empty()) {
    qDrawShadeRect(&painter, rect(), palette(), true, 1);
    return;
  }
  QFont font = fieldFont();
  // Captions are drawn without bold whatever the field's font says; only this local copy changes.
  font.setBold(false);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, toQString(caption));
}

}  // namespace lexivet::gui
