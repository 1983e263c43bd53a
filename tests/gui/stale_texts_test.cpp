// Nothing stays on screen once it stops being true: the status line, the change-to field, its
// answer and the suggestions after the target form or the checker closed or the record moved,
// the Spelling menu's word commands while no word is flagged; a finished check leaves a notice
// until the next action.
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "app/stale_texts.h"
#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

const std::vector<std::string> kWords = {"Please", "the", "parcel",  "at",       "on",     "file",
                                         "Thank",  "you", "receive", "tomorrow", "address"};

class StaleTexts : public DesktopFixture {
 protected:
  // The first customer's notes checked: "recieve" flagged, its suggestion shown.
  void flagInNotes() {
    startDesktop({.words = kWords});
    flagAgain();
  }
  void flagAgain() {
    click("Customers", "notes");
    key(Qt::Key_F7);
    ASSERT_EQ(selection("Customers", "notes"), "recieve");
    ASSERT_EQ(statusLine(), "CHECKING WORDS");
    ASSERT_TRUE(suggestionsShown());
  }

  bool suggestionsShown() { return desktop().suggestions().isVisible(); }

  // Lets the deferred tidying after a close run.
  static void settle() { QTest::qWait(20); }

  std::vector<bool> wordCommandsEnabled() {
    std::vector<bool> enabled;
    auto* menu = desktop().window().findChild<QMenu*>("spelling");
    for (const QAction* action : menu->actions()) {
      const QString name = action->text();
      if (name == "&Skip or change" || name == "&Add to dictionary" || name == "C&hange all" ||
          name == "&Ignore all") {
        enabled.push_back(action->isEnabled());
      }
    }
    return enabled;
  }
};

TEST_F(StaleTexts, ClosingTheTargetFormOrTheCheckerClearsTheRunsTexts) {
  flagInNotes();
  desktop().window().closeForm(*engine().findForm("Customers"));
  settle();
  EXPECT_EQ(statusLine(), "");
  EXPECT_FALSE(suggestionsShown());

  desktop().window().openWorkspace(dir_.path() / "workspace");
  flagAgain();
  desktop().window().closeForm(*engine().findForm("Lexivet"));
  settle();
  EXPECT_EQ(statusLine(), "");
  EXPECT_FALSE(suggestionsShown());
  // Opened again (F7 opens it), the checker shows nothing of the old run.
  key(Qt::Key_F7);
  settle();
  EXPECT_NE(statusLine(), "CHECKING WORDS");
  EXPECT_FALSE(suggestionsShown());
}

TEST_F(StaleTexts, ARecordMoveThatAbandonsTheRunClearsTheChangeToFieldAndTheSuggestions) {
  flagInNotes();
  EXPECT_EQ(value("Lexivet", "f2"), "recieve");
  clickTool(desktop().window().moveAction(host::RecordMove::Next));
  settle();
  EXPECT_EQ(value("Lexivet", "f2"), "");
  EXPECT_EQ(value("Lexivet", "f1"), "");
  EXPECT_EQ(statusLine(), "");
  EXPECT_FALSE(suggestionsShown());
  EXPECT_EQ(wordCommandsEnabled(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(StaleTexts, NotFoundNeverStandsBesideAnEmptyChangeToField) {
  flagInNotes();
  ASSERT_EQ(value("Lexivet", "f1"), "NOT FOUND");
  // A new pass on a field with nothing to check empties the change-to field (the check put the
  // form in edit mode).
  selectAll("Customers", "city");
  key(Qt::Key_Delete);
  key(Qt::Key_F7);
  EXPECT_EQ(statusLine(), "FIELD IS EMPTY, READ ONLY, NOT SELECTED, or > 15K");
  EXPECT_EQ(value("Lexivet", "f2"), "");
  EXPECT_EQ(value("Lexivet", "f1"), "");
}

TEST_F(StaleTexts, TheWordCommandsAreGreyedWhileNoWordIsFlagged) {
  startDesktop({.words = kWords});
  EXPECT_EQ(wordCommandsEnabled(), (std::vector<bool>{false, false, false, false}));
  click("Customers", "notes");
  key(Qt::Key_F7);
  EXPECT_EQ(wordCommandsEnabled(), (std::vector<bool>{true, true, true, true}));
  for (int i = 0; i < 3; ++i) key(Qt::Key_F8);  // skips the three words
  EXPECT_EQ(statusLine(), "Lexivet is finished");
  EXPECT_EQ(wordCommandsEnabled(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(StaleTexts, AFinishedCheckLeavesANoticeUntilTheNextActionOrItsDismissal) {
  startDesktop({.words = kWords});
  app::StaleTexts& stale = desktop().staleTexts();
  click("Customers", "notes");
  key(Qt::Key_F7);
  for (int i = 0; i < 3; ++i) key(Qt::Key_F8);
  EXPECT_EQ(statusLine(), "Lexivet is finished");
  EXPECT_TRUE(stale.finishedNotice().isVisible());
  QTest::qWait(50);
  EXPECT_TRUE(stale.finishedNotice().isVisible()) << "the notice went by itself";
  EXPECT_EQ(statusLine(), "Lexivet is finished");
  click("Customers", "name");
  EXPECT_FALSE(stale.finishedNotice().isVisible());

  key(Qt::Key_F7);  // the name: Margaret Holloway, both unlisted
  key(Qt::Key_F8);
  key(Qt::Key_F8);
  ASSERT_TRUE(stale.finishedNotice().isVisible());
  QTest::mouseClick(&stale.dismissButton(), Qt::LeftButton);
  EXPECT_FALSE(stale.finishedNotice().isVisible());
}

}  // namespace
}  // namespace lexivet::gui::testing
