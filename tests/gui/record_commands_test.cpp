// The record commands and the Edit menu on the demo form, used as a person would: the tool bar,
// the keys, and the questions they ask answered.
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

using Answer = std::function<void(QDialog&)>;

// Presses the message box's button that bears `text`.
Answer press(const QString& text) {
  // The text is copied into the lambda, because the answer is stored and runs later from a timer,
  // when the caller's string may be gone.
  return [text](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      for (QAbstractButton* button : box->buttons()) {
        // Button labels carry an ampersand for the keyboard mnemonic, so it is taken out before
        // comparing: "&Delete" matches "Delete". The click ends the dialog, hence the immediate
        // return past the failure below.
        if (button->text().remove('&') == text) return button->click();
      }
    }
    // Reached for a dialog of another kind as well as for a message box without that button.
    // Rejecting it ends its modal loop, so that the test fails instead of hanging.
    ADD_FAILURE() << "no button " << text.toStdString();
    dialog.reject();
  };
}

// Enters the value asked for, a text or a number.
Answer enter(const QString& value) {
  return [value](QDialog& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (input == nullptr) {
      ADD_FAILURE() << "not a question: " << dialog.windowTitle().toStdString();
      return dialog.reject();
    }
    // The value always arrives as text. A dialog in number mode ignores the text value, so "12" is
    // turned into 12 for it.
    if (input->inputMode() == QInputDialog::IntInput) {
      input->setIntValue(value.toInt());
    } else {
      input->setTextValue(value);
    }
    input->accept();
  };
}

// A modal dialog holds up the command that opens it, so each test arranges the answer with
// whenAsked() first, then gives the command, and reads asked() last. The answer runs from a timer
// inside the dialog's own event loop.
class RecordCommands : public DesktopFixture {
 protected:
  void SetUp() override { startDesktop({}); }

  // Answers the next dialog once it shows; what it asked is in `asked()` afterwards.
  void whenAsked(Answer answer) {
    // Cleared here so that asked() stays empty if no dialog comes up, instead of repeating the
    // previous question.
    asked_.clear();
    answer_ = std::move(answer);
    // The raised counter is captured by value and marks this chain of polls. With 500 tries 10 ms
    // apart it waits about five seconds. The main window is the timer's context, so a pending poll
    // is dropped when that window is destroyed.
    QTimer::singleShot(0, &desktop().window(), [this, asking = ++asking_] { poll(asking, 500); });
  }
  [[nodiscard]] const std::string& asked() const { return asked_; }

  QAction& command(RecordMenu::Command c) { return desktop().window().recordMenu().action(c); }
  // A menu command by its words, as a person picks it.
  void pick(const QString& words) {
    // The search goes through all descendants of the main window, and the first match is the one
    // triggered.
    for (QAction* action : desktop().window().findChildren<QAction*>()) {
      if (action->text().remove('&') == words) return action->trigger();
    }
    ADD_FAILURE() << "no command " << words.toStdString();
  }
  std::string number() { return value("Customers", "number"); }

 private:
  void poll(int asking, int triesLeft) {
    // If question 1 brought no dialog, its polls are still running when question 2 raises the
    // counter to 2. The old chain then stops at its next turn and cannot answer the new dialog.
    if (asking != asking_) return;  // a later question took over
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      const auto* box = qobject_cast<QMessageBox*>(dialog);
      const auto* input = qobject_cast<QInputDialog*>(dialog);
      // Title and text are recorded before the answer runs, because the answer closes the dialog.
      // A dialog that is neither a message box nor an input dialog leaves just its title and the
      // colon.
      asked_ = (dialog->windowTitle() + ": " +
                (box != nullptr     ? box->text()
                 : input != nullptr ? input->labelText()
                                    : ""))
                   .toStdString();
      answer_(*dialog);
      return;
    }
    if (triesLeft > 0) {
      // A fresh timer, not a loop, so that control returns to the event loop and the dialog gets
      // its chance to show.
      QTimer::singleShot(10, &desktop().window(),
                         [this, asking, triesLeft] { poll(asking, triesLeft - 1); });
    }
  }

  Answer answer_;
  std::string asked_;
  int asking_ = 0;
};

TEST_F(RecordCommands, ANewRecordFromTheToolBarGoesInWithWhatIsTypedThere) {
  clickTool(command(RecordMenu::Command::NewRecord));
  EXPECT_EQ(number(), "");
  EXPECT_EQ(value("Customers", "name"), "");
  EXPECT_EQ(recordPosition(), "Customers: new record");
  // The command turns edit mode on by itself, so the typing below needs no further step.
  EXPECT_TRUE(desktop().window().editModeAction().isChecked());

  click("Customers", "number");
  type("1031");
  click("Customers", "name");
  type("Ada Byron");
  // Leaving the new record posts it. It became the last of 31, so the prior one is record 30.
  key(Qt::Key_PageUp);
  EXPECT_EQ(tableValue("1031", "Name"), "Ada Byron");
  EXPECT_EQ(number(), "1030");
  EXPECT_EQ(recordPosition(), "Customers: record 30 of 31");
}

TEST_F(RecordCommands, DeleteAsksFirstAndThenShowsTheNextRecordElseThePrior) {
  // Starts from record 2, which has a neighbour on either side.
  key(Qt::Key_PageDown);
  whenAsked(press("Cancel"));
  clickTool(command(RecordMenu::Command::DeleteRecord));
  EXPECT_EQ(asked(),
            "Delete record: Delete record 2 of 30 from Customers?\n\nIt cannot be brought back.");
  EXPECT_EQ(tableValue("1002", "Name"), "Daniel Okafor");
  EXPECT_EQ(number(), "1002");

  whenAsked(press("Delete"));
  // The same command by its keys. With 1002 gone, 1003 moves up into position 2 of the remaining
  // 29.
  key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(tableValue("1002", "Name"), std::nullopt);
  EXPECT_EQ(number(), "1003");
  EXPECT_EQ(recordPosition(), "Customers: record 2 of 29");

  // The last record has no next one, so after the deletion the prior one, 1029, is shown.
  key(Qt::Key_End, Qt::ControlModifier);
  whenAsked(press("Delete"));
  clickTool(command(RecordMenu::Command::DeleteRecord));
  EXPECT_EQ(tableValue("1030", "Name"), std::nullopt);
  EXPECT_EQ(number(), "1029");
  EXPECT_EQ(recordPosition(), "Customers: record 28 of 28");
}

TEST_F(RecordCommands, FindLooksInTheFieldThatHoldsTheCaretFromTheNextRecordRoundToTheFirst) {
  click("Customers", "city");
  struct Step {
    QString value;
    std::string number;  // shown afterwards
  };
  // The order matters, since each search starts from where the last one stopped. Record 1001 holds
  // "Pittsburgh" too, yet the first step passes on to 1018, because the search begins after the
  // current record.
  const std::vector<Step> steps = {
      {"PITTS", "1018"},  // "Pittsburg", letter case aside
      {"pitts", "1001"},  // round to the first, "Pittsburgh"
      {"waukee", "1006"},
  };
  for (const Step& step : steps) {
    whenAsked(enter(step.value));
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(asked(), "Find: Find in City:");
    EXPECT_EQ(number(), step.number) << step.value.toStdString();
  }
  // A search without a match leaves the record where it is and reports on the status line.
  whenAsked(enter("Atlantis"));
  key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(number(), "1006");
  EXPECT_EQ(statusLine(), "No record holds \"Atlantis\" in City");

  // The value asked for last is offered again.
  whenAsked([](QDialog& dialog) {
    const auto* input = qobject_cast<QInputDialog*>(&dialog);
    // If the dialog were of another kind, the empty text would fail the comparison without a null
    // pointer being followed.
    EXPECT_EQ(input ? input->textValue() : QString(), "Atlantis");
    dialog.reject();
  });
  key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(number(), "1006");
}

TEST_F(RecordCommands, GoToAsksForARecordNumber) {
  whenAsked(enter("12"));
  key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(asked(), "Go to record: Record number (1 to 30):");
  EXPECT_EQ(number(), "1012");
  EXPECT_EQ(recordPosition(), "Customers: record 12 of 30");
}

TEST_F(RecordCommands, CutCopyPasteAndSelectAllWorkOnTheFieldWithTheCaretAndUndo) {
  turnOnEditMode();
  click("Customers", "city");
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selection("Customers", "city"), "Pittsburgh");
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Pittsburgh");

  click("Customers", "name");
  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(value("Customers", "name"), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Margaret Holloway");
  // Puts the cut name back, with the caret behind it, which is why the next paste is appended.
  key(Qt::Key_V, Qt::ControlModifier);
  // A copied cell's line break does not go into a one-line field.
  QGuiApplication::clipboard()->setText(QStringLiteral("Pittsburgh\n"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(value("Customers", "name"), "Margaret HollowayPittsburgh");

  struct Step {
    const char* undone;
    std::string name;
  };
  // Undo takes the edits back one at a time, newest first: second paste, first paste, cut.
  for (const Step& step : {Step{"the second paste", "Margaret Holloway"}, Step{"the first", ""},
                           Step{"the cut", "Margaret Holloway"}}) {
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(value("Customers", "name"), step.name) << step.undone;
  }
  key(Qt::Key_PageDown);
  EXPECT_EQ(tableValue("1001", "Name"), "Margaret Holloway");
}

TEST_F(RecordCommands, TypingOrPastingOutsideEditModeSaysSoOnTheStatusLine) {
  click("Customers", "city");
  type("x");
  EXPECT_EQ(statusLine(), "Press F9 or Edit mode to change this record");
  EXPECT_EQ(value("Customers", "city"), "Pittsburgh");

  desktop().host().forms().message(U"");
  QGuiApplication::clipboard()->setText(QStringLiteral("Erie"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(statusLine(), "Press F9 or Edit mode to change this record");
  EXPECT_EQ(value("Customers", "city"), "Pittsburgh");
}

TEST_F(RecordCommands, ADuplicateKeyIsToldInThePersonsWords) {
  key(Qt::Key_PageDown);
  turnOnEditMode();
  selectAll("Customers", "number");
  type("1001");
  // Arranged before the key, because leaving the record is what posts the duplicate and raises the
  // box.
  answerNextBox();
  key(Qt::Key_PageDown);
  ASSERT_TRUE(box());
  EXPECT_NE(box()->text.indexOf("Customer number 1001 is already used"), -1)
      << box()->text.toStdString();
  // The wording of the database's constraint must not show through in the message.
  EXPECT_EQ(box()->text.indexOf("UNIQUE"), -1) << box()->text.toStdString();
  EXPECT_EQ(statusLine(), "Customer number 1001 is already used");
}

TEST_F(RecordCommands, DiscardChangesAsksFirstWhenThereIsSomethingToDiscard) {
  // Nothing to discard: no question.
  whenAsked(press("Cancel"));
  pick("Discard changes");
  // Polls come about every 10 ms, so this leaves time for a few of them to notice a dialog.
  QTest::qWait(20);
  EXPECT_EQ(asked(), "");

  turnOnEditMode();
  click("Customers", "city");
  type("x");
  struct Case {
    const char* answer;
    std::string city;
  };
  // Cancel has to come first: it keeps the typed "x", which Discard then needs in order to have
  // something to ask about.
  for (const Case& c : {Case{"Cancel", "Pittsburghx"}, Case{"Discard", "Pittsburgh"}}) {
    whenAsked(press(c.answer));
    pick("Discard changes");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the question and leaves the rest open.
    EXPECT_EQ(asked().rfind("Discard changes: Discard the changes to this record of Customers?", 0),
              0u)
        << asked();
    EXPECT_EQ(value("Customers", "city"), c.city) << c.answer;
  }
  EXPECT_EQ(tableValue("1001", "City"), "Pittsburgh");
}

}  // namespace
}  // namespace lexivet::gui::testing
