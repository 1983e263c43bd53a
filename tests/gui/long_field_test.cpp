// A multi-line field as long as the check takes (15,000 characters): a scroll bar and the wheel
// scroll it a whole line at a time, and Page Up, Page Down, Ctrl+Home and Ctrl+End move its
// caret, while the Record menu's Ctrl keys still move between records.
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "host/sqlite_handle.h"
#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

class LongField : public DesktopFixture {
 protected:
  void SetUp() override {
    startDesktop({});
    // Sentences, with a line break now and then, to 15,000 characters.
    std::string notes;
    for (int i = 0; notes.size() < 15000; ++i) {
      notes += "Called about the parcel number " + std::to_string(i) + " again.";
      notes += i % 7 == 6 ? "\n" : " ";
    }
    notes.resize(15000);
    text_ = notes;
    host::sqlite::Connection db;
    ASSERT_TRUE(db.open(dir_.path() / "workspace" / "customers.db", true));
    host::sqlite::Statement st(db.get(), "UPDATE records SET Notes = ?1 WHERE CustomerNo = '1001'");
    ASSERT_TRUE(st.ok());
    st.bind(1, notes);
    ASSERT_EQ(st.step(), SQLITE_DONE);
    desktop().window().findChild<QAction*>("refresh")->trigger();
    ASSERT_EQ(value("Customers", "notes").size(), 15000u);
  }

  FieldItem& notes() { return dynamic_cast<FieldItem&>(item("Customers", "notes")); }

  void wheel(int notches) {
    FieldItem& field = notes();
    const QPointF at = field.rect().center();
    QWheelEvent event(at, field.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&field, &event);
    QApplication::processEvents();
  }

  std::size_t caret() { return object("Customers", "notes").field.caret; }

  std::string text_;
};

TEST_F(LongField, ShowsAScrollBarThatTheWheelMovesALineAtATime) {
  FieldItem& field = notes();
  field.repaint();
  ASSERT_NE(field.scrollBar(), nullptr);
  EXPECT_TRUE(field.scrollBar()->isVisible());
  EXPECT_GT(field.scrollBar()->maximum(), 100);
  EXPECT_EQ(field.firstLineShown(), 0);
  wheel(2);
  EXPECT_EQ(field.firstLineShown(), 6);
  EXPECT_EQ(field.scrollBar()->value(), 6);
  wheel(-1);
  EXPECT_EQ(field.firstLineShown(), 3);
  field.scrollBar()->setValue(field.scrollBar()->maximum());
  EXPECT_EQ(field.firstLineShown(), field.scrollBar()->maximum());
  wheel(5);  // nothing beyond the last page
  EXPECT_EQ(field.firstLineShown(), field.scrollBar()->maximum());
  // The record did not move.
  EXPECT_EQ(value("Customers", "number"), "1001");
}

// The top of the text area is the top of a line: no line is cut in half, whatever was scrolled.
TEST_F(LongField, ScrollsByWholeLinesSoNoLineIsCut) {
  FieldItem& field = notes();
  wheel(1);
  field.repaint();
  const QImage at1 = field.grab().toImage();
  wheel(-1);
  field.repaint();
  const QImage at0 = field.grab().toImage();
  // Scrolling one notch moves the picture by exactly three lines' height: the rows of the
  // first picture from three lines down are the second's top rows.
  const int frame = 3;
  const auto lineHeight = static_cast<int>(field.lineHeight());
  ASSERT_GT(lineHeight, 0);
  int same = 0;
  const int rows = at0.height() - 2 * frame - 3 * lineHeight - 2 * lineHeight;
  for (int y = frame + 1; y < frame + 1 + rows; ++y) {
    bool row = true;
    for (int x = frame + 2; x < at0.width() - field.scrollBar()->width() - frame - 2; ++x) {
      if (at0.pixel(x, y + 3 * lineHeight) != at1.pixel(x, y)) {
        row = false;
        break;
      }
    }
    same += row ? 1 : 0;
  }
  EXPECT_EQ(same, rows);
}

TEST_F(LongField, PageKeysAndControlHomeAndEndMoveTheCaretInsideIt) {
  click("Customers", "notes");
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(caret(), 0u);
  EXPECT_EQ(value("Customers", "number"), "1001");
  key(Qt::Key_PageDown);
  const std::size_t pageDown = caret();
  EXPECT_GT(pageDown, 100u);
  EXPECT_EQ(value("Customers", "number"), "1001");
  EXPECT_GT(notes().firstLineShown(), 0);
  key(Qt::Key_PageUp);
  EXPECT_EQ(caret(), 0u);
  EXPECT_EQ(notes().firstLineShown(), 0);
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(caret(), 15000u);
  notes().repaint();
  EXPECT_EQ(notes().firstLineShown(), notes().scrollBar()->maximum());
  EXPECT_EQ(value("Customers", "number"), "1001");

  // The Record menu's keys that never belong to a field still move between records.
  key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(value("Customers", "number"), "1002");
  key(Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value("Customers", "number"), "1001");
  key(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value("Customers", "number"), "1030");
  // Outside a multi-line field, the page keys move between records as they did.
  click("Customers", "city");
  key(Qt::Key_PageUp);
  EXPECT_EQ(value("Customers", "number"), "1029");
}

}  // namespace
}  // namespace lexivet::gui::testing
