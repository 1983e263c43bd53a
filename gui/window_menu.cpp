/*
 * Keeps the menu's list of open forms in step with the engine. As a listener it hears when the
 * active form changes, a form changes or one closes, and each time it builds the whole list afresh
 * from the area's windows. A chosen entry goes to the engine, not straight to the window.
 */
#include "gui/window_menu.h"

#include "gui/form_window.h"
#include "gui/qt_text.h"
#include "gui/window_arrangement.h"

namespace lexivet::gui {

WindowMenu::WindowMenu(host::FormEngine& engine, QMdiArea& area, QMenu& menu)
    : engine_(engine), area_(area), menu_(menu), forms_(new QActionGroup(this)) {
  menu_.setObjectName(QStringLiteral("window"));
  menu_.addAction(tr("&Tile"), this, [this] { tileWindows(area_); });
  menu_.addAction(tr("&Cascade"), this, [this] { cascadeWindows(area_); });
  formsBegin_ = menu_.addSeparator();
  forms_->setExclusive(true);
  engine_.addListener(this);
  // Forms that were open before this began to listen need their entries too.
  listForms();
}

WindowMenu::~WindowMenu() {
  engine_.removeListener(this);
}

void WindowMenu::addCommand(QAction* action) {
  menu_.insertAction(formsBegin_, action);
}

void WindowMenu::listForms(const host::Form* leaving) {
  // The action being chosen may be among these: it goes once its signal is over.
  for (QAction* old : forms_->actions()) {
    forms_->removeAction(old);
    menu_.removeAction(old);
    old->deleteLater();
  }
  const std::shared_ptr<host::Form> active = engine_.activeForm();
  int number = 0;
  for (QMdiSubWindow* window : area_.subWindowList(QMdiArea::CreationOrder)) {
    const auto* shown = dynamic_cast<const FormWindow*>(window);
    // The window of a closing form can still be in the area when formClosing is heard, so its form
    // is passed in and left out here.
    if (shown == nullptr || &shown->form() == leaving) continue;
    const host::Form* form = &shown->form();
    QString title = toQString(form->title());
    // A single & in a title would be taken for the mark of a shortcut key.
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The title goes in last, so that a %1 within it is not replaced by the number.
    QAction* action = menu_.addAction(QStringLiteral("&%1 %2").arg(++number).arg(title));
    action->setCheckable(true);
    action->setChecked(form == active.get());
    forms_->addAction(action);
    connect(action, &QAction::triggered, this, [this, form] { bringForward(form); });
  }
}

// The pointer kept by the menu entry is only compared, never followed, as its form may be gone;
// the engine is given the object from its own list.
void WindowMenu::bringForward(const host::Form* form) {
  // Only a form that is still open: the list may be older than the last close.
  for (const auto& open : engine_.forms()) {
    if (open.get() == form) {
      engine_.userActivate(*open);
      return;
    }
  }
}

void WindowMenu::activeFormChanged(host::Form* /*active*/) {
  listForms();
}

void WindowMenu::formClosing(host::Form& form) {
  listForms(&form);
}

void WindowMenu::formChanged(host::Form& /*form*/) {
  listForms();
}

}  // namespace lexivet::gui
