/*
 * Ties the engine's forms, the workspace's table bindings and the person's commands together in
 * one window. A command finds its target when triggered, the frontmost binding for records or the
 * active form's focused field for undo, and asks the binding or the engine to act. Listener
 * callbacks and the record commands themselves then recompute what is enabled, the edit mode's
 * check mark and the position text. A refusal goes to tellRefused, which chooses between a
 * warning, an offer to add a deleted record again, and no box for a change that only waits.
 * Quitting posts all changes before it closes the forms.
 */
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolBar>

#include <array>
#include <tuple>

#include "gui/object_accessibility.h"
#include "gui/program_icon.h"
#include "gui/qt_text.h"

namespace lexivet::gui {

MainWindow::MainWindow(host::Host& host, host::WorkspaceForms& workspace, WindowSettings settings)
    : host_(host), workspace_(workspace), area_(new QMdiArea) {
  setWindowTitle(QStringLiteral("Lexivet desktop"));
  installObjectAccessibility();
  QApplication::setWindowIcon(programIcon());
  area_->setObjectName(QStringLiteral("forms"));
  area_->setAccessibleName(tr("Forms"));
  area_->setBackground(QColor(128, 128, 128));
  // Forms larger than the window can still be reached to their far edges.
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(area_);
  windows_ = std::make_unique<FormWindows>(host.forms(), *area_, settings);
  // Routed through closeForm so that a refused close is told to the person.
  windows_->setCloseRequest([this](host::Form& form) { closeForm(form); });

  statusLine_ = new QLabel;
  statusLine_->setObjectName(QStringLiteral("statusLine"));
  recordPosition_ = new QLabel;
  recordPosition_->setObjectName(QStringLiteral("recordPosition"));
  statusBar()->addWidget(statusLine_, 1);
  statusBar()->addPermanentWidget(recordPosition_);
  menuBar()->setAccessibleName(tr("Menus"));
  if (auto* grip = statusBar()->findChild<QSizeGrip*>()) {
    grip->setAccessibleName(tr("Resize the window"));
  }
  makeActions();
  // Registered only after the labels, actions and record menu exist, because the callbacks use
  // them without a null check.
  host_.forms().addListener(this);
  updateRecordCommands();
}

// The engine is still called here, so the host has to outlive the window.
MainWindow::~MainWindow() {
  host_.forms().removeListener(this);
}

void MainWindow::makeActions() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Open workspace..."), QKeySequence::Open, this, &MainWindow::chooseWorkspace);
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit_ = edit;
  undo_ = edit->addAction(tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                          [this] { undoOrRedo(false); });
  redo_ = edit->addAction(tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this,
                          [this] { undoOrRedo(true); });

  QMenu* record = menuBar()->addMenu(tr("&Record"));
  // The first keys work everywhere; the second are a multi-line field's own inside one.
  using Keys = QList<QKeySequence>;
  // moveAction() uses the RecordMove value as an index into recordActions_, so these four have to
  // be added first and in the enum's order.
  const std::array<std::tuple<QString, Keys, host::RecordMove>, 4> moves = {{
      {tr("&First"), Keys{Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp, Qt::CTRL | Qt::Key_Home},
       host::RecordMove::First},
      {tr("&Prior"), Keys{Qt::CTRL | Qt::Key_PageUp, Qt::Key_PageUp}, host::RecordMove::Prior},
      {tr("&Next"), Keys{Qt::CTRL | Qt::Key_PageDown, Qt::Key_PageDown}, host::RecordMove::Next},
      {tr("&Last"), Keys{Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown, Qt::CTRL | Qt::Key_End},
       host::RecordMove::Last},
  }};
  for (const auto& [name, keys, where] : moves) {
    // The init capture copies the move: a C++17 lambda cannot capture a structured binding, and
    // the array is gone when the action is triggered.
    QAction* action = record->addAction(name, this, [this, where = where] { moveRecord(where); });
    action->setShortcuts(keys);
    recordActions_.push_back(action);
  }
  record->addSeparator();
  editMode_ = record->addAction(tr("&Edit mode"));
  editMode_->setObjectName(QStringLiteral("editMode"));
  editMode_->setShortcut(QKeySequence(Qt::Key_F9));
  editMode_->setCheckable(true);
  // triggered comes from the person's choice and not from setChecked(), so updateRecordCommands
  // can set the check mark without coming back here.
  connect(editMode_, &QAction::triggered, this, &MainWindow::setEditMode);
  // recordMenu_ is still null at this point; the lambda reads it only when triggered, after
  // makeActions has set it.
  QAction* discard =
      record->addAction(tr("&Discard changes"), this, [this] { recordMenu_->discardChanges(); });
  // What other people posted to the record shown comes in without a move.
  QAction* refresh =
      record->addAction(tr("Re&fresh"), QKeySequence(Qt::Key_F5), this, &MainWindow::refreshRecord);
  refresh->setObjectName(QStringLiteral("refresh"));
  // These follow the four moves, which keeps the indexes right, and are enabled and disabled along
  // with them.
  recordActions_.push_back(editMode_);
  recordActions_.push_back(discard);
  recordActions_.push_back(refresh);

  windowMenu_ =
      std::make_unique<WindowMenu>(host_.forms(), *area_, *menuBar()->addMenu(tr("&Window")));

  QToolBar* tools = addToolBar(tr("Records"));
  tools->setObjectName(QStringLiteral("tools"));
  tools->setMovable(false);
  // The moves and the edit mode go on the tool bar; Discard and Refresh stay in the menu only.
  for (QAction* action : recordActions_) {
    if (action != discard && action != refresh) tools->addAction(action);
  }
  tools->addSeparator();
  tools->addAction(undo_);
  tools->addAction(redo_);
  // Made last, as it is handed the finished menus and tool bar. updateRecordCommands uses it, so
  // that must not be called earlier.
  recordMenu_ = new RecordMenu(*this, host_, workspace_, {*edit, *record, *tools});
}

void MainWindow::moveRecord(host::RecordMove where) {
  if (host::RecordBinding* binding = workspace_.frontmost()) {
    // A failed move alone is no refusal: with no changes pending, nothing is said. Only a change
    // still held after the failure brings up the box.
    if (!binding->move(where) && binding->hasChanges()) {
      tellRefused(binding->form(), tr("The record stays until its change is corrected, undone "
                                      "or discarded."));
    }
  }
  updateRecordCommands();
}

void MainWindow::refreshRecord() {
  if (host::RecordBinding* binding = workspace_.frontmost()) {
    if (!binding->refresh() && binding->hasChanges()) {
      tellRefused(binding->form(), tr("The record stays until its change is corrected, undone "
                                      "or discarded."));
    }
  }
  updateRecordCommands();
}

void MainWindow::setEditMode(bool on) {
  host::RecordBinding* binding = workspace_.frontmost();
  if (binding == nullptr) return;
  // The action's check mark has already flipped by now. After a refusal, updateRecordCommands
  // below sets it back from the form's real mode.
  if (!workspace_.setEditMode(*binding, on)) {
    tellRefused(binding->form(), tr("Edit mode stays on until the change is corrected, undone "
                                    "or discarded."));
  }
  updateRecordCommands();
}

void MainWindow::undoOrRedo(bool redo) {
  // The shared pointer keeps the form alive while the engine changes its field.
  const std::shared_ptr<host::Form> form = host_.forms().activeForm();
  if (!form || form->focused() == nullptr || !form->focused()->isField()) return;
  if (redo) {
    host_.forms().redo(*form, *form->focused());
  } else {
    host_.forms().undo(*form, *form->focused());
  }
}

void MainWindow::chooseWorkspace() {
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Open workspace"));
  // A cancelled dialog gives an empty folder, and the present workspace stays.
  if (!folder.isEmpty()) openWorkspace(folder.toStdString());
}

void MainWindow::openWorkspace(const std::filesystem::path& folder) {
  if (workspaceOpening_) workspaceOpening_(folder);
  workspace_.open(folder);
  const QString name = QString::fromStdString(workspace_.name());
  // A workspace named "Shop" gives "Shop — Lexivet desktop"; one without a name leaves the plain
  // title.
  setWindowTitle(name.isEmpty() ? tr("Lexivet desktop") : tr("%1 — Lexivet desktop").arg(name));
  updateRecordCommands();
}

void MainWindow::closeForm(host::Form& form) {
  if (!host_.forms().closeForm(form)) {
    tellRefused(form, tr("The form stays open until the change is corrected, undone or "
                         "discarded."));
  }
}

// The order of the cases matters: a record deleted elsewhere gets its own question even if its
// post also waits. A form without a binding goes straight to the warning.
void MainWindow::tellRefused(host::Form& form, const QString& what, bool evenWhenItWaits) {
  host::RecordBinding* binding = workspace_.bindingOf(form);
  if (binding != nullptr && binding->isDeletedElsewhere()) {
    offerAddAgain(*binding);
    return;
  }
  // A change that a locked table or a silent server left waiting is posted by itself once it
  // answers: the status line says so, and a box would only stand in the way.
  if (!evenWhenItWaits && binding != nullptr && binding->postWaits()) return;
  host_.forms().userActivate(form);
  // The status line supplies the reason for the refusal. The three texts go into one arg() call,
  // which fills the places in a single pass, so a percent sign in a title or reason is not taken
  // for a place.
  QMessageBox::warning(
      this, tr("Change refused"),
      tr("The table did not take a change in %1:\n%2\n\n%3")
          .arg(toQString(form.title()), toQString(host_.forms().statusLine()), what));
  // The keys go back to the form that holds the refused value.
  activateWindow();
  windows_->focusActiveForm();
}

void MainWindow::offerAddAgain(host::RecordBinding& binding) {
  host_.forms().userActivate(binding.form());
  QMessageBox box(
      QMessageBox::Question, tr("Record deleted"),
      tr("%1.\n\nAdd it to %2 again, as the form shows it, or discard it?")
          .arg(toQString(host_.forms().statusLine()), toQString(binding.form().title())),
      QMessageBox::Cancel, this);
  QPushButton* add = box.addButton(tr("Add again"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
  box.setDefaultButton(add);
  box.exec();
  activateWindow();
  windows_->focusActiveForm();
  // Cancel or Escape matches neither button, so the record and its changes stay as they are.
  if (box.clickedButton() == add) {
    if (!binding.addAgain()) {
      // If the record still counts as deleted elsewhere, tellRefused leads back to this question.
      // Each round waits for the person's answer, and Cancel ends it.
      tellRefused(binding.form(), tr("The record stays until its change is corrected, undone "
                                     "or discarded."));
    }
  } else if (box.clickedButton() == discard) {
    binding.revert();
  }
  updateRecordCommands();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Posting comes before any closing, so a change refused here leaves all the forms open. A null
  // result means that nothing was refused.
  if (host::Form* refused = workspace_.postAll()) {
    event->ignore();
    // Told even if the change only waits; otherwise quitting would stop without a box to say why.
    tellRefused(*refused,
                tr("Lexivet keeps running until the change is corrected, undone or "
                   "discarded."),
                true);
    return;
  }
  // Every form gets its close events, so the checker lets go of its dictionaries.
  while (!host_.forms().forms().empty()) {
    host::Form& front = *host_.forms().forms().front();
    if (!host_.forms().closeForm(front)) {
      event->ignore();
      tellRefused(front, tr("Lexivet keeps running until the change is corrected, undone or "
                            "discarded."));
      return;
    }
  }
  event->accept();
}

void MainWindow::statusChanged() {
  statusLine_->setText(toQString(host_.forms().statusLine()));
}

void MainWindow::formOpened(host::Form& /*form*/) {
  updateRecordCommands();
}

void MainWindow::activeFormChanged(host::Form* /*active*/) {
  updateRecordCommands();
}

// The position text holds the form's title and the check mark its edit mode, so both are read
// again.
void MainWindow::formChanged(host::Form& /*form*/) {
  updateRecordCommands();
}

// Only Undo and Redo are refreshed for a field's change or a moved focus; the record commands wait
// for the other callbacks.
void MainWindow::fieldChanged(host::Form& /*form*/, host::UiObject& /*field*/) {
  updateUndoCommands();
}

void MainWindow::focusChanged(host::Form& /*form*/) {
  updateUndoCommands();
}

void MainWindow::recordShown(host::Form& /*form*/) {
  updateRecordCommands();
}

void MainWindow::updateUndoCommands() {
  const std::shared_ptr<host::Form> form = host_.forms().activeForm();
  const host::UiObject* field = form ? form->focused() : nullptr;
  const bool isField = field != nullptr && field->isField();
  // isField is true only when there is a form with a focused field, so the pointers are not
  // followed otherwise.
  undo_->setEnabled(isField && host_.forms().canUndo(*form, *field));
  redo_->setEnabled(isField && host_.forms().canRedo(*form, *field));
}

void MainWindow::updateRecordCommands() {
  updateUndoCommands();
  host::RecordBinding* binding = workspace_.frontmost();
  // Everything is switched by whether there is a binding; the loop after it then narrows the four
  // moves, such as Next where canMove() says no.
  for (QAction* action : recordActions_) action->setEnabled(binding != nullptr);
  for (const host::RecordMove where : {host::RecordMove::First, host::RecordMove::Prior,
                                       host::RecordMove::Next, host::RecordMove::Last}) {
    moveAction(where).setEnabled(binding != nullptr && binding->canMove(where));
  }
  recordMenu_->updateEnabled();
  // Holds back the action's signals until this function returns, as the check mark here only
  // reports the form's mode.
  const QSignalBlocker quiet(editMode_);
  editMode_->setChecked(binding != nullptr && binding->form().editMode());
  // Without an open binding the text is empty. A new record has no number to show, and others read
  // like "Orders: record 3 of 120".
  if (binding == nullptr || !binding->isOpen()) {
    recordPosition_->clear();
    return;
  }
  if (binding->isNew()) {
    recordPosition_->setText(tr("%1: new record").arg(toQString(binding->form().title())));
    return;
  }
  recordPosition_->setText(tr("%1: record %2 of %3")
                               .arg(toQString(binding->form().title()))
                               .arg(binding->recordNumber())
                               .arg(binding->recordCount()));
}

}  // namespace lexivet::gui
