/*
 * Builds a form's page with one child widget for each object and hands the engine's changes to the
 * child concerned. items_ is filled once, in the constructor, and keyed by object address, so it
 * knows no object added later. The page owns the children as their Qt parent; the map only points
 * to them.
 */
#include "gui/form_page.h"

#include "gui/bitmap_item.h"
#include "gui/box_item.h"
#include "gui/field_item.h"
#include "gui/twips.h"

namespace lexivet::gui {

FormPage::FormPage(const FormContext& context, int holdMs, QWidget* parent)
    : QWidget(parent), holdMs_(holdMs) {
  const host::FormDefinition& page = context.form->definition();
  setObjectName(QString::fromStdString(page.pageName));
  setFixedSize(pixelsOf(page.pageWidth), pixelsOf(page.pageHeight));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(page.pageRed, page.pageGreen, page.pageBlue));
  setPalette(colours);
  setAutoFillBackground(true);
  // Later widgets lie above earlier ones, as later objects do on the page.
  for (const auto& object : context.form->objects()) {
    ObjectItem* item = nullptr;
    switch (object->objectClass()) {
      case host::ObjectClass::Field:
        item = new FieldItem(context, *object, this);
        break;
      case host::ObjectClass::Bitmap:
        item = new BitmapItem(context, *object, this);
        break;
      case host::ObjectClass::Box:
        item = new BoxItem(context, *object, this);
        break;
    }
    items_[object.get()] = item;
  }
}

ObjectItem* FormPage::itemOf(const host::UiObject& object) const {
  const auto it = items_.find(&object);
  return it == items_.end() ? nullptr : it->second;
}

void FormPage::objectChanged(host::UiObject& object) {
  if (ObjectItem* item = itemOf(object)) {
    item->syncGeometry();
    item->syncVisibility(holdMs_);
  }
}

void FormPage::fieldChanged(host::UiObject& object) {
  // The cast gives null both for an object that is not on this page and for one that is no field,
  // and either is passed over.
  if (auto* field = dynamic_cast<FieldItem*>(itemOf(object))) field->fieldChanged();
}

void FormPage::marksChanged(host::UiObject& object) {
  if (auto* field = dynamic_cast<FieldItem*>(itemOf(object))) field->marksChanged();
}

void FormPage::focusChanged() {
  for (const auto& [object, item] : items_) {
    // Every field is repainted, not just the newly focused one, because the field that loses the
    // caret must be drawn without it.
    if (object->isField()) item->update();
  }
}

}  // namespace lexivet::gui
