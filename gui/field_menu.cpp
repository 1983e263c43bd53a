/*
 * Builds a field's menu from the items the engine has up, or from Cut, Copy and Paste when there
 * are none. The actions keep references to the engine, form and field they act on, so the menu
 * must not be used after these have gone.
 */
#include "gui/field_menu.h"

#include "gui/field_clipboard.h"
#include "gui/qt_text.h"

namespace lexivet::gui {

namespace {

// A word's "&" is a character to show, not a shortcut's mark.
QString menuLabel(host::TextView item) {
  return toQString(item).replace(u'&', QStringLiteral("&&"));
}

void addUsualItems(QMenu& menu, host::FormEngine& engine, host::Form& form, host::UiObject& field) {
  QAction* cut = menu.addAction(QObject::tr("Cu&t"),
                                [&engine, &form, &field] { cutToClipboard(engine, form, field); });
  // Settled once, as the menu is made; it does not follow changes while the menu is open.
  cut->setEnabled(canCut(field));
  QAction* copy = menu.addAction(QObject::tr("&Copy"), [&field] { copyToClipboard(field); });
  copy->setEnabled(canCopy(field));
  QAction* paste = menu.addAction(
      QObject::tr("&Paste"), [&engine, &form, &field] { pasteFromClipboard(engine, form, field); });
  paste->setEnabled(canPaste(field));
}

}  // namespace

std::unique_ptr<QMenu> makeFieldMenu(host::FormEngine& engine, host::Form& form,
                                     host::UiObject& field) {
  auto menu = std::make_unique<QMenu>();
  menu->setObjectName(QStringLiteral("fieldMenu"));
  const std::optional<host::ContextMenu>& up = engine.contextMenu();
  if (!up || up->items.empty()) {
    addUsualItems(*menu, engine, form, field);
    return menu;
  }
  for (std::size_t i = 0; i < up->items.size(); ++i) {
    // The engine gets the item's index, not its words, so two items with equal words stay apart.
    menu->addAction(menuLabel(up->items[i]), [&engine, i] { engine.userChooseMenuItem(i); });
  }
  return menu;
}

}  // namespace lexivet::gui
