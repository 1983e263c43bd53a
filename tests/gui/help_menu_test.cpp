// The Help menu: the About box and the list of keyboard shortcuts.
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

using Help = DesktopFixture;

// Looks among the children of the Help menu, so an action of the same name elsewhere in the window
// is not found. An unknown name throws, which fails the test with that name in the message.
QAction& helpAction(MainWindow& window, const char* name) {
  auto* action = window.findChild<QMenu*>("help")->findChild<QAction*>(name);
  if (action == nullptr) throw std::runtime_error(std::string("no help action ") + name);
  return *action;
}

TEST_F(Help, TheHelpMenuIsTheLastMenuEvenWhenAnotherComesAfterIt) {
  startDesktop({});
  QMenuBar& bar = *desktop().window().menuBar();
  const QAction* help = desktop().window().findChild<QMenu*>("help")->menuAction();
  ASSERT_EQ(bar.actions().last(), help);
  // The last place is Help's, so the one before it shows which menu is its neighbour.
  EXPECT_EQ(bar.actions()[bar.actions().size() - 2]->text().toStdString(), "&Spelling");
  bar.addMenu(QStringLiteral("&Later"));
  // addMenu appends, which puts Later behind Help for the moment. The window may move Help back
  // only once events are processed, so the test waits for it instead of comparing at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar.actions().last() == help; }));
  EXPECT_EQ(bar.actions()[bar.actions().size() - 2]->text().toStdString(), "&Later");
}

TEST_F(Help, AboutGivesTheVersionTheLicenceAndTheLibraries) {
  startDesktop({});
  answerNextBox();
  helpAction(desktop().window(), "about").trigger();
  // An assertion, not an expectation, because the lines below dereference the box.
  ASSERT_TRUE(box()) << "no About box";
  EXPECT_EQ(box()->title.toStdString(), "About Lexivet");
  const std::string text = box()->text.toStdString();
  EXPECT_NE(text.find("Lexivet " LEXIVET_VERSION), std::string::npos) << text;
  EXPECT_NE(text.find("Licence: MIT"), std::string::npos) << text;
  // qVersion() gives the version of the Qt library that is loaded, not of the headers the test was
  // built with.
  EXPECT_NE(text.find(std::string("Qt ") + qVersion()), std::string::npos) << text;
  // For SQLite and nlohmann-json the major version is checked too; for ICU and CLI11 any version
  // will do.
  for (const char* library : {"SQLite 3.", "ICU ", "nlohmann-json 3.", "CLI11 "}) {
    EXPECT_NE(text.find(library), std::string::npos) << library << " in\n" << text;
  }
}

// Each installed dictionary with where it comes from and its licence, as the package's
// copyright file gives them.
TEST_F(Help, AboutListsEachInstalledDictionarysSourceAndLicence) {
  startDesktop({.languages = {{"de-DE", {"Gasse"}}}});
  answerNextBox();
  helpAction(desktop().window(), "about").trigger();
  ASSERT_TRUE(box()) << "no About box";
  const std::string text = box()->details.toStdString();
  // Position 0 means that the English dictionary is listed first, ahead of the German one this
  // test adds.
  EXPECT_EQ(text.find("English (United States): wamerican-large, "), 0u) << text;
  const std::string german = "German (Germany): hunspell-de-de, ";
  EXPECT_NE(text.find(german), std::string::npos) << text;
  if (std::filesystem::exists("/usr/share/doc/hunspell-de-de/copyright")) {
    EXPECT_NE(text.find(german + "1999-2016 Bj\u00F6rn Jacke <bjoern@j3e.de>, GPL-2+"),
              std::string::npos)
        << text;
  }
}

// The shortcuts dialog's list, opened from the Help menu: "Menu > Command" to its keys, and
// the menus in their order.
struct ShortcutList {
  // A command without a shortcut has an empty string here.
  std::map<std::string, std::string> keys;
  std::vector<std::string> menus;
};

// Returns with the list still on screen: trigger() does not block here, so no answerNextBox is
// needed.
ShortcutList openShortcuts(MainWindow& window) {
  helpAction(window, "shortcuts").trigger();
  auto* list = window.findChild<QTreeWidget*>("shortcutList");
  // The list must also be visible, since finding the widget alone would not show that the command
  // opened it.
  if (list == nullptr || !list->isVisible()) throw std::runtime_error("no shortcuts shown");
  ShortcutList listed;
  for (int m = 0; m < list->topLevelItemCount(); ++m) {
    const QTreeWidgetItem* menu = list->topLevelItem(m);
    listed.menus.push_back(menu->text(0).toStdString());
    for (int c = 0; c < menu->childCount(); ++c) {
      // Undo in the Edit menu with Ctrl+Z becomes keys["Edit > Undo"] = "Ctrl+Z".
      listed.keys[listed.menus.back() + " > " + menu->child(c)->text(0).toStdString()] =
          menu->child(c)->text(1).toStdString();
    }
  }
  return listed;
}

TEST_F(Help, TheShortcutsListHasEveryMenusCommandsWithTheirKeys) {
  startDesktop({});
  MainWindow& window = desktop().window();
  ShortcutList listed = openShortcuts(window);
  std::vector<std::string> onTheBar;
  for (const QAction* menu : window.menuBar()->actions()) {
    // The bar's texts carry mnemonics and the list's do not: "&Spelling" has to become "Spelling"
    // before the two are compared, order included.
    onTheBar.push_back(menu->text().remove('&').toStdString());
  }
  EXPECT_EQ(listed.menus, onTheBar);
  EXPECT_EQ(listed.menus.back(), "Help");
  EXPECT_EQ(listed.keys["Edit > Undo"], "Ctrl+Z");
  EXPECT_EQ(listed.keys["Spelling > Check field"], "F7");
  EXPECT_EQ(listed.keys["Record > Edit mode"], "F9");
  EXPECT_EQ(listed.keys["Record > Discard changes"], "");

  // Read from the menus each time it opens: a command added since is there too.
  window.findChild<QMenu*>("spelling")
      ->addAction(QStringLiteral("&Later"))
      ->setShortcut(Qt::Key_F6);
  // Nothing has closed the dialog since the first call, so the command has to bring the list up to
  // date as well as show it.
  listed = openShortcuts(window);
  EXPECT_EQ(listed.keys["Spelling > Later"], "F6");
}

}  // namespace
}  // namespace lexivet::gui::testing
