// The record commands that add, delete and find records (New, Delete, Find, Go to) in the
// Record menu and on the tool bar, Record > Discard changes, and the Edit menu's Cut, Copy,
// Paste and Select All on the field that holds the caret. The engine does the work; this asks
// a person what it needs (a value, a number, a yes) and hands the clipboard's text over.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

#include "host/host.h"
#include "host/workspace_forms.h"

class QAction;
class QMenu;
class QToolBar;

namespace lexivet::gui {

class MainWindow;

class RecordMenu final : public QObject {
 public:
  struct Places {
    QMenu& edit;
    QMenu& record;
    QToolBar& tools;
  };
  RecordMenu(MainWindow& window, host::Host& host, host::WorkspaceForms& workspace,
             const Places& places);

  enum class Command { NewRecord, DeleteRecord, Find, GoTo, Cut, Copy, Paste, SelectAll };
  [[nodiscard]] QAction& action(Command command) const;

  // Shows the record as the table has it; when there is anything to discard, only once the
  // person says so.
  void discardChanges();
  // The record commands work while a form over a table is open.
  void updateEnabled();

 private:
  void newRecord();
  void deleteRecord();
  void find();
  void goTo();
  void cut();
  void copy();
  void paste();
  void selectAll();
  // After a command that leaves the record shown: a refused post told with its box.
  void afterLeaving(host::RecordBinding& binding, bool left);
  // The keys go back to the active form once a box or a question has closed.
  void refocus();

  MainWindow& window_;
  host::Host& host_;
  host::WorkspaceForms& workspace_;
  std::vector<QAction*> actions_;  // by Command
  QString lastFind_;
};

}  // namespace lexivet::gui
