// What the forms' objects are to assistive technology: a field is editable text named by its
// label, a box its caption, a bitmap a graphic or, as its form says, a button; each with the
// name it is described by.
#pragma once

#include <QAccessible>
#include <QString>

#include "gui/object_item.h"

namespace lexivet::gui {

// Makes the objects' widgets answer as above, once for the program.
void installObjectAccessibility();

// The object's name and role, where its form knows better than its class (the checker's
// bitmaps are its buttons).
void describeObject(ObjectItem& item, const QString& name, QAccessible::Role role);

}  // namespace lexivet::gui
