/*
 * Gives the forms' drawn objects an accessible interface, so that assistive tools can read them. A
 * factory registered with Qt wraps each ObjectItem; role, texts and state are then worked out from
 * the item and its engine object whenever they are asked for. describeObject lets a form override
 * the role and name.
 */
#include "gui/object_accessibility.h"

#include <QAccessibleWidget>

#include "gui/box_item.h"
#include "gui/field_item.h"
#include "gui/qt_text.h"
#include "host/field_labels.h"

namespace lexivet::gui {

namespace {

constexpr char kRoleProperty[] = "lexivetAccessibleRole";

QAccessible::Role roleOf(const ObjectItem& item) {
  // A role set by describeObject wins over the one the item's type suggests; without it the
  // property is invalid and the type decides.
  if (const QVariant role = item.property(kRoleProperty); role.isValid()) {
    return static_cast<QAccessible::Role>(role.toInt());
  }
  if (dynamic_cast<const FieldItem*>(&item) != nullptr) {
    return item.object().field.readonly ? QAccessible::StaticText : QAccessible::EditableText;
  }
  if (dynamic_cast<const BoxItem*>(&item) != nullptr) return QAccessible::StaticText;
  return QAccessible::Graphic;
}

class ObjectAccessible final : public QAccessibleWidget {
 public:
  explicit ObjectAccessible(ObjectItem* item) : QAccessibleWidget(item, roleOf(*item)) {}

  // Asked each time: a form may describe its object after the interface was made.
  [[nodiscard]] QAccessible::Role role() const override {
    // The constructor accepts only an ObjectItem, which is what the static casts here rely on.
    return roleOf(*static_cast<const ObjectItem*>(widget()));
  }

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    const ObjectItem& item = *static_cast<const ObjectItem*>(widget());
    const host::UiObject& object = item.object();
    switch (t) {
      case QAccessible::Name:
        // A given name comes first, even for a field, whose label is looked up only without one.
        if (!item.accessibleName().isEmpty()) return item.accessibleName();
        if (object.isField()) return toQString(host::fieldLabel(item.form(), object));
        // A box's caption; a bitmap says nothing by itself.
        if (dynamic_cast<const BoxItem*>(&item) != nullptr) return toQString(object.field.text);
        return {};
      case QAccessible::Value:
        return object.isField() ? toQString(object.field.text) : QString();
      case QAccessible::Description:
        return item.toolTip();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const auto* field = dynamic_cast<const FieldItem*>(widget());
    if (field != nullptr) {
      s.focusable = true;
      // Focus is reported from the caret the field shows, replacing what the base class found.
      s.focused = field->showsCaret();
      s.readOnly = field->object().field.readonly;
      s.editable = !s.readOnly;
      s.multiLine = field->object().field.multiline;
    }
    return s;
  }
};

QAccessibleInterface* objectAccessible(const QString& /*className*/, QObject* object) {
  auto* item = dynamic_cast<ObjectItem*>(object);
  // Null tells Qt that this factory does not handle the object, so it looks further.
  return item != nullptr ? new ObjectAccessible(item) : nullptr;
}

}  // namespace

void installObjectAccessibility() {
  // The static's initializer runs once, so a second main window does not register the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(objectAccessible);
    return true;
  }();
  static_cast<void>(installed);
}

void describeObject(ObjectItem& item, const QString& name, QAccessible::Role role) {
  // Stored as an int, the form in which roleOf reads it back.
  item.setProperty(kRoleProperty, static_cast<int>(role));
  item.setAccessibleName(name);
}

}  // namespace lexivet::gui
