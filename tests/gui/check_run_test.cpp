// The checker at work on the demo form, used with the mouse and the keyboard.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

// Lists "Please" but not "recieve", so a run on the first customer's stored note stops at its
// second word. "Plese" and "teh" are not listed either, so the typed notes below stop at their
// first.
const std::vector<std::string> kWords = {"Please", "call", "back", "the", "is", "parcel"};

// Both helpers act on forms already on the screen, so a test calls startDesktop before either of
// them.
class CheckRun : public DesktopFixture {
 protected:
  // A new note typed over the first customer's, and a check run started on it.
  void checkTypedNote(const QString& note) {
    turnOnEditMode();
    selectAll("Customers", "notes");
    type(note);
    // A fatal assertion in a helper leaves just the helper: if the typing did not take, the check
    // is not started, but the calling test still goes on to its own expectations.
    ASSERT_EQ(value("Customers", "notes"), note.toStdString());
    click("Lexivet", "b1");
  }

  // Types over what the change-to field holds.
  void changeTo(const QString& word) {
    // The field already holds the flagged word after a stop, so without the selection the new
    // letters would be added to it instead of replacing it.
    selectAll("Lexivet", "f2");
    type(word);
  }
};

// One pixel of exactly the highlight colour is enough, so the selection's background counts even
// where the glyphs cover part of it. An image without pixels gives false.
bool showsSelection(const QImage& image, const QColor& highlight) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == highlight) return true;
    }
  }
  return false;
}

// The list holds the right spelling of every word in the stored note, which leaves "recieve",
// "tommorow" and "adress" to be flagged in turn.
TEST_F(CheckRun, ASuggestionClickedFillsTheChangeToFieldAndADoubleClickChangesTheWord) {
  startDesktop({.words = {"Please", "receive", "the", "parcel", "tomorrow", "at", "address", "on",
                          "file", "Thank", "you"}});
  click("Customers", "notes");
  click("Lexivet", "b1");
  ASSERT_EQ(selection("Customers", "notes"), "recieve");
  auto* list = desktop().window().findChild<QListWidget*>("suggestions");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  ASSERT_GE(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "receive");

  // visualItemRect answers in the viewport's coordinates, which is why the clicks go to the
  // viewport and not to the list itself.
  const QPoint first = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first);
  EXPECT_EQ(value("Lexivet", "f2"), "receive");
  EXPECT_EQ(value("Lexivet", "f1"), "FOUND:  receive");
  // A click in the list must not count as leaving the checker, or the replacement that the double
  // click makes next would be refused.
  EXPECT_EQ(value("Lexivet", "lostfocus"), "0");
  EXPECT_EQ(value("Customers", "notes"),
            "Please recieve the parcel tommorow at the adress on file. Thank you.");

  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first);
  EXPECT_EQ(value("Customers", "notes"),
            "Please receive the parcel tommorow at the adress on file. Thank you.");
  // The run moves on by itself after the change: "the" and "parcel" are listed, so the next stop
  // is "tommorow", and the list is filled afresh for it.
  EXPECT_EQ(selection("Customers", "notes"), "tommorow");
  ASSERT_GE(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "tomorrow");
}

// The change-to field takes only the keys of its filter and looks its text up after each one;
// cut and paste there are the keys that make them, so neither can pass the filter or the lookup.
TEST_F(CheckRun, PasteAndCutInTheChangeToFieldGoThroughItsKeys) {
  startDesktop({.words = {"cafe", "cab"}});
  click("Lexivet", "f2");
  // Of these six characters the filter drops "1" and "é", which leaves c, a, f, e: a listed word.
  QGuiApplication::clipboard()->setText(QStringLiteral("ca1f\u00e9e"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(value("Lexivet", "f2"), "cafe");
  EXPECT_EQ(value("Lexivet", "f1"), "FOUND:  cafe");

  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(value("Lexivet", "f2"), "");
  // With the field emptied the finder shows nothing at all, not NOT FOUND.
  EXPECT_EQ(value("Lexivet", "f1"), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("cafe"));
}

TEST_F(CheckRun, MovingToAnotherRecordEndsTheRunAndWritesNothingThere) {
  startDesktop({.words = kWords});
  click("Customers", "notes");
  click("Lexivet", "b1");
  ASSERT_EQ(selection("Customers", "notes"), "recieve");
  clickTool(desktop().window().moveAction(host::RecordMove::Next));
  ASSERT_EQ(recordPosition(), "Customers: record 2 of 30");
  const std::string second = value("Customers", "notes");
  click("Lexivet", "b3");
  EXPECT_EQ(statusLine(), "NOTHING TO REPLACE");
  click("Lexivet", "B11");
  EXPECT_EQ(statusLine(), "NOTHING TO ADD");
  EXPECT_EQ(value("Customers", "notes"), second);
  // Leaving the second record is what would post a change made to it, so the table is read after
  // this move and not before.
  clickTool(desktop().window().moveAction(host::RecordMove::First));
  EXPECT_EQ(tableValue("1002", "Notes"), second);
}

TEST_F(CheckRun, CorrectsATypedNoteAndTheTableKeepsIt) {
  startDesktop({.words = kWords});
  checkTypedNote("Plese call back");

  EXPECT_EQ(selection("Customers", "notes"), "Plese");
  EXPECT_EQ(value("Lexivet", "f2"), "Plese");
  EXPECT_EQ(value("Lexivet", "f1"), "NOT FOUND");
  // The stop brings the checker to the front, so the selection looked for next has to be painted
  // in a form that is not the active one.
  EXPECT_EQ(activeForm(), "Lexivet");
  const QImage note = item("Customers", "notes").grab().toImage();
  EXPECT_TRUE(showsSelection(note, QApplication::palette().highlight().color()))
      << "the flagged word is not shown selected";

  changeTo("Please");
  EXPECT_EQ(value("Lexivet", "f1"), "FOUND:  Please");
  click("Lexivet", "b3");
  EXPECT_EQ(value("Customers", "notes"), "Please call back");
  // "call" and "back" are listed, so this one replacement ends the run and the notes' form becomes
  // active again, ready for the key below.
  EXPECT_EQ(statusLine(), "Lexivet is finished");
  EXPECT_EQ(activeForm(), "Customers");

  // Inside the notes Page Down is the field's; Ctrl+Page Down moves on from anywhere.
  key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(value("Customers", "number"), "1002");
  EXPECT_EQ(tableValue("1001", "Notes"), "Please call back");
}

TEST_F(CheckRun, UndoingTheReplacementBringsTheOldTextBack) {
  startDesktop({.words = kWords});
  checkTypedNote("Plese call back");
  changeTo("Please");
  click("Lexivet", "b3");
  ASSERT_EQ(value("Customers", "notes"), "Please call back");

  click("Customers", "notes");
  // The whole replacement is a single undo step: one key press restores "Plese", and one redo
  // brings "Please" back.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value("Customers", "notes"), "Plese call back");
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value("Customers", "notes"), "Please call back");
}

TEST_F(CheckRun, ClickingIntoTheFormAfterTheHighlightRefusesTheChange) {
  startDesktop({.words = kWords});
  checkTypedNote("teh is teh");
  ASSERT_EQ(selection("Customers", "notes"), "teh");

  // This click, not the typing after it, is what spoils the run: going back to the change-to field
  // does not make the replacement allowed again.
  click("Customers", "notes");
  changeTo("the");
  // Arranged before the click on b3, because the box comes up while that click is being handled.
  answerNextBox();
  click("Lexivet", "b3");

  ASSERT_TRUE(box()) << "no message box";
  EXPECT_EQ(box()->title.toStdString(), "RUN Orthra again");
  EXPECT_EQ(box()->text.toStdString(),
            "May not replace word if\nLexivet focus has changed\nor if table is read only.");
  EXPECT_EQ(value("Customers", "notes"), "teh is teh");
}

TEST_F(CheckRun, TheWordFinderAnswersEveryKeyTypedIntoTheChangeToField) {
  startDesktop({.words = kWords});
  click("Lexivet", "f2");
  struct Step {
    QString keys;
    std::string f2;
    std::string f1;
  };
  // The steps build on each other: each types at the end of what the one before left, so "par" and
  // "cel" make "parcel" and the backspace leaves "parce". A mere beginning of a listed word is not
  // found.
  const std::vector<Step> steps = {
      {"par", "par", "NOT FOUND"},
      {"3", "par", "NOT FOUND"},  // not a letter: the finder drops the key
      {"cel", "parcel", "FOUND:  parcel"},
      {"\b", "parce", "NOT FOUND"},
      {"l", "parcel", "FOUND:  parcel"},
  };
  for (const Step& step : steps) {
    type(step.keys);
    EXPECT_EQ(value("Lexivet", "f2"), step.f2) << "after " << step.keys.toStdString();
    EXPECT_EQ(value("Lexivet", "f1"), step.f1) << "after " << step.keys.toStdString();
  }
  // Upper case finds the word as the dictionary spells it.
  selectAll("Lexivet", "f2");
  type("PARCEL");
  EXPECT_EQ(value("Lexivet", "f1"), "FOUND:  parcel");
}

TEST_F(CheckRun, APressedButtonShowsItsSunkenCopyForAMoment) {
  startDesktop({.pressMilliseconds = 80, .words = kWords});
  click("Lexivet", "B11");
  EXPECT_EQ(statusLine(), "NOTHING TO ADD");
  // The press is a matter of the screen alone: the form's object stays visible while its widget is
  // hidden.
  EXPECT_TRUE(object("Lexivet", "B11").visible());
  EXPECT_TRUE(item("Lexivet", "B11").isHidden()) << "the press did not show";
  EXPECT_FALSE(item("Lexivet", "B12").isHidden());
  // Well past the 80 milliseconds of the press, so the raised button must be back by now.
  QTest::qWait(150);
  EXPECT_FALSE(item("Lexivet", "B11").isHidden()) << "the button stayed down";
}

TEST_F(CheckRun, TheFinishedNoticeBlinksOnTheScreen) {
  startDesktop({.words = kWords});
  std::vector<std::string> shownAtPauses;
  // Set before the run starts, since the whole notice blinks within the click on b1. Each pause
  // records the status line as it stands at that moment.
  desktop().frontEnd().setPauseObserver([&](int) { shownAtPauses.push_back(statusLine()); });
  checkTypedNote("Please call back");

  std::vector<std::string> blink;
  // Five rounds of blank then text make ten pauses, and the comparison also fails on one too many
  // or in the wrong order.
  for (int i = 0; i < 5; ++i) {
    blink.push_back("");
    blink.push_back("Lexivet is finished");
  }
  EXPECT_EQ(shownAtPauses, blink);
  EXPECT_EQ(activeForm(), "Customers");
}

}  // namespace
}  // namespace lexivet::gui::testing
