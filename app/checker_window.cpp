#include "app/checker_window.h"

#include <QAction>

#include <utility>

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "gui/form_window.h"

namespace lexivet::app {

CheckerWindow::CheckerWindow(host::Host& host, gui::MainWindow& window,
                             std::filesystem::path directory)
    : host_(host), window_(window), directory_(std::move(directory)) {
  window_.windows().keepSizeOf(checker::kCheckerFormName);
  QAction* open = new QAction(QObject::tr("&Lexivet"), &window_.windowMenu().menu());
  open->setObjectName(QStringLiteral("showChecker"));
  QObject::connect(open, &QAction::triggered, &window_, [this] { show(); });
  window_.windowMenu().addCommand(open);
}

void CheckerWindow::show() {
  if (const auto open = host_.forms().findForm(checker::kCheckerFormName)) {
    host_.forms().userActivate(*open);
    return;
  }
  const auto form = host_.openFormFile(directory_ / std::string(checker::kCheckerFormFile));
  if (!form) return;
  explainButtons(*form);
  // Read now, so that the first flagged word shows its suggestions at once.
  if (check::CheckRun* run = checker::checkRunOf(*form)) {
    // The checker goes on without suggestions; the person is told why there are none.
    if (auto loaded = run->dictionaries().loadSuggestions(); !loaded) {
      host_.forms().report({"suggestions", checker::kCheckerFormName, loaded.why()});
    }
  }
}

bool CheckerWindow::isOpen() const {
  return host_.forms().findForm(checker::kCheckerFormName) != nullptr;
}

void CheckerWindow::useDirectory(std::filesystem::path directory, bool open) {
  directory_ = std::move(directory);
  if (const auto shown = host_.forms().findForm(checker::kCheckerFormName)) {
    // Its close event lets go of the dictionaries it opened.
    if (!host_.forms().closeForm(*shown)) return;
    open = true;
  }
  if (open) show();
}

void CheckerWindow::explainButtons(host::Form& form) {
  gui::FormWindow* window = window_.windows().windowOf(form);
  if (window == nullptr) return;
  const std::pair<const char*, QString> tips[] = {
      {"b1", QObject::tr("Check the field that holds the caret (F7)")},
      {"b3", QObject::tr("Skip the word, or change it to what the change-to field holds (F8)")},
      {"B11", QObject::tr("Add the word to your dictionary (Shift+F7)")},
  };
  for (const auto& [object, tip] : tips) {
    const host::UiObject* o = form.object(object);
    if (gui::ObjectItem* item = o ? window->page().itemOf(*o) : nullptr) item->setToolTip(tip);
  }
}

}  // namespace lexivet::app
