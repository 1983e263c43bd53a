// The forms' area as a person arranges it: the checker's strip keeps its size in every
// arrangement, Tile and Cascade keep the forms' sizes, a closed checker comes back, the area
// scrolls to the forms' far edges, and the menu and title bars say what is open.
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>

#include "gui/twips.h"
#include "gui/window_arrangement.h"
#include "tests/gui/desktop_fixture.h"

// Sizes and places as people read them in a failure.
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y();
}
// GoogleTest finds PrintTo by the namespace of its argument's type. Qt's classes are in the global
// namespace, so these overloads must stay outside lexivet::gui::testing or failures would not use
// them.
inline void PrintTo(const QSize& s, std::ostream* out) {
  *out << s.width() << "x" << s.height();
}
inline void PrintTo(const QPoint& p, std::ostream* out) {
  *out << p.x() << "," << p.y();
}

namespace lexivet::gui::testing {
namespace {

class WindowManagement : public DesktopFixture {
 protected:
  // Looks the menu up by its object name. Because it hands back a reference, a missing menu has to
  // throw, which GoogleTest reports as a failure of the running test.
  QMenu& windowMenu() {
    auto* menu = desktop().window().findChild<QMenu*>("window");
    if (menu == nullptr) throw std::runtime_error("no Window menu");
    return *menu;
  }

  // Compares the whole label, mnemonic included, so callers must pass "&Tile" rather than "Tile".
  QAction& windowCommand(const QString& text) {
    for (QAction* action : windowMenu().actions()) {
      if (action->text() == text) return *action;
    }
    throw std::runtime_error("no Window menu command " + text.toStdString());
  }

  // The Window menu's list of forms, "*" before the checked one.
  std::vector<std::string> listedForms() {
    std::vector<std::string> listed;
    for (const QAction* action : windowMenu().actions()) {
      // Being checkable is what tells a form's entry from commands such as "&Tile", so a checkable
      // command added to this menu would show up in the list too.
      if (!action->isCheckable()) continue;
      listed.push_back((action->isChecked() ? "*" : "") + action->text().toStdString());
    }
    return listed;
  }

  // A second workspace with a form of 300 by 200 pixels over no table, opened on the desktop.
  void openNotesWorkspace() {
    host::FormDefinition notes;
    notes.name = "Notes";
    notes.title = U"Notes";
    // Window geometry is in twips, 15 to a pixel here: 4500 / 15 = 300 wide and 3000 / 15 = 200
    // high.
    notes.window = {0, 0, 4500, 3000};
    std::filesystem::create_directories(dir_.path() / "more");
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before openWorkspace looks for it.
    std::ofstream(dir_.path() / "more" / "notes.lxf") << host::formFileText(notes);
    desktop().window().openWorkspace(dir_.path() / "more");
  }

  std::vector<FormWindow*> formWindows() {
    std::vector<FormWindow*> windows;
    for (QMdiSubWindow* w : desktop().window().area().subWindowList()) {
      windows.push_back(dynamic_cast<FormWindow*>(w));
    }
    return windows;
  }

  // Where the engine has each window, in pixels of the area; it must be where it shows.
  void expectEngineKnowsWhereEachWindowIs() {
    for (FormWindow* w : formWindows()) {
      // The engine's place is in the area's own coordinates while geometry() is relative to the
      // viewport, so the two agree only while the area is not scrolled.
      EXPECT_EQ(pixelRect(w->form().window()), w->geometry()) << w->form().name();
    }
  }
};

// The checker's window as the standard layout makes it: 8100 by 880 twips.
const QSize kCheckerSize(540, 59);

TEST_F(WindowManagement, FormsThatWouldCoverEachOtherStartSideBySide) {
  startDesktop({});
  // A second form whose file puts it where Customers is.
  host::FormDefinition orders;
  orders.name = "Orders";
  orders.title = U"Orders";
  // Taking over the geometry of Customers makes the two rectangles identical, so they are certain
  // to overlap unless the start moves one of them.
  orders.window = engine().findForm("Customers")->window();
  std::ofstream(dir_.path() / "workspace" / "orders.lxf") << host::formFileText(orders);
  // The new form file is picked up by starting again; the three windows are then the checker,
  // Customers and Orders.
  restartDesktop();
  ASSERT_EQ(formWindows().size(), 3u);
  EXPECT_FALSE(windowsOverlap(desktop().window().area()));
  expectEngineKnowsWhereEachWindowIs();
}

TEST_F(WindowManagement, TheCheckerCanBeNeitherResizedNorMaximised) {
  startDesktop({});
  FormWindow& checker = window("Lexivet");
  EXPECT_TRUE(checker.keepsItsSize());
  EXPECT_FALSE(checker.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(checker.windowFlags() & Qt::WindowMinimizeButtonHint);
  for (const QAction* action : checker.systemMenu()->actions()) {
    if (action->text() == "&Size" || action->text() == "Ma&ximize") {
      // Either hiding or disabling the command is enough; it fails only if a person could see it
      // and choose it.
      EXPECT_FALSE(action->isVisible() && action->isEnabled()) << action->text().toStdString();
    }
  }
  checker.resize(900, 300);  // what a drag of its frame would ask
  // The height is a rounded value: 880 twips / 15 = 58.67, which becomes 59 pixels.
  EXPECT_EQ(checker.size(), kCheckerSize);

  // The area maximises the window it activates after a maximised one.
  window("Customers").showMaximized();
  engine().userActivate(*engine().findForm("Lexivet"));
  // Runs the event loop briefly, so that a window state change queued by the activation has
  // happened before the checks below.
  QTest::qWait(10);
  EXPECT_FALSE(checker.isMaximized());
  EXPECT_EQ(checker.geometry(), QRect(QPoint(0, 0), kCheckerSize));
}

// The command is the menu's label with its "&", since it is used to look the action up; the width
// is in pixels.
struct Arrangement {
  const char* command;
  int mainWindowWidth;
};

class Arranging : public WindowManagement, public ::testing::WithParamInterface<Arrangement> {};

// Piles every form on one spot, runs the command and compares with what was noted before it.
// Customers is 640 pixels wide and Notes 300, so the 940 they need side by side fit into the 1024
// pixel window but not into the 700 pixel one, where Tile has to use a second row.
TEST_P(Arranging, KeepsEveryWindowsSizeAndTheCheckerAtTheTop) {
  const Arrangement& a = GetParam();
  startDesktop({});
  openNotesWorkspace();
  desktop().window().resize(a.mainWindowWidth, 768);
  // Everything piled up where the checker lies.
  for (const auto& form : engine().forms()) {
    host::Geometry g = form->window();
    // 1500 and 750 twips are 100 and 50 pixels. The checker is moved as well, so finding it at 0,0
    // afterwards shows that the command put it back.
    g.x = 1500;
    g.y = 750;
    engine().setWindowPosition(*form, g);
  }
  std::map<std::string, QSize> sizes;
  // Keyed by form name, not by position, so the comparison does not depend on the order in which
  // the area lists its windows.
  for (FormWindow* w : formWindows()) sizes[w->form().name()] = w->size();

  windowCommand(a.command).trigger();

  for (FormWindow* w : formWindows()) EXPECT_EQ(w->size(), sizes[w->form().name()]);
  EXPECT_EQ(window("Lexivet").geometry(), QRect(QPoint(0, 0), kCheckerSize));
  expectEngineKnowsWhereEachWindowIs();
  const QRect customers = window("Customers").geometry();
  const QRect notes = window("Notes").geometry();
  EXPECT_GE(std::min(customers.top(), notes.top()), kCheckerSize.height())
      << "the forms begin below the checker";
  if (std::string(a.command) == "&Tile") {
    EXPECT_FALSE(customers.intersects(notes));
    const QRect area = desktop().window().area().viewport()->rect();
    EXPECT_TRUE(area.contains(notes)) << "a row ends at the area's right edge";
  } else {
    // The active form (Notes, opened last) frontmost, one title bar further in.
    const int titleBar = window("Customers").widget()->y();
    EXPECT_EQ(customers.topLeft(), QPoint(0, kCheckerSize.height()));
    // The step is the y of the window's inner widget, which is the height of the frame and title
    // above it. Were that 20 pixels, Customers would be at 0,59 and Notes at 20,79, leaving the
    // title of Customers in view.
    EXPECT_EQ(notes.topLeft(), customers.topLeft() + QPoint(titleBar, titleBar));
  }
}

TEST_F(WindowManagement, TheSuggestionsFollowTheCheckerWhenTheFormsAreArranged) {
  startDesktop({.words = {"Please", "receive", "the", "parcel"}});
  // Moves the checker away from the top left corner first; otherwise Tile would leave it in place
  // and the panel would have nothing to follow.
  for (const auto& form : engine().forms()) {
    host::Geometry g = form->window();
    g.x = 1500;
    g.y = 750;
    engine().setWindowPosition(*form, g);
  }
  click("Customers", "notes");
  click("Lexivet", "b1");
  auto* panel = desktop().window().findChild<QFrame*>("suggestionPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());

  windowCommand("&Tile").trigger();

  // A form window's geometry is relative to the area's viewport, so it is mapped to the main
  // window before it is compared with the panel's.
  const auto onMainWindow = [&](const QWidget& w) {
    return QRect(w.mapTo(&desktop().window(), QPoint(0, 0)), w.size());
  };
  const QRect checker = onMainWindow(window("Lexivet"));
  // QRect's right edge is its last column, x + width - 1. A checker at 0 that is 540 wide ends at
  // 539, so one more pixel makes the panel start at 540, touching but not overlapping.
  EXPECT_EQ(panel->geometry().topLeft(), checker.topRight() + QPoint(1, 0));
}

// At 700 pixels the two forms no longer fit side by side.
INSTANTIATE_TEST_SUITE_P(WindowMenu, Arranging,
                         ::testing::Values(Arrangement{"&Tile", 1024}, Arrangement{"&Tile", 700},
                                           Arrangement{"&Cascade", 1024}),
                         [](const auto& tested) {
                           // Test names may not contain "&", so the first character is skipped.
                           // The width keeps the two Tile cases apart: "&Tile" at 700 becomes
                           // "Tile700".
                           return std::string(tested.param.command + 1) +
                                  std::to_string(tested.param.mainWindowWidth);
                         });

class BringingTheChecker : public WindowManagement,
                           public ::testing::WithParamInterface<const char*> {};

// Brings the checker twice in the same way: the first call finds it closed and may only open it,
// the second finds it open and does the command's ordinary work.
TEST_P(BringingTheChecker, OpensItOnceItWasClosed) {
  const std::string how = GetParam();
  startDesktop({.words = {"Please", "the", "parcel"}});
  window("Lexivet").close();
  ASSERT_EQ(engine().enumformnames(), std::vector<std::string>{"Customers"});
  click("Customers", "notes");
  const auto bringChecker = [&] {
    if (how == "F7") {
      key(Qt::Key_F7);
    } else {
      windowCommand("&Lexivet").trigger();
    }
  };

  bringChecker();
  // The order counts: the checker is expected ahead of Customers although it was opened later.
  EXPECT_EQ(engine().enumformnames(), (std::vector<std::string>{"Lexivet", "Customers"}));
  EXPECT_EQ(activeForm(), "Lexivet");
  EXPECT_TRUE(window("Lexivet").keepsItsSize());
  EXPECT_EQ(window("Lexivet").geometry(), QRect(QPoint(0, 0), kCheckerSize));
  EXPECT_FALSE(item("Lexivet", "b1").toolTip().isEmpty());
  EXPECT_EQ(selection("Customers", "notes"), "") << "opening is all it does";

  // Once open, each does what it did before.
  click("Customers", "notes");
  bringChecker();
  EXPECT_EQ(activeForm(), "Lexivet");
  EXPECT_EQ(engine().enumformnames(), (std::vector<std::string>{"Lexivet", "Customers"}));
  if (how == "F7") {
    // "Please" is in the word list, so the check passes over it and stops at the second word of
    // the note. The menu command only activates the checker, hence no selection is checked for it.
    EXPECT_EQ(selection("Customers", "notes"), "recieve");
  }
}

INSTANTIATE_TEST_SUITE_P(WindowLexivetAndF7, BringingTheChecker,
                         ::testing::Values("Window > Lexivet", "F7"), [](const auto& tested) {
                           return std::string(tested.param) == "F7" ? "F7" : "WindowMenu";
                         });

class ReopeningTheWorkspace : public WindowManagement,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ReopeningTheWorkspace, BringsItsFormsForwardInsteadOfASecondCopy) {
  startDesktop({});
  // Makes the checker active first, so that Customers being active afterwards can only come from
  // opening the workspace again.
  engine().userActivate(*engine().findForm("Lexivet"));
  desktop().window().openWorkspace(dir_.path() / GetParam());
  EXPECT_EQ(engine().enumformnames(), (std::vector<std::string>{"Customers", "Lexivet"}));
  EXPECT_EQ(activeForm(), "Customers");
  EXPECT_EQ(formWindows().size(), 2u);
  // The title has to be the same for each spelling; with a trailing slash the last component of a
  // std::filesystem path is empty, so it cannot simply be taken as the name.
  EXPECT_EQ(desktop().window().windowTitle().toStdString(), "workspace — Lexivet desktop");
}

// Names go by position, because slashes and dots are not allowed in test names. Keep this array in
// step with the values below: at() throws for a value without a name.
std::string spellingName(const ::testing::TestParamInfo<const char*>& tested) {
  const std::array<const char*, 3> names = {"Plain", "TrailingSlash", "ThroughParent"};
  return names.at(tested.index);
}

// However the folder is written.
INSTANTIATE_TEST_SUITE_P(FileOpenWorkspace, ReopeningTheWorkspace,
                         ::testing::Values("workspace", "workspace/", "workspace/../workspace"),
                         spellingName);

TEST_F(WindowManagement, TheAreaScrollsToTheFormsFarEdges) {
  startDesktop({});
  QMdiArea& area = desktop().window().area();
  EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area.verticalScrollBar()->isVisible());
  // Smaller than Customers, 640 by 400 pixels, in both directions, so both scroll bars are needed.
  desktop().window().resize(420, 320);
  QTest::qWait(10);
  ASSERT_TRUE(area.horizontalScrollBar()->isVisible());
  ASSERT_TRUE(area.verticalScrollBar()->isVisible());

  // Taken only once the bars are shown, because they take their room from the viewport.
  const QRect viewport = area.viewport()->rect();
  area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
  ObjectItem& add = item("Lexivet", "B11");
  EXPECT_TRUE(viewport.contains(QRect(add.mapTo(area.viewport(), QPoint(0, 0)), add.size())))
      << "ADD is out of reach";
  EXPECT_TRUE(viewport.contains(window("Customers").geometry().topRight()))
      << "the form's close button is out of reach";
  area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
  EXPECT_TRUE(viewport.contains(window("Customers").geometry().bottomRight()))
      << "the form's bottom edge is out of reach";

  // Scrolling moves the view, not the forms: the engine has them where they were.
  EXPECT_EQ(pixelRect(engine().findForm("Customers")->window()), QRect(0, 62, 640, 400));
  // In pixels this is a 400 by 300 window at 100,100.
  engine().setWindowPosition(*engine().findForm("Customers"), {1500, 1500, 6000, 4500});
  // Read after the move, since moving a form can change the scroll range and with it the current
  // values. Scrolled by 50,30, the window would show at 50,70.
  const QPoint scrolled(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value());
  EXPECT_EQ(window("Customers").geometry(), QRect(QPoint(100, 100) - scrolled, QSize(400, 300)));
}

TEST_F(WindowManagement, TheWindowMenuListsTheOpenFormsAndBringsTheChosenOneForward) {
  startDesktop({});
  EXPECT_EQ(listedForms(), (std::vector<std::string>{"&1 Lexivet", "*&2 Customers"}));
  for (QAction* action : windowMenu().actions()) {
    if (action->text() == "&1 Lexivet") action->trigger();
  }
  EXPECT_EQ(activeForm(), "Lexivet");
  // Only the mark moves; numbers and order stay with the forms when another one becomes active.
  EXPECT_EQ(listedForms(), (std::vector<std::string>{"*&1 Lexivet", "&2 Customers"}));
  window("Customers").close();
  EXPECT_EQ(listedForms(), (std::vector<std::string>{"*&1 Lexivet"}));
}

TEST_F(WindowManagement, TitleBarsNameTheWorkspaceAndShowEditModeUnderTheProgramsIcon) {
  startDesktop({});
  EXPECT_EQ(desktop().window().windowTitle().toStdString(), "workspace — Lexivet desktop");
  EXPECT_EQ(window("Customers").windowTitle().toStdString(), "Customers");
  turnOnEditMode();
  EXPECT_EQ(window("Customers").windowTitle().toStdString(), "Customers [editing]");
  turnOnEditMode();  // the same tool again turns it off
  EXPECT_EQ(window("Customers").windowTitle().toStdString(), "Customers");

  for (QWidget* shown :
       {static_cast<QWidget*>(&desktop().window()), static_cast<QWidget*>(&window("Lexivet")),
        static_cast<QWidget*>(&window("Customers"))}) {
    const QIcon icon = shown->windowIcon();
    ASSERT_FALSE(icon.isNull()) << shown->objectName().toStdString();
    // The bolt's yellow in the middle of the smallest size.
    const QColor middle = icon.pixmap(16, 16).toImage().pixelColor(8, 8);
    EXPECT_EQ(middle.alpha(), 255);
    // Yellow has much red and little blue. Comparing the two, rather than asking for an exact
    // colour, leaves room for the blending that scaling an icon brings.
    EXPECT_GT(middle.red(), middle.blue());
  }
}

}  // namespace
}  // namespace lexivet::gui::testing
