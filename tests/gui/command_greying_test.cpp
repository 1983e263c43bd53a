// Undo, Redo and the record moves are greyed out where they can do nothing.
#include <QTest>

#include <gtest/gtest.h>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

using Greying = DesktopFixture;

// The record moves that are enabled, as F, P, N and L.
std::string enabledMoves(MainWindow& window) {
  std::string moves;
  for (const auto& [move, letter] : {std::pair{host::RecordMove::First, 'F'},
                                     {host::RecordMove::Prior, 'P'},
                                     {host::RecordMove::Next, 'N'},
                                     {host::RecordMove::Last, 'L'}}) {
    moves += window.moveAction(move).isEnabled() ? letter : '-';
  }
  return moves;
}

TEST_F(Greying, FirstAndPriorAreGreyAtTheFirstRecordNextAndLastAtTheLast) {
  startDesktop({});
  MainWindow& w = desktop().window();
  EXPECT_EQ(enabledMoves(w), "--NL");
  key(Qt::Key_PageDown);
  EXPECT_EQ(enabledMoves(w), "FPNL");
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(recordPosition(), "Customers: record 30 of 30");
  EXPECT_EQ(enabledMoves(w), "FP--");
  clickTool(w.moveAction(host::RecordMove::First));
  EXPECT_EQ(enabledMoves(w), "--NL");
  // A move that the window did not make, as a check of the table makes them.
  desktop().workspace().frontmost()->move(host::RecordMove::Last);
  EXPECT_EQ(recordPosition(), "Customers: record 30 of 30");
  EXPECT_EQ(enabledMoves(w), "FP--");
}

TEST_F(Greying, UndoAndRedoAreGreyUnlessTheFocusedFieldHasAnEditToTakeBack) {
  startDesktop({});
  MainWindow& w = desktop().window();
  auto commands = [&w] {
    return std::string(w.undoAction().isEnabled() ? "U" : "-") +
           (w.redoAction().isEnabled() ? "R" : "-");
  };
  click("Customers", "city");
  EXPECT_EQ(commands(), "--");
  turnOnEditMode();
  click("Customers", "city");
  type("x");
  EXPECT_EQ(commands(), "U-");
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value("Customers", "city"), "Pittsburgh");
  EXPECT_EQ(commands(), "-R");
  click("Customers", "name");  // a field with no edits of its own
  EXPECT_EQ(commands(), "--");
  click("Customers", "city");
  EXPECT_EQ(commands(), "-R");
  turnOnEditMode();  // off again: the form takes no edits
  EXPECT_EQ(commands(), "--");
  turnOnEditMode();
  EXPECT_EQ(commands(), "-R");
  key(Qt::Key_PageDown);  // another record starts with nothing to undo
  EXPECT_EQ(commands(), "--");
}

}  // namespace
}  // namespace lexivet::gui::testing
