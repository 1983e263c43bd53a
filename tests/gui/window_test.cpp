// The windows follow the engine, and a person's clicks on them reach the engine.
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

using Windows = DesktopFixture;

// The click on b1 sets up a known start, with Lexivet active and its lostfocus at 0. The later 1
// and the change of active form can then only come from the click on the Customers page.
TEST_F(Windows, ClickingAFormsPageBringsItToTheTopThroughTheEngine) {
  startDesktop({});
  click("Lexivet", "b1");  // flags the first name, clearing the focus-loss flag
  ASSERT_EQ(activeForm(), "Lexivet");
  ASSERT_EQ(value("Lexivet", "lostfocus"), "0");

  // On the page, away from every object.
  FormPage& page = window("Customers").page();
  clickAt(page, QPoint(page.width() - 5, page.height() - 5));
  EXPECT_EQ(activeForm(), "Customers");
  EXPECT_EQ(value("Lexivet", "lostfocus"), "1") << "the checker got no removeFocus";
  EXPECT_EQ(engine().enumformnames(), (std::vector<std::string>{"Customers", "Lexivet"}));
}

TEST_F(Windows, TheSpellingMenuHasEveryCommandWithItsKeyAndF7WorksFromAnyForm) {
  startDesktop({.words = {"Please", "the", "parcel"}});
  auto* menu = desktop().window().findChild<QMenu*>("spelling");
  // A fatal check, since the loop below dereferences the menu.
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> keys;
  for (const QAction* action : menu->actions()) {
    // Separators are actions too. Left in, each would add an empty string and shift the list
    // compared below.
    if (!action->isSeparator()) keys.push_back(action->shortcut().toString().toStdString());
  }
  // Mark as you type, a setting rather than a command, has no key, nor Options.
  EXPECT_EQ(keys, (std::vector<std::string>{"F7", "F8", "Shift+F7", "Shift+F8", "Ctrl+F8",
                                            "Ctrl+F7", "Ctrl+Shift+F7", "", ""}));
  for (const char* button : {"b1", "b3", "B11"}) {
    EXPECT_FALSE(item("Lexivet", button).toolTip().isEmpty()) << button;
  }
  // The key is pressed with Customers in front, not the checker. "recieve" is not among the words
  // given to startDesktop. It ends up selected in the notes even though Lexivet is by then the
  // active form.
  click("Customers", "notes");
  key(Qt::Key_F7);
  EXPECT_EQ(selection("Customers", "notes"), "recieve");
  EXPECT_EQ(activeForm(), "Lexivet");
}

TEST_F(Windows, WhatTheEngineChangesShowsAtOnce) {
  startDesktop({});
  host::Form& form = *engine().findForm("Customers");
  host::UiObject& city = object("Customers", "city");

  // The test runs no event loop between these calls and the checks, so each change has to reach
  // its widget within the call itself.
  engine().setTitle(form, U"Clients");
  engine().setWindowPosition(form, {1500, 1500, 6000, 4500});
  engine().setPosition(form, city, {300, 4500, 1500, 300});
  engine().setVisible(form, object("Customers", "phone"), false);
  engine().message(U"Saved");

  EXPECT_EQ(window("Customers").windowTitle().toStdString(), "Clients");
  // The engine's units are fifteen to a pixel here: 1500 / 15 = 100 for left and top, 6000 / 15 =
  // 400 wide, 4500 / 15 = 300 high. The city field below scales the same way.
  EXPECT_EQ(window("Customers").geometry(), QRect(100, 100, 400, 300));
  EXPECT_EQ(item("Customers", "city").geometry(), QRect(20, 300, 100, 20));
  // isHidden() tells of the item's own state, whereas isVisible() would also be false if a parent
  // were not shown.
  EXPECT_TRUE(item("Customers", "phone").isHidden());
  EXPECT_EQ(statusLine(), "Saved");
}

TEST_F(Windows, ClicksPutTheCaretAndDragsSelectThroughTheEngine) {
  startDesktop({});
  FieldItem& name = dynamic_cast<FieldItem&>(item("Customers", "name"));
  // Near the right edge, past the end of the text, so the caret lands after the last character: 8
  // + 1 + 8 = 17.
  clickAt(name, QPoint(name.width() - 3, name.height() / 2));
  EXPECT_EQ(object("Customers", "name").field.caret, 17u);  // after "Margaret Holloway"
  // The caret stands at 17 from the click before, so 0 shows that this click moved it.
  clickAt(name, QPoint(1, name.height() / 2));
  EXPECT_EQ(object("Customers", "name").field.caret, 0u);
  selectAll("Customers", "name");
  EXPECT_EQ(selection("Customers", "name"), "Margaret Holloway");
}

TEST_F(Windows, TheCompactLayoutMakesTheCheckerWindowSmaller) {
  // The height is the only setting that differs from the default start, so it alone brings about
  // the compact size.
  startDesktop({.fullHeight = 740});
  EXPECT_EQ(window("Lexivet").geometry(), QRect(0, 0, 490, 52));
}

}  // namespace
}  // namespace lexivet::gui::testing
