// The desktop host's main window: menus and a tool bar for records and edits, the area where
// the forms' windows lie, and a status bar that is the host's status line.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>

#include <filesystem>
#include <functional>
#include <memory>

#include "gui/form_windows.h"
#include "gui/record_menu.h"
#include "gui/window_menu.h"
#include "host/host.h"
#include "host/workspace_forms.h"

namespace lexivet::gui {

class MainWindow final : public QMainWindow, public host::EngineListener {
 public:
  MainWindow(host::Host& host, host::WorkspaceForms& workspace, WindowSettings settings);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  [[nodiscard]] FormWindows& windows() { return *windows_; }
  [[nodiscard]] QMdiArea& area() { return *area_; }
  [[nodiscard]] WindowMenu& windowMenu() { return *windowMenu_; }
  [[nodiscard]] QAction& editModeAction() { return *editMode_; }
  [[nodiscard]] QAction& undoAction() { return *undo_; }
  [[nodiscard]] QMenu& editMenu() { return *edit_; }
  [[nodiscard]] QAction& redoAction() { return *redo_; }
  // The record command that moves there (the tool bar's First, Prior, Next, Last).
  [[nodiscard]] QAction& moveAction(host::RecordMove where) {
    return *recordActions_[static_cast<qsizetype>(where)];
  }

  // Opens the workspace's forms (or brings them to the top) and names it in the title bar.
  void openWorkspace(const std::filesystem::path& folder);
  // Called with the folder before a workspace's forms open, so what goes with the workspace can
  // be set up first.
  void setWorkspaceOpening(std::function<void(const std::filesystem::path&)> opening) {
    workspaceOpening_ = std::move(opening);
  }
  // Posts the form's changes, then closes it; a refused change keeps it open.
  void closeForm(host::Form& form);
  // Enables the record commands for the frontmost form over a table and shows its position.
  void updateRecordCommands();
  // Enables Undo and Redo where they would change the active form's focused field.
  void updateUndoCommands();
  [[nodiscard]] RecordMenu& recordMenu() { return *recordMenu_; }
  // A change that the form's table refused, in a box; `what` says what stays as it is. None
  // for a change that waits for its table to answer, unless `evenWhenItWaits`.
  void tellRefused(host::Form& form, const QString& what, bool evenWhenItWaits = false);
  // A record someone else deleted, still in the form: add it again, or discard it.
  void offerAddAgain(host::RecordBinding& binding);

  void statusChanged() override;
  void formOpened(host::Form& form) override;
  void activeFormChanged(host::Form* active) override;
  void formChanged(host::Form& form) override;
  void fieldChanged(host::Form& form, host::UiObject& field) override;
  void focusChanged(host::Form& form) override;
  void recordShown(host::Form& form) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void makeActions();
  void moveRecord(host::RecordMove where);
  // Records > Refresh: the record shown as the table holds it now.
  void refreshRecord();
  void setEditMode(bool on);
  void undoOrRedo(bool redo);
  void chooseWorkspace();

  host::Host& host_;
  host::WorkspaceForms& workspace_;
  QMdiArea* area_;
  std::unique_ptr<FormWindows> windows_;
  std::unique_ptr<WindowMenu> windowMenu_;
  QLabel* statusLine_;
  QLabel* recordPosition_;
  QAction* editMode_ = nullptr;
  QList<QAction*> recordActions_;
  QMenu* edit_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  RecordMenu* recordMenu_ = nullptr;
  std::function<void(const std::filesystem::path&)> workspaceOpening_;
};

}  // namespace lexivet::gui
