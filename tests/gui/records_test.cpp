// The demo form over its table: moving between records, what is posted when, and what happens
// to a value that the table refuses.
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

using Records = DesktopFixture;

TEST_F(Records, TheUsualKeysMoveBetweenRecords) {
  startDesktop({});
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* number;
  };
  // One walk, not separate cases: each step starts from the record that the step before it left,
  // and the last returns to 1001 for the check that follows.
  const std::vector<Step> steps = {
      {Qt::Key_PageUp, Qt::NoModifier, "1001"},  // nothing before the first
      {Qt::Key_PageDown, Qt::NoModifier, "1002"}, {Qt::Key_End, Qt::ControlModifier, "1030"},
      {Qt::Key_PageDown, Qt::NoModifier, "1030"},  // nothing after the last
      {Qt::Key_PageUp, Qt::NoModifier, "1029"},   {Qt::Key_Home, Qt::ControlModifier, "1001"},
  };
  for (const Step& step : steps) {
    key(step.key, step.modifiers);
    EXPECT_EQ(value("Customers", "number"), step.number);
  }
  key(Qt::Key_PageDown);
  // A second field is compared as well, to show that the whole record changed and not the key
  // field alone.
  EXPECT_EQ(value("Customers", "name"), "Daniel Okafor");
  EXPECT_EQ(recordPosition(), "Customers: record 2 of 30");
}

TEST_F(Records, TypingNeedsEditMode) {
  startDesktop({});
  click("Customers", "city");
  // Outside edit mode the key is dropped, and the field keeps its text.
  type("x");
  EXPECT_EQ(value("Customers", "city"), "Pittsburgh");
  turnOnEditMode();
  // Asks the engine's own form, so the tool must have changed the state there and not just its
  // look.
  EXPECT_TRUE(engine().findForm("Customers")->editMode());
  click("Customers", "city");
  type("x");
  EXPECT_EQ(value("Customers", "city"), "Pittsburghx");
}

TEST_F(Records, QuittingPostsAnUnpostedChange) {
  startDesktop({});
  turnOnEditMode();
  click("Customers", "name");
  type(" Jr");
  // The change is still unposted in the field here, and closing the main window is what sends it
  // to the table.
  desktop().window().close();
  EXPECT_FALSE(desktop().window().isVisible());
  EXPECT_EQ(tableValue("1001", "Name"), "Margaret Holloway Jr");
}

TEST_F(Records, MemoLineBreaksAreStoredAsTyped) {
  startDesktop({});
  turnOnEditMode();
  selectAll("Customers", "notes");
  type("one");
  key(Qt::Key_Return);
  type("two");
  EXPECT_EQ(object("Customers", "notes").field.text.size(), 7u);
  key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(tableValue("1001", "Notes"), "one\ntwo");
}

TEST_F(Records, ARefusedValueStaysInItsFieldAndNothingMovesOrCloses) {
  startDesktop({});
  turnOnEditMode();
  selectAll("Customers", "number");
  type("1002");  // the key of the next record

  // The answer is arranged before each attempt, since the refusal's box comes up while the key or
  // the close is still being handled.
  answerNextBox();
  key(Qt::Key_PageDown);
  ASSERT_TRUE(box()) << "the refusal was not told";
  EXPECT_EQ(statusLine(), "Customer number 1002 is already used");
  EXPECT_EQ(value("Customers", "number"), "1002");
  EXPECT_EQ(value("Customers", "name"), "Margaret Holloway");
  EXPECT_EQ(recordPosition(), "Customers: record 1 of 30");

  // Closing the form tries to post as well, so the same refusal comes again and the form has to
  // stay open.
  answerNextBox();
  window("Customers").close();
  EXPECT_TRUE(box());
  EXPECT_NO_THROW((void)window("Customers"));

  answerNextBox();
  // The main window's close is held back in the same way, with the refused value still in its
  // field.
  desktop().window().close();
  EXPECT_TRUE(box());
  EXPECT_TRUE(desktop().window().isVisible());
  EXPECT_EQ(value("Customers", "number"), "1002");
  // The table still has the row under its old key, so none of the three attempts wrote anything.
  EXPECT_EQ(tableValue("1001", "Name"), "Margaret Holloway");

  // Corrected, it goes in.
  selectAll("Customers", "number");
  type("1031");
  // No answer is arranged this time, because a value that the table accepts raises no box. The row
  // is then found under its new key.
  desktop().window().close();
  EXPECT_FALSE(desktop().window().isVisible());
  EXPECT_EQ(tableValue("1031", "Name"), "Margaret Holloway");
}

// Another program's lock on the table, held by a real sqlite3 until `release`.
class TableLock {
 public:
  explicit TableLock(const std::filesystem::path& table) {
    process_.start(QStringLiteral("sqlite3"), {QString::fromStdString(table.string())});
    process_.write("begin exclusive;\n.print locked\n");
    while (!process_.readAllStandardOutput().contains("locked") &&
           process_.waitForReadyRead(10000)) {
    }
  }
  ~TableLock() { release(); }
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;
  void release() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.write("rollback;\n.quit\n");
    process_.closeWriteChannel();
    process_.waitForFinished(10000);
  }

 private:
  QProcess process_;
};

TEST_F(Records, ATableThatAnotherProgramLocksKeepsTheRecordAndItsChangeUntilItIsFree) {
  startDesktop({});
  turnOnEditMode();
  click("Customers", "name");
  type(" Jr");
  TableLock lock(dir_.path() / "workspace" / "customers.db");

  // Each key is answered at once, however long the lock is held; the deadline is wide, the
  // wait before this was seconds a key.
  const std::string waiting =
      "Another program is using the table customers. Try again in a moment.";
  for (const Qt::Key move : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageDown}) {
    QElapsedTimer took;
    took.start();
    key(move);
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_EQ(statusLine(), waiting);
    EXPECT_EQ(value("Customers", "number"), "1001");
    EXPECT_EQ(value("Customers", "name"), "Margaret Holloway Jr");
    EXPECT_EQ(recordPosition(), "Customers: record 1 of 30");
    EXPECT_TRUE(desktop().window().findChild<QAction*>(QStringLiteral("editMode"))->isEnabled());
  }
  // Typed on meanwhile, the change stays in the form.
  type(" II");
  EXPECT_EQ(value("Customers", "name"), "Margaret Holloway Jr II");
  EXPECT_EQ(tableValue("1001", "Name"), std::nullopt);  // the lock keeps this test out too

  // Once the lock is gone the change goes in by itself, and the status line stops saying so.
  lock.release();
  QElapsedTimer waited;
  waited.start();
  while (tableValue("1001", "Name") != "Margaret Holloway Jr II" && waited.elapsed() < 10000) {
    QTest::qWait(50);
  }
  EXPECT_EQ(tableValue("1001", "Name"), "Margaret Holloway Jr II");
  EXPECT_EQ(statusLine(), "");
  key(Qt::Key_PageDown);
  EXPECT_EQ(value("Customers", "number"), "1002");
  EXPECT_EQ(recordPosition(), "Customers: record 2 of 30");
}

}  // namespace
}  // namespace lexivet::gui::testing
