/*
 * Keeps a widget in step with its engine object when the sync methods are called, and passes left
 * and right clicks to the engine, which decides what they do.
 */
#include "gui/object_item.h"

#include <QMouseEvent>

#include "gui/twips.h"

namespace lexivet::gui {

ObjectItem::ObjectItem(FormContext context, host::UiObject& object, QWidget* page)
    : QWidget(page), context_(std::move(context)), object_(&object) {
  setObjectName(QString::fromStdString(object.name()));
  setFocusPolicy(Qt::NoFocus);
  comeBack_.setSingleShot(true);
  connect(&comeBack_, &QTimer::timeout, this, [this] { setVisible(object_->visible()); });
  syncGeometry();
  setVisible(object.visible());
}

void ObjectItem::syncGeometry() {
  setGeometry(pixelRect(object_->geometry()));
}

void ObjectItem::syncVisibility(int holdMs) {
  if (!object_->visible()) {
    comeBack_.stop();
    if (isHidden()) return;
    hide();
    hiddenSince_.start();
    // On the screen now: the engine may show the object again before control comes back.
    if (parentWidget() != nullptr) parentWidget()->repaint(geometry());
    return;
  }
  if (!isHidden() || comeBack_.isActive()) return;
  // With holdMs at 100 and 30 ms gone since hide(), the timer runs for the other 70 ms; after 100
  // ms or more the widget shows at once. The timeout reads visible() again, and hiding the object
  // meanwhile stops the timer.
  const qint64 left = hiddenSince_.isValid() ? holdMs - hiddenSince_.elapsed() : 0;
  if (left > 0) {
    comeBack_.start(static_cast<int>(left));
  } else {
    show();
  }
}

void ObjectItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    context_.engine->userClick(*context_.form, *object_);
  } else if (event->button() == Qt::RightButton) {
    context_.engine->userRightClick(*context_.form, *object_);
  }
}

}  // namespace lexivet::gui
