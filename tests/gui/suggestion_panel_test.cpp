// The suggestion panel beside the checker and the keys that work it, Change All over every
// letter case of a word, and what the desktop's controls tell assistive technology.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

// The first record's note: "Please recieve the parcel tommorow at the adress on file. Thank you."
const std::vector<std::string> kWords = {"Please",   "receive", "relieve", "the",   "parcel",
                                         "tomorrow", "at",      "address", "on",    "file",
                                         "Thank",    "you",     "it",      "again", "Receive"};

// Counts the mouse's presses and releases anywhere in the program while it lives.
class MouseWatch final : public QObject {
 public:
  MouseWatch() { qApp->installEventFilter(this); }
  [[nodiscard]] int events() const { return events_; }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        ++events_;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  int events_ = 0;
};

class SuggestionPanel : public DesktopFixture {
 protected:
  QFrame& panel() { return *desktop().window().findChild<QFrame*>("suggestionPanel"); }
  QListWidget& list() { return *desktop().window().findChild<QListWidget*>("suggestions"); }
  std::string current() {
    return list().currentItem() != nullptr ? list().currentItem()->text().toStdString() : "";
  }
  // Where the widget lies in the main window.
  QRect onMainWindow(const QWidget& widget) {
    return {widget.mapTo(&desktop().window(), QPoint(0, 0)), widget.size()};
  }
  bool listHasKeys() { return QApplication::focusWidget() == &list(); }
  bool changeToFieldHasKeys() {
    return QApplication::focusWidget() == &window("Lexivet").keyTarget() &&
           engine().findForm("Lexivet")->focused() == &object("Lexivet", "f2");
  }
  // The caret into the notes with Tab, the keys a person without a mouse has.
  void tabToNotes() {
    for (int i = 0; i < 10 && engine().activeForm()->focused() != &object("Customers", "notes");
         ++i) {
      key(Qt::Key_Tab);
    }
    ASSERT_EQ(engine().activeForm()->focused(), &object("Customers", "notes"));
  }
};

TEST_F(SuggestionPanel, TheKeyboardAloneTakesASuggestionOrChangesTheWordWithIt) {
  startDesktop({.words = kWords});
  const MouseWatch mouse;
  tabToNotes();
  key(Qt::Key_F7);
  ASSERT_EQ(selection("Customers", "notes"), "recieve");
  ASSERT_TRUE(panel().isVisible());
  ASSERT_GE(list().count(), 2);
  EXPECT_EQ(current(), "receive") << "the first suggestion is not selected";
  EXPECT_TRUE(changeToFieldHasKeys());

  key(Qt::Key_Down);
  EXPECT_TRUE(listHasKeys()) << "Down stays in the change-to field";
  EXPECT_EQ(current(), "receive");
  key(Qt::Key_Down);
  const std::string second = current();
  EXPECT_NE(second, "receive");
  // Space only puts it into the change-to field.
  key(Qt::Key_Space);
  EXPECT_EQ(value("Lexivet", "f2"), second);
  EXPECT_EQ(value("Lexivet", "f1"), "FOUND:  " + second);
  EXPECT_EQ(value("Lexivet", "lostfocus"), "0");
  EXPECT_EQ(activeForm(), "Lexivet");
  EXPECT_TRUE(listHasKeys());
  key(Qt::Key_Up);
  EXPECT_EQ(current(), "receive");

  key(Qt::Key_Escape);
  EXPECT_TRUE(changeToFieldHasKeys()) << "Escape does not go back to the change-to field";
  key(Qt::Key_Down);
  key(Qt::Key_Tab);
  EXPECT_TRUE(changeToFieldHasKeys()) << "Tab leaves the checker";
  EXPECT_EQ(activeForm(), "Lexivet");
  EXPECT_EQ(value("Customers", "notes"),
            "Please recieve the parcel tommorow at the adress on file. Thank you.");

  // Alt+1 goes to the first; Enter changes the word with it, as SKIP or CHANGE would.
  key(Qt::Key_1, Qt::AltModifier);
  EXPECT_TRUE(listHasKeys());
  EXPECT_EQ(current(), "receive");
  key(Qt::Key_Return);
  EXPECT_EQ(value("Customers", "notes"),
            "Please receive the parcel tommorow at the adress on file. Thank you.");
  EXPECT_EQ(selection("Customers", "notes"), "tommorow");
  EXPECT_EQ(current(), "tomorrow");
  EXPECT_TRUE(changeToFieldHasKeys());

  key(Qt::Key_Down);
  key(Qt::Key_Enter);
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_EQ(value("Customers", "notes"),
            "Please receive the parcel tomorrow at the address on file. Thank you.");
  EXPECT_EQ(statusLine(), "Lexivet is finished");
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(mouse.events(), 0);
}

TEST_F(SuggestionPanel, EveryShownItemSaysItsKey) {
  startDesktop({.words = kWords});
  click("Customers", "notes");
  key(Qt::Key_F7);
  ASSERT_GE(list().count(), 2);
  const QImage shown = list().grab().toImage();
  // The key's text is drawn at the right of the first item, where its word is not.
  const QRect item = list().visualItemRect(list().item(0));
  const QRect keyPlace(item.right() - list().fontMetrics().horizontalAdvance("Alt+1") - 4,
                       item.top(), list().fontMetrics().horizontalAdvance("Alt+1"), item.height());
  const QColor background = shown.pixelColor(keyPlace.left() - 1, item.top());
  int inked = 0;
  for (int x = keyPlace.left(); x <= keyPlace.right(); ++x) {
    for (int y = keyPlace.top(); y <= keyPlace.bottom(); ++y) {
      inked += shown.pixelColor(x, y) != background ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 10) << "no key beside the first suggestion";
  EXPECT_EQ(list().item(1)->data(Qt::AccessibleDescriptionRole).toString(), "Alt+2");
}

// Where the panel stands against the form being checked, as the forms start, tiled, in a
// narrow window, and with the form moved beside the checker.
struct Layout {
  const char* name;
  int width;
  bool tiled;
  bool formBesideChecker;
};

class PanelPlace : public SuggestionPanel, public ::testing::WithParamInterface<Layout> {};

TEST_P(PanelPlace, HangsFromTheCheckerAndNeverOverTheForm) {
  const Layout layout = GetParam();
  startDesktop({.words = kWords});
  desktop().window().resize(layout.width, 768);
  if (layout.tiled) {
    for (QAction* action : desktop().window().windowMenu().menu().actions()) {
      if (action->text() == "&Tile") action->trigger();
    }
  }
  if (layout.formBesideChecker) {
    host::Geometry g = engine().findForm("Customers")->window();
    g.x = 8400;
    g.y = 0;
    engine().setWindowPosition(*engine().findForm("Customers"), g);
  }
  click("Customers", "notes");
  key(Qt::Key_F7);
  ASSERT_EQ(selection("Customers", "notes"), "recieve");
  ASSERT_TRUE(panel().isVisible());

  const QRect at = onMainWindow(panel());
  const QRect checker = onMainWindow(window("Lexivet"));
  EXPECT_FALSE(at.intersects(onMainWindow(window("Customers"))))
      << "the panel covers the form: " << at.x() << "," << at.y() << " " << at.width() << "x"
      << at.height();
  EXPECT_TRUE(at.intersects(checker.adjusted(-1, -1, 1, 1)) && !at.intersects(checker))
      << "the panel does not hang from the checker";
  EXPECT_NE(panel().frameShape(), QFrame::NoFrame);
  auto* heading = panel().findChild<QLabel*>("suggestionHeading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "Suggestions");
  EXPECT_TRUE(heading->isVisible());
  // Every suggestion can be seen.
  for (int i = 0; i < list().count(); ++i) {
    EXPECT_TRUE(list().viewport()->rect().contains(list().visualItemRect(list().item(i))))
        << list().item(i)->text().toStdString() << " is cut off";
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PanelPlace,
                         ::testing::Values(Layout{"AtStart", 1024, false, false},
                                           Layout{"Tiled", 1024, true, false},
                                           Layout{"Narrow", 700, false, false},
                                           Layout{"FormBesideTheChecker", 1024, false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SuggestionPanel, LeavesNothingBehindOnceTheRunIsFinished) {
  startDesktop({.words = kWords});
  click("Customers", "notes");
  key(Qt::Key_F7);
  ASSERT_TRUE(panel().isVisible());
  const QRect was = onMainWindow(panel());
  for (int i = 0; i < 3; ++i) key(Qt::Key_F8, Qt::ControlModifier);
  ASSERT_EQ(statusLine(), "Lexivet is finished");
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(list().count(), 0);

  const QImage shown = desktop().window().grab(was).toImage();
  const QColor background = desktop().window().area().background().color();
  int left = 0;
  for (int x = 0; x < shown.width(); ++x) {
    for (int y = 0; y < shown.height(); ++y) left += shown.pixelColor(x, y) != background ? 1 : 0;
  }
  EXPECT_EQ(left, 0) << "pixels of the panel are left where it stood";
}

// Change All (Shift+F8) changes the word in every case it is written in, each in its own, the
// words between left for the person; one Ctrl+Z takes it all back.
TEST_F(SuggestionPanel, ChangeAllKeepsEachCaseAndOneUndoTakesItBack) {
  startDesktop({.words = kWords});
  turnOnEditMode();
  selectAll("Customers", "notes");
  const std::string before = "recieve the parcel, tommorow Recieve it, RECIEVE again recieve";
  type(QString::fromStdString(before));
  key(Qt::Key_F7);
  ASSERT_EQ(selection("Customers", "notes"), "recieve");
  key(Qt::Key_Down);
  key(Qt::Key_Space);
  ASSERT_EQ(value("Lexivet", "f2"), "receive");

  key(Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(value("Customers", "notes"),
            "receive the parcel, tommorow Receive it, RECEIVE again receive");
  EXPECT_EQ(selection("Customers", "notes"), "tommorow") << "the run does not go on there";
  EXPECT_EQ(activeForm(), "Lexivet");
  EXPECT_EQ(current(), "tomorrow");

  click("Customers", "notes");
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value("Customers", "notes"), before);
}

// Every control the desktop shows has a name and a role for assistive technology.
TEST_F(SuggestionPanel, EveryControlHasAnAccessibleName) {
  startDesktop({.words = kWords});
  click("Customers", "notes");
  key(Qt::Key_F7);
  ASSERT_TRUE(panel().isVisible());

  // Roles that hold controls rather than being one.
  const std::set<QAccessible::Role> containers = {
      QAccessible::Client,   QAccessible::Window,  QAccessible::Pane,
      QAccessible::Grouping, QAccessible::Border,  QAccessible::Separator,
      QAccessible::NoRole,   QAccessible::ToolBar, QAccessible::StatusBar};
  std::vector<std::string> unnamed;
  std::set<std::string> named;
  int controls = 0;
  const std::function<void(QAccessibleInterface*, const std::string&)> walk =
      [&](QAccessibleInterface* node, const std::string& path) {
        if (node == nullptr || node->state().invisible) return;
        const QString name = node->text(QAccessible::Name);
        const std::string here = path + "/" + (name.isEmpty() ? "?" : name.toStdString());
        if (!containers.contains(node->role())) {
          ++controls;
          if (name.trimmed().isEmpty()) {
            const QObject* object = node->object();
            unnamed.push_back(here + " (role " + std::to_string(node->role()) + ", " +
                              (object ? object->objectName().toStdString() : "") + ")");
          } else {
            named.insert(name.toStdString());
          }
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), here);
      };
  walk(QAccessible::queryAccessibleInterface(&desktop().window()), "");
  for (QAction* menu : desktop().window().menuBar()->actions()) {
    walk(QAccessible::queryAccessibleInterface(menu->menu()), menu->text().toStdString());
  }
  EXPECT_EQ(unnamed, std::vector<std::string>{});
  EXPECT_GT(controls, 30);
  for (const char* expected : {"Change to", "Check field", "Skip or change to", "Add",
                               "Suggestions", "receive", "Notes", "Name"}) {
    EXPECT_TRUE(named.contains(expected)) << expected << " is not in the tree";
  }
  QAccessibleInterface* f2 = QAccessible::queryAccessibleInterface(&item("Lexivet", "f2"));
  ASSERT_NE(f2, nullptr);
  EXPECT_EQ(f2->role(), QAccessible::EditableText);
  EXPECT_EQ(f2->text(QAccessible::Value).toStdString(), "recieve");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&item("Lexivet", "b1"))->role(),
            QAccessible::Button);
}

// Every command of the Spelling menu has its key, and the menu and its items a letter to
// reach them with Alt.
TEST_F(SuggestionPanel, EverySpellingCommandIsReachedFromTheKeyboard) {
  startDesktop({.words = kWords, .languages = {{"en-US", kWords}, {"de-DE", {"Haus"}}}});
  QMenu* spelling = desktop().window().menuBar()->findChild<QMenu*>("spelling");
  ASSERT_NE(spelling, nullptr);
  EXPECT_TRUE(spelling->title().contains('&'));
  const std::function<void(QMenu&)> check = [&](QMenu& menu) {
    std::set<QChar> letters;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      const QString text = action->text();
      const qsizetype amp = text.indexOf('&');
      const bool hasLetter = amp >= 0 && amp + 1 < text.size();
      // A submenu's items are reached with the arrows once it is open.
      EXPECT_TRUE(hasLetter || !action->shortcut().isEmpty() || &menu != spelling)
          << text.toStdString() << " has neither a key nor a letter";
      if (hasLetter) {
        EXPECT_TRUE(letters.insert(text[amp + 1].toLower()).second)
            << text.toStdString() << ": its letter is another item's too";
      }
      if (action->menu() != nullptr) check(*action->menu());
    }
  };
  check(*spelling);

  // The letters work: Alt+S, then H, is Change All.
  click("Customers", "notes");
  key(Qt::Key_F7);
  ASSERT_EQ(selection("Customers", "notes"), "recieve");
  QTest::keyClick(&desktop().window(), Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return spelling->isVisible(); }, 2000))
      << "Alt+S does not open the menu";
  QTest::keyClick(spelling, Qt::Key_H);
  EXPECT_EQ(selection("Customers", "notes"), "tommorow");
}

}  // namespace
}  // namespace lexivet::gui::testing
