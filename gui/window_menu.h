// The Window menu: Tile and Cascade, the commands that the program adds, and the open forms in
// the order they opened, the active one checked. Choosing a form brings it to the top through
// the engine, as a click on its window does.
#pragma once

#include <QActionGroup>
#include <QMdiArea>
#include <QMenu>
#include <QObject>

#include "host/form_engine.h"

namespace lexivet::gui {

class WindowMenu final : public QObject, public host::EngineListener {
 public:
  WindowMenu(host::FormEngine& engine, QMdiArea& area, QMenu& menu);
  ~WindowMenu() override;
  WindowMenu(const WindowMenu&) = delete;
  WindowMenu& operator=(const WindowMenu&) = delete;

  [[nodiscard]] QMenu& menu() const { return menu_; }
  // A command of the program's own, above the list of forms.
  void addCommand(QAction* action);

  void activeFormChanged(host::Form* active) override;
  void formClosing(host::Form& form) override;
  void formChanged(host::Form& form) override;

 private:
  void listForms(const host::Form* leaving = nullptr);
  void bringForward(const host::Form* form);

  host::FormEngine& engine_;
  QMdiArea& area_;
  QMenu& menu_;
  QAction* formsBegin_;  // the separator above the forms
  QActionGroup* forms_;
};

}  // namespace lexivet::gui
