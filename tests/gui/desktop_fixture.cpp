/*
 * Drives a desktop host that runs inside the test's own process. startDesktop lays out the
 * checker, workspace and language directories under dir_, keeps the settings in options_ and hands
 * over to restartDesktop, which builds the host in desktop_; the lookups and input helpers need
 * that to have happened. Input goes in as Qt mouse and key events on the widgets, while field
 * values are read back from the engine's objects. A lookup that finds nothing throws, naming what
 * was missing.
 */
#include "tests/gui/desktop_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dictionary/language_file.h"
#include "dictionary/languages.h"
#include "host/sqlite_handle.h"
#include "tests/unit/checker_directory.h"

namespace lexivet::gui::testing {

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an exception.
std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void runSql(const fs::path& file, const std::string& sql) {
  host::sqlite::Connection db;
  if (const auto opened = db.open(file, true); !opened) {
    throw std::runtime_error(file.string() + ": " + opened.why());
  }
  if (!db.exec(sql)) throw std::runtime_error(file.string() + ": " + db.lastError());
}

// A checker directory as the build lays it out, its images included, with dictionaries of the
// test's own words.
void makeCheckerDirectoryWithImages(const fs::path& dir, const std::vector<std::string>& words) {
  lexivet::testing::makeCheckerDirectory(dir, words);
  for (const auto& entry : fs::directory_iterator(LEXIVET_CHECKER_DIR)) {
    // Only the images are taken over: the dictionaries must stay the ones just made from the
    // test's words.
    if (entry.path().extension() == ".png")
      fs::copy_file(entry.path(), dir / entry.path().filename());
  }
}

// The demo workspace made from its sources, as the build makes it.
void makeDemoWorkspace(const fs::path& dir) {
  fs::create_directories(dir);
  runSql(dir / "customers.db", fileText(fs::path(LEXIVET_DEMO_DIR) / "customers.sql"));
  // copy_file throws when its target exists, so a workspace can be made only once in a directory;
  // restartDesktop works on the one already there.
  fs::copy_file(fs::path(LEXIVET_DEMO_DIR) / "customers.lxf", dir / "customers.lxf");
}

// Turns a pointer into a reference or throws. The lookups return values, and gtest's ASSERT macros
// work only in functions that return void.
template <typename T>
T& present(T* thing, const std::string& what) {
  if (thing == nullptr) throw std::runtime_error("no " + what);
  return *thing;
}

}  // namespace

// The host goes first, while dir_, options_ and box_ still exist.
DesktopFixture::~DesktopFixture() {
  desktop_.reset();
}

void DesktopFixture::startDesktop(const Start& start) {
  makeCheckerDirectoryWithImages(dir_.path() / "checker", start.words);
  app::DesktopOptions options;
  if (start.workspace) {
    makeDemoWorkspace(dir_.path() / "workspace");
    options.workspace = dir_.path() / "workspace";
  }
  options.checkerDirectory = dir_.path() / "checker";
  options.privateDirectory = dir_.path() / "private";
  options.fullHeight = start.fullHeight;
  options.pressMilliseconds = start.pressMilliseconds;
  options.pauseScale = 0;
  for (const auto& [tag, words] : start.languages) {
    makeCheckerDirectoryWithImages(languagesFolder() / tag, words);
    // The directory must exist before its language file is written, and the tag must be one that
    // findKnownLanguage knows, since the result is dereferenced straight away.
    const auto written = dictionary::writeLanguageFile(
        languagesFolder() / tag, dictionary::findKnownLanguage(tag)->language);
    ASSERT_TRUE(written) << written.why();
  }
  if (!start.languages.empty()) options.languagesFolder = languagesFolder();
  options_ = options;
  restartDesktop();
}

void DesktopFixture::restartDesktop(bool checkerNamed) {
  // The old host must be gone before the new one is built. With the assignment below alone,
  // make_unique would run first and two hosts would share the same files for a moment.
  desktop_.reset();
  options_.checkerNamed = checkerNamed;
  desktop_ = std::make_unique<app::DesktopHost>(options_);
  desktop_->window().resize(1024, 768);
  desktop_->start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop_->window()));
}

FormWindow& DesktopFixture::window(std::string_view form) {
  return present(desktop_->window().windows().windowNamed(form), "window " + std::string(form));
}

host::UiObject& DesktopFixture::object(std::string_view form, std::string_view name) {
  const auto shown = engine().findForm(form);
  // A form that is not found and an object missing from its form end in the same message.
  return present(shown ? shown->object(name) : nullptr,
                 "object " + std::string(form) + "." + std::string(name));
}

ObjectItem& DesktopFixture::item(std::string_view form, std::string_view name) {
  // A missing window or object throws from its own lookup, so this message means that both exist
  // but the page has no widget for the object.
  return present(window(form).page().itemOf(object(form, name)),
                 "widget for " + std::string(form) + "." + std::string(name));
}

std::string DesktopFixture::value(std::string_view form, std::string_view field) {
  return host::toUtf8(object(form, field).field.text);
}

std::string DesktopFixture::selection(std::string_view form, std::string_view field) {
  return host::toUtf8(object(form, field).field.selectedText());
}

std::string DesktopFixture::statusLine() const {
  return present(desktop_->window().findChild<QLabel*>("statusLine"), "status line")
      .text()
      .toStdString();
}

std::string DesktopFixture::recordPosition() const {
  return present(desktop_->window().findChild<QLabel*>("recordPosition"), "record position")
      .text()
      .toStdString();
}

std::string DesktopFixture::activeForm() {
  const auto form = engine().activeForm();
  const std::string inEngine = form ? form->name() : "(none)";
  const QMdiSubWindow* active = desktop_->window().area().activeSubWindow();
  const std::string onScreen = active != nullptr ? active->objectName().toStdString() : "(none)";
  // Where the two sides agree the result is the plain name, so one comparison in a test checks
  // both. With Customers active in the engine alone it reads "engine Customers, screen (none)".
  return inEngine == onScreen ? inEngine : "engine " + inEngine + ", screen " + onScreen;
}

void DesktopFixture::click(std::string_view form, std::string_view name) {
  ObjectItem& target = item(form, name);
  clickAt(target, target.rect().center());
}

void DesktopFixture::clickAt(QWidget& widget, QPoint at) {
  QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, at);
}

void DesktopFixture::selectAll(std::string_view form, std::string_view field) {
  ObjectItem& target = item(form, field);
  // Both ends lie 3 pixels inside the widget: in one of 148 by 18 the drag runs from (3,3) to
  // (145,15).
  const QPoint from(3, 3);
  const QPoint to(target.width() - 3, target.height() - 3);
  QTest::mousePress(&target, Qt::LeftButton, Qt::NoModifier, from);
  // A drag is a move that no button caused, with the left button listed as held.
  QMouseEvent drag(QEvent::MouseMove, QPointF(to), target.mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drag);
  QTest::mouseRelease(&target, Qt::LeftButton, Qt::NoModifier, to);
}

void DesktopFixture::clickTool(QAction& action) {
  auto& tools = present(desktop_->window().findChild<QToolBar*>("tools"), "tool bar");
  // An action that has no button on the tool bar throws here, even if a menu offers it.
  QWidget& button = present(tools.widgetForAction(&action), "tool button");
  clickAt(button, button.rect().center());
}

// After a message box the main window gets its activation back a moment later, as a person
// sees it come back before typing on.
QWidget& DesktopFixture::keyboardFocus() {
  // The result of the wait is dropped because present() reports a focus that is still missing.
  if (QApplication::focusWidget() == nullptr)
    (void)QTest::qWaitForWindowActive(&desktop_->window());
  return present(QApplication::focusWidget(), "keyboard focus");
}

void DesktopFixture::type(const QString& text) {
  QTest::keyClicks(&keyboardFocus(), text);
}

void DesktopFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(&keyboardFocus(), key, modifiers);
}

void DesktopFixture::turnOnEditMode() {
  // The button toggles, so a second call turns edit mode off again.
  clickTool(desktop_->window().editModeAction());
}

// Call this before the step that opens the box: a modal box holds up its caller, and the timer
// then fires in the box's own event loop. Clearing box_ keeps an earlier box from passing for this
// one.
void DesktopFixture::answerNextBox() {
  box_.reset();
  QTimer::singleShot(0, &desktop_->window(), [this] { pollForBox(500); });
}

void DesktopFixture::pollForBox(int triesLeft) {
  if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    // The texts are copied before the click, which closes the box and may end its life.
    box_ = Box{shown->windowTitle(), shown->text(), shown->detailedText()};
    shown->button(QMessageBox::Ok)->click();
    return;
  }
  // 500 tries 10 ms apart wait about five seconds. After that box_ stays empty, which is how a
  // test learns that no box came.
  if (triesLeft > 0) {
    QTimer::singleShot(10, &desktop_->window(), [this, triesLeft] { pollForBox(triesLeft - 1); });
  }
}

std::optional<std::string> DesktopFixture::tableValue(const std::string& customerNo,
                                                      const std::string& column) const {
  host::sqlite::Connection db;
  if (!db.open(dir_.path() / "workspace" / "customers.db", false)) return std::nullopt;
  // A column name cannot be a bound parameter, so it is quoted into the statement, while the
  // customer number is bound. The connection is separate from the host's and so sees what has been
  // committed. A failed open, a bad statement and a missing row all give nullopt.
  host::sqlite::Statement st(db.get(), "SELECT " + host::sqlite::quoteIdentifier(column) +
                                           " FROM records WHERE CustomerNo = ?1");
  if (!st.ok()) return std::nullopt;
  st.bind(1, customerNo);
  if (st.step() != SQLITE_ROW) return std::nullopt;
  return st.columnText(0);
}

QImage DesktopFixture::grab(std::string_view form) {
  // One fixed pixel format lets tests compare colours whatever format the platform's pixmaps have.
  return window(form).keyTarget().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace lexivet::gui::testing
