/*
 * Fills in the Record and Edit menus and part of the tool bar, and runs what the user chooses
 * there. Each command looks up its target when it runs: record commands take the workspace's
 * frontmost binding, Edit commands the active form's focused field, and without a target they do
 * nothing. Commands that may leave the current record report through afterLeaving, which shows a
 * refusal and then refreshes the window's commands. After a dialog closes, refocus hands the keys
 * back to the form.
 */
#include "gui/record_menu.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

#include "gui/field_clipboard.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "host/field_labels.h"

namespace lexivet::gui {

namespace {

// The focused field of the active form, where the Edit commands work.
struct EditedField {
  // Holds a share in the form, so it stays alive while a command works on it.
  std::shared_ptr<host::Form> form;
  // Null when there is no active form, or when its focus is on nothing or on an object that is not
  // a field.
  host::UiObject* field = nullptr;
};

EditedField editedField(host::FormEngine& engine) {
  EditedField edited{engine.activeForm()};
  if (edited.form && edited.form->focused() != nullptr && edited.form->focused()->isField()) {
    edited.field = edited.form->focused();
  }
  return edited;
}

}  // namespace

RecordMenu::RecordMenu(MainWindow& window, host::Host& host, host::WorkspaceForms& workspace,
                       const Places& places)
    : QObject(&window), window_(window), host_(host), workspace_(workspace) {
  struct Entry {
    Command command;
    QString name;
    QKeySequence keys;
    void (RecordMenu::*run)();
    QMenu* menu;
    bool onToolBar;
  };
  // action() uses the Command value as an index into actions_, which is filled in this order, so
  // the rows must follow the enum. A row out of place would enable or name the wrong action.
  const std::vector<Entry> entries = {
      {Command::NewRecord, tr("Ne&w record"), QKeySequence(Qt::CTRL | Qt::Key_N),
       &RecordMenu::newRecord, &places.record, true},
      {Command::DeleteRecord, tr("De&lete record..."), QKeySequence(Qt::CTRL | Qt::Key_Delete),
       &RecordMenu::deleteRecord, &places.record, true},
      {Command::Find, tr("F&ind..."), QKeySequence::Find, &RecordMenu::find, &places.record, true},
      {Command::GoTo, tr("&Go to record..."), QKeySequence(Qt::CTRL | Qt::Key_G), &RecordMenu::goTo,
       &places.record, false},
      {Command::Cut, tr("Cu&t"), QKeySequence::Cut, &RecordMenu::cut, &places.edit, false},
      {Command::Copy, tr("&Copy"), QKeySequence::Copy, &RecordMenu::copy, &places.edit, false},
      {Command::Paste, tr("&Paste"), QKeySequence::Paste, &RecordMenu::paste, &places.edit, false},
      {Command::SelectAll, tr("Select &all"), QKeySequence::SelectAll, &RecordMenu::selectAll,
       &places.edit, false},
  };
  places.record.addSeparator();
  places.edit.addSeparator();
  places.tools.addSeparator();
  for (const Entry& e : entries) {
    if (e.command == Command::Find || e.command == Command::SelectAll) e.menu->addSeparator();
    QAction* action = e.menu->addAction(e.name, this, e.run);
    action->setShortcut(e.keys);
    if (e.onToolBar) places.tools.addAction(action);
    actions_.push_back(action);
  }
  actions_[static_cast<std::size_t>(Command::NewRecord)]->setObjectName(
      QStringLiteral("newRecord"));
  actions_[static_cast<std::size_t>(Command::DeleteRecord)]->setObjectName(
      QStringLiteral("deleteRecord"));
}

QAction& RecordMenu::action(Command command) const {
  return *actions_[static_cast<std::size_t>(command)];
}

// Cut, Copy, Paste and Select all are left alone here; they check for a field when they run.
void RecordMenu::updateEnabled() {
  const bool overTable = workspace_.frontmost() != nullptr;
  for (Command c : {Command::NewRecord, Command::DeleteRecord, Command::Find, Command::GoTo}) {
    action(c).setEnabled(overTable);
  }
}

void RecordMenu::refocus() {
  window_.activateWindow();
  window_.windows().focusActiveForm();
}

// `left` is what the binding's call returned. If it is false with no changes pending, no box
// appears. The window's commands are updated either way, as the position may have changed.
void RecordMenu::afterLeaving(host::RecordBinding& binding, bool left) {
  if (!left && binding.hasChanges()) {
    window_.tellRefused(binding.form(), tr("The record stays until its change is corrected, "
                                           "undone or discarded."));
  }
  window_.updateRecordCommands();
}

void RecordMenu::newRecord() {
  host::RecordBinding* binding = workspace_.frontmost();
  if (binding == nullptr) return;
  afterLeaving(*binding, binding->newRecord());
}

void RecordMenu::deleteRecord() {
  host::RecordBinding* binding = workspace_.frontmost();
  if (binding == nullptr) return;
  // When deleteLosesData() is false the record is deleted without a question.
  if (binding->deleteLosesData()) {
    const QString title = toQString(binding->form().title());
    const QString what =
        binding->isNew()
            ? tr("Delete the new record of %1, with what was typed into it?").arg(title)
            : tr("Delete record %1 of %2 from %3?\n\nIt cannot be brought back.")
                  .arg(binding->recordNumber())
                  .arg(binding->recordCount())
                  .arg(title);
    QMessageBox box(QMessageBox::Warning, tr("Delete record"), what, QMessageBox::Cancel, &window_);
    QPushButton* remove = box.addButton(tr("Delete"), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    refocus();
    // Closing the box with Escape counts as Cancel, so only Delete goes on. The focus has been
    // handed back by then in both cases.
    if (box.clickedButton() != remove) return;
  }
  binding->deleteRecord();
  window_.updateRecordCommands();
}

void RecordMenu::find() {
  host::RecordBinding* binding = workspace_.frontmost();
  if (binding == nullptr) return;
  const host::UiObject* field = binding->findField();
  if (field == nullptr) return;
  bool given = false;
  const QString value = QInputDialog::getText(
      &window_, tr("Find"),
      tr("Find in %1:").arg(toQString(host::fieldLabel(binding->form(), *field))),
      QLineEdit::Normal, lastFind_, &given);
  refocus();
  // An empty value is treated like Cancel and leaves lastFind_, the text offered next time,
  // unchanged.
  if (!given || value.isEmpty()) return;
  lastFind_ = value;
  afterLeaving(*binding, binding->find(fromQString(value)));
}

void RecordMenu::goTo() {
  host::RecordBinding* binding = workspace_.frontmost();
  if (binding == nullptr) return;
  const auto count = static_cast<int>(binding->recordCount());
  // With no records there is no range from 1 to count to ask for, so the dialog is skipped.
  if (count == 0) {
    binding->goTo(1);  // says there are none
    return;
  }
  bool given = false;
  // The start value is held to the count: with 5 records and a recordNumber() of 6 the dialog
  // opens at 5. It accepts only 1 to count, so the later cast to size_t never meets a negative
  // number.
  const int number = QInputDialog::getInt(
      &window_, tr("Go to record"), tr("Record number (1 to %1):").arg(count),
      std::min(static_cast<int>(binding->recordNumber()), count), 1, count, 1, &given);
  refocus();
  if (!given) return;
  afterLeaving(*binding, binding->goTo(static_cast<std::size_t>(number)));
}

void RecordMenu::discardChanges() {
  host::RecordBinding* binding = workspace_.frontmost();
  if (binding == nullptr) return;
  // Only a record with changes brings up the question; otherwise revert() runs at once.
  if (binding->hasChanges()) {
    QMessageBox box(QMessageBox::Question, tr("Discard changes"),
                    tr("Discard the changes to this record of %1?\n\nThe record comes back as "
                       "the table has it, and the corrections made since are lost.")
                        .arg(toQString(binding->form().title())),
                    QMessageBox::Discard | QMessageBox::Cancel, &window_);
    box.setDefaultButton(QMessageBox::Cancel);
    const int answer = box.exec();
    refocus();
    // Escape answers Cancel here, so the changes are dropped only on Discard.
    if (answer != QMessageBox::Discard) return;
  }
  binding->revert();
  window_.updateRecordCommands();
}

void RecordMenu::cut() {
  const EditedField edited = editedField(host_.forms());
  if (edited.field != nullptr) cutToClipboard(host_.forms(), *edited.form, *edited.field);
}

// Copying needs only the field; cutting and pasting are also given the engine and the form.
void RecordMenu::copy() {
  const EditedField edited = editedField(host_.forms());
  if (edited.field != nullptr) copyToClipboard(*edited.field);
}

void RecordMenu::paste() {
  const EditedField edited = editedField(host_.forms());
  if (edited.field != nullptr) pasteFromClipboard(host_.forms(), *edited.form, *edited.field);
}

void RecordMenu::selectAll() {
  const EditedField edited = editedField(host_.forms());
  if (edited.field != nullptr) host_.forms().userSelectAll(*edited.form, *edited.field);
}

}  // namespace lexivet::gui
