// Marks as you type on the desktop: the red wavy underline under an unlisted word of the demo's
// note, the context menu that a right click on it brings up, and Spelling > Mark as you type.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/marking_menu.h"
#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

// The first record's note: "Please recieve the parcel tommorow at the adress on file. Thank you."
const std::vector<std::string> kWords = {"Please", "receive", "the",    "parcel", "tomorrow",
                                         "at",     "address", "on",     "file",   "Thank",
                                         "you",    "relieve", "deceive"};

// The limits leave room for blended edges of the line. Black text fails on red, and a white ground
// fails on green and blue.
bool isRed(QColor c) {
  return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

class TypingMarksOnDesktop : public DesktopFixture {
 protected:
  // The cast to a reference throws if the item is of another kind, so a wrong name ends the test
  // with an error.
  FieldItem& notes() { return dynamic_cast<FieldItem&>(item("Customers", "notes")); }

  // Where the word's characters lie across the field's first line, in its pixels.
  std::pair<int, int> wordColumns(const std::string& word) {
    // This offset counts bytes and is compared with character positions below. The two agree
    // because the note is plain ASCII.
    const std::size_t start = value("Customers", "notes").find(word);
    // The function goes on after this failure. With no match the start is the largest possible
    // number, every column is skipped, and the result is -1, -1.
    EXPECT_NE(start, std::string::npos) << word;
    FieldItem& field = notes();
    int from = -1;
    int to = -1;
    for (int x = 0; x < field.width(); ++x) {
      const std::size_t at = field.positionAt(QPoint(x, 8));
      // Both ends are left out to keep clear of the neighbouring words. "parcel" starts at 19 and
      // has 6 letters, so positions 20 to 24 count, while 19 and 25 do not.
      if (at <= start || at >= start + word.size()) continue;
      if (from < 0) from = x;
      to = x;
    }
    return {from, to};
  }

  // Red pixels in the field's columns of the word, from its top to its bottom.
  int redUnder(const std::string& word) {
    const auto [from, to] = wordColumns(word);
    const QImage image = notes().grab().toImage();
    int red = 0;
    // For a word that was not found, from and to are -1. The loop then runs from 0 to -1, which is
    // not at all, and the count is 0.
    for (int x = std::max(from, 0); x <= to; ++x) {
      for (int y = 0; y < image.height() / 2; ++y) red += isRed(image.pixelColor(x, y)) ? 1 : 0;
    }
    return red;
  }

  // Reads the marks from the engine's field state, not from the screen, so a test can tell a
  // missing mark from one that is not painted.
  std::vector<std::string> markedWords() {
    const host::FieldState& f = object("Customers", "notes").field;
    std::vector<std::string> words;
    for (const host::MarkedRange& m : f.marks) {
      words.push_back(host::toUtf8(f.text.substr(m.start, m.length)));
    }
    return words;
  }

  // Right-clicks the middle of the word; `withMenu` sees the menu while it is up and picks an
  // item or closes it.
  void rightClick(const std::string& word, std::function<void(QMenu&)> withMenu) {
    // The failed assertion leaves this helper alone. The calling test carries on with whatever it
    // had gathered.
    const auto [from, to] = wordColumns(word);
    ASSERT_GE(from, 0) << word;
    bool seen = false;
    // Started before the click, because the menu comes and goes while the click is being handled.
    // The poll finds it from inside the menu's event loop.
    QTimer::singleShot(0, &notes(), [&] { pollForMenu(withMenu, seen, 200); });
    QTest::mouseClick(&notes(), Qt::RightButton, Qt::NoModifier, QPoint((from + to) / 2, 8));
    ASSERT_TRUE(seen) << "no menu came up on " << word;
  }

  // A disabled item gets a "-" in front, and the mnemonic ampersands stay, so a greyed Cut reads
  // "-Cu&t".
  static std::vector<std::string> labels(const QMenu& menu) {
    std::vector<std::string> names;
    for (const QAction* action : menu.actions()) {
      names.push_back((action->isEnabled() ? "" : "-") + action->text().toStdString());
    }
    return names;
  }

  static void pick(QMenu& menu, int index) {
    QAction* action = menu.actions().at(index);
    // Clicks the middle of the item's rectangle, so that the menu handles the choice and closes as
    // it would for a person.
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(action).center());
  }

 private:
  void pollForMenu(const std::function<void(QMenu&)>& withMenu, bool& seen, int triesLeft) {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      seen = true;
      withMenu(*menu);
      // Picking an item has already closed the menu. A callback that just reads the labels leaves
      // it open, and the click would then never return.
      if (menu->isVisible()) menu->close();
      return;
    }
    // With 200 tries 10 ms apart, a menu has about two seconds to appear.
    if (triesLeft > 0) {
      QTimer::singleShot(10, &notes(), [this, withMenu, &seen, triesLeft] {
        pollForMenu(withMenu, seen, triesLeft - 1);
      });
    }
  }
};

TEST_F(TypingMarksOnDesktop, AMarkedWordIsUnderlinedInRedAndNothingElseIs) {
  startDesktop({.words = kWords});
  ASSERT_EQ(markedWords(), (std::vector<std::string>{"recieve", "tommorow", "adress"}));
  EXPECT_GT(redUnder("recieve"), 0) << "no red underline under a marked word";
  // "parcel" is in the word list and serves as the control: the red must come from the mark and
  // not from the field's other painting.
  EXPECT_EQ(redUnder("parcel"), 0) << "an unmarked word is underlined";

  // Turning marking off has to clear the stored marks and repaint the field, so both are checked.
  desktop().marking().choose(false);
  EXPECT_EQ(markedWords(), std::vector<std::string>{});
  EXPECT_EQ(redUnder("recieve"), 0) << "the underline stays once marking is off";
}

TEST_F(TypingMarksOnDesktop, ARightClickOnAMarkedWordOffersItsCorrections) {
  startDesktop({.words = kWords});
  turnOnEditMode();
  // The caret goes into another field first, to show that a correction works without moving it
  // there.
  click("Customers", "name");
  const std::size_t caret = object("Customers", "notes").field.caret;
  std::vector<std::string> offered;
  rightClick("recieve", [&](QMenu& menu) {
    offered = labels(menu);
    EXPECT_EQ(object("Customers", "notes").field.caret, caret) << "the right click moved the caret";
    pick(menu, 0);
  });
  // One correction and the two fixed items make three. This has to hold before the first and the
  // last two entries are read below.
  ASSERT_GE(offered.size(), 3U);
  EXPECT_EQ(offered.front(), "receive");
  EXPECT_EQ(std::vector<std::string>(offered.end() - 2, offered.end()),
            (std::vector<std::string>{"Ignore All", "Add to Dictionary"}));
  EXPECT_EQ(value("Customers", "notes"),
            "Please receive the parcel tommorow at the adress on file. Thank you.");
  EXPECT_EQ(markedWords(), (std::vector<std::string>{"tommorow", "adress"}));
  // The keys go on to the form's field, as before the menu, once the window is active again.
  (void)QTest::qWaitForWindowActive(&desktop().window());
  EXPECT_EQ(QApplication::focusWidget(), &window("Customers").keyTarget());
  type("Z");
  EXPECT_EQ(value("Customers", "name"), "Margaret HollowayZ");
}

TEST_F(TypingMarksOnDesktop, ARightClickElsewhereOffersTheFieldsUsualMenu) {
  startDesktop({.words = kWords});
  turnOnEditMode();
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  std::vector<std::string> offered;
  // Nothing is picked here, so the poll closes the menu after the labels are read.
  rightClick("parcel", [&](QMenu& menu) { offered = labels(menu); });
  // Without a selection there is nothing to cut or copy, while Paste is enabled by the text put on
  // the clipboard above.
  EXPECT_EQ(offered, (std::vector<std::string>{"-Cu&t", "-&Copy", "&Paste"}));

  // The right click must keep this selection, or Cut would be greyed and the first item could not
  // empty the field.
  selectAll("Customers", "notes");
  rightClick("parcel", [&](QMenu& menu) {
    offered = labels(menu);
    pick(menu, 0);
  });
  EXPECT_EQ(offered, (std::vector<std::string>{"Cu&t", "&Copy", "&Paste"}));
  EXPECT_EQ(value("Customers", "notes"), "");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Please recieve the parcel tommorow at the adress on file. Thank you.");
}

// No key needs to be pressed: the desktop looks at the dictionaries between actions too.
TEST_F(TypingMarksOnDesktop, AWordThatAnotherProgramAddsIsUnmarkedWithoutAnAction) {
  startDesktop({.words = kWords});
  ASSERT_EQ(markedWords(), (std::vector<std::string>{"recieve", "tommorow", "adress"}));
  QProcess add;
  // A separate process changes the same checker and private folders that the running desktop uses.
  add.start(QStringLiteral(LEXIVET_CLI),
            {"dict", "add", "--checker", QString::fromStdString((dir_.path() / "checker").string()),
             "--private", QString::fromStdString((dir_.path() / "private").string()), "adress"});
  // False if the program could not start or took over 30 seconds. The exit code means something
  // only after this.
  ASSERT_TRUE(add.waitForFinished(30000));
  ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
  // Keeps the event loop running for up to five seconds, so the desktop's own periodic look can
  // take place.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return markedWords() == std::vector<std::string>{"recieve", "tommorow"};
      },
      5000));
}

TEST_F(TypingMarksOnDesktop, MarkingOffIsRememberedForTheWorkspace) {
  startDesktop({.words = kWords});
  ASSERT_TRUE(desktop().marking().action().isChecked());
  desktop().marking().action().trigger();
  EXPECT_FALSE(desktop().marking().action().isChecked());
  EXPECT_EQ(markedWords(), std::vector<std::string>{});

  restartDesktop();
  EXPECT_FALSE(desktop().marking().action().isChecked());
  EXPECT_FALSE(desktop().marks().enabled());
  EXPECT_EQ(markedWords(), std::vector<std::string>{});
  // Reads the stored choice straight from the folders, without going through the running desktop.
  EXPECT_EQ(app::rememberedMarking(dir_.path() / "private", dir_.path() / "workspace"), false);

  // Switching marking back on marks the text already in the field, with no typing needed. The
  // second restart shows that this choice is kept too.
  desktop().marking().action().trigger();
  EXPECT_EQ(markedWords(), (std::vector<std::string>{"recieve", "tommorow", "adress"}));
  restartDesktop();
  EXPECT_TRUE(desktop().marking().action().isChecked());
}

// The checker's Ignore All (Ctrl+F8) and ADD (Shift+F7) take the word's marks away in the same
// action, not at the next look at the dictionaries.
TEST_F(TypingMarksOnDesktop, TheCheckersIgnoreAllAndAddUnmarkTheWordAtOnce) {
  startDesktop({.words = kWords});
  click("Customers", "notes");
  key(Qt::Key_F7);
  ASSERT_EQ(selection("Customers", "notes"), "recieve");

  key(Qt::Key_F8, Qt::ControlModifier);
  EXPECT_EQ(markedWords(), (std::vector<std::string>{"tommorow", "adress"}));
  ASSERT_EQ(selection("Customers", "notes"), "tommorow");
  key(Qt::Key_F7, Qt::ShiftModifier);
  EXPECT_EQ(markedWords(), std::vector<std::string>{"adress"});
  EXPECT_EQ(redUnder("recieve"), 0) << "the underline stays under the ignored word";
  EXPECT_EQ(redUnder("tommorow"), 0) << "the underline stays under the added word";
}

// Marks are made with the checker's dictionaries: closing it unticks and greys the menu's item,
// and opening it again brings the marks and the tick back.
TEST_F(TypingMarksOnDesktop, TheMenuSaysMarkingStopsWhileTheCheckerIsClosed) {
  startDesktop({.words = kWords});
  QAction& marking = desktop().marking().action();
  ASSERT_TRUE(marking.isChecked());
  ASSERT_TRUE(marking.isEnabled());

  window("Lexivet").close();
  ASSERT_EQ(engine().findForm("Lexivet"), nullptr);
  EXPECT_EQ(markedWords(), std::vector<std::string>{});
  EXPECT_FALSE(marking.isChecked()) << "ticked while nothing is marked";
  EXPECT_FALSE(marking.isEnabled());

  click("Customers", "notes");
  key(Qt::Key_F7);
  ASSERT_NE(engine().findForm("Lexivet"), nullptr);
  EXPECT_TRUE(marking.isChecked());
  EXPECT_TRUE(marking.isEnabled());
  EXPECT_EQ(markedWords(), (std::vector<std::string>{"recieve", "tommorow", "adress"}));

  // A choice of off stays off when the checker comes back.
  marking.trigger();
  window("Lexivet").close();
  key(Qt::Key_F7);
  EXPECT_FALSE(marking.isChecked());
  EXPECT_TRUE(marking.isEnabled());
}

}  // namespace
}  // namespace lexivet::gui::testing
