/*
 * Opens the checker's form, prepares it and moves it to another directory, starting from a menu
 * action that ends in show(). A form found by its name is brought forward as it stands; otherwise
 * one is opened from directory_, its objects are described, the suggestions are loaded, and then
 * the callback runs. useDirectory() goes back through show(), so a reopened form is prepared the
 * same way. No flag records that the form is open: the host is asked.
 */
#include "app/checker_window.h"

#include <QAction>

#include <utility>

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "gui/form_window.h"
#include "gui/object_accessibility.h"

namespace lexivet::app {

CheckerWindow::CheckerWindow(host::Host& host, gui::MainWindow& window,
                             std::filesystem::path directory)
    : host_(host), window_(window), directory_(std::move(directory)) {
  window_.windows().keepSizeOf(checker::kCheckerFormName);
  QAction* open = new QAction(QObject::tr("&Lexivet"), &window_.windowMenu().menu());
  open->setObjectName(QStringLiteral("showChecker"));
  // The slot holds `this`, but the connection ends with the main window, not with this object, so
  // this object must live as long as the action can be triggered.
  QObject::connect(open, &QAction::triggered, &window_, [this] { show(); });
  window_.windowMenu().addCommand(open);
}

void CheckerWindow::show() {
  if (const auto open = host_.forms().findForm(checker::kCheckerFormName)) {
    host_.forms().userActivate(*open);
    return;
  }
  const auto form = host_.openFormFile(directory_ / std::string(checker::kCheckerFormFile));
  // When the form file does not open, the callback is not told.
  if (!form) return;
  explainButtons(*form);
  // Read now, so that the first flagged word shows its suggestions at once.
  if (check::CheckRun* run = checker::checkRunOf(*form)) {
    // The checker goes on without suggestions; the person is told why there are none.
    if (auto loaded = run->dictionaries().loadSuggestions(); !loaded) {
      host_.forms().report({"suggestions", checker::kCheckerFormName, loaded.why()});
    }
  }
  // Reached even when the suggestions failed to load, but not when an open form was merely
  // activated.
  if (opened_) opened_();
}

bool CheckerWindow::isOpen() const {
  return host_.forms().findForm(checker::kCheckerFormName) != nullptr;
}

void CheckerWindow::useDirectory(std::filesystem::path directory, bool open) {
  // Set before the form closes: if closing is refused below, the old form stays open and the next
  // opening uses the new directory.
  directory_ = std::move(directory);
  if (const auto shown = host_.forms().findForm(checker::kCheckerFormName)) {
    // Its close event lets go of the dictionaries it opened.
    if (!host_.forms().closeForm(*shown)) return;
    // A checker that was open comes back even when the caller passed false.
    open = true;
  }
  if (open) show();
}

void CheckerWindow::explainButtons(host::Form& form) {
  gui::FormWindow* window = window_.windows().windowOf(form);
  if (window == nullptr) return;
  struct Explained {
    const char* object;
    QString name;
    QAccessible::Role role;
    QString tip;
  };
  const Explained objects[] = {
      {"b1", QObject::tr("Check field"), QAccessible::Button,
       QObject::tr("Check the field that holds the caret (F7)")},
      {"b3", QObject::tr("Skip or change to"), QAccessible::Button,
       QObject::tr("Skip the word, or change it to what the change-to field holds (F8)")},
      {"B11", QObject::tr("Add"), QAccessible::Button,
       QObject::tr("Add the word to your dictionary (Shift+F7)")},
      {"f2", QObject::tr("Change to"), QAccessible::EditableText,
       QObject::tr("The word, or what to change it to; Down goes to the suggestions")},
      {"f1", QObject::tr("Found or not found"), QAccessible::StaticText, {}},
      // The pictures behind them: the sunken buttons, the panels and the fields' captions.
      {"b2", QObject::tr("Check field, pressed"), QAccessible::Graphic, {}},
      {"b4", QObject::tr("Skip or change to, pressed"), QAccessible::Graphic, {}},
      {"B12", QObject::tr("Add, pressed"), QAccessible::Graphic, {}},
      {"b13", QObject::tr("Checker panel"), QAccessible::Graphic, {}},
      {"b14", QObject::tr("Checker panel"), QAccessible::Graphic, {}},
      {"b5", QObject::tr("Word finder"), QAccessible::StaticText, {}},
      {"b6", QObject::tr("Found / not found"), QAccessible::StaticText, {}},
  };
  // An object the form lacks, or one without an item on the page, is skipped, and an empty tip
  // leaves the item's tooltip as it was.
  for (const Explained& e : objects) {
    const host::UiObject* o = form.object(e.object);
    gui::ObjectItem* item = o ? window->page().itemOf(*o) : nullptr;
    if (item == nullptr) continue;
    gui::describeObject(*item, e.name, e.role);
    if (!e.tip.isEmpty()) item->setToolTip(e.tip);
  }
}

}  // namespace lexivet::app
