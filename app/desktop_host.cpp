#include "app/desktop_host.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <CLI/Version.hpp>

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "checker/layouts.h"
#include "gui/form_window.h"
#include "gui/help_menu.h"

namespace lexivet::app {

namespace {

constexpr int kLargeFontTwipsPerPixel = 12;

}  // namespace

int screenFullHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().height() : 768;
}

int twipsPerImagePixel(int fullHeight) {
  return checker::layoutFor(fullHeight) == checker::Layout::Compact ? kLargeFontTwipsPerPixel
                                                                    : host::kTwipsPerPixel;
}

DesktopHost::DesktopHost(DesktopOptions options)
    : options_(std::move(options)),
      frontEnd_(options_.pauseScale),
      host_(frontEnd_, host::HostSettings{options_.privateDirectory, options_.fullHeight}),
      workspace_(host_) {
  checker::registerChecker(host_);
  window_ = std::make_unique<gui::MainWindow>(
      host_, workspace_,
      gui::WindowSettings{twipsPerImagePixel(options_.fullHeight), options_.pressMilliseconds});
  frontEnd_.setWindow(window_.get());
  spelling_ = std::make_unique<SpellingCommands>(host_, workspace_);
  suggestions_ = std::make_unique<SuggestionList>(host_, *window_, *spelling_);
  makeSpellingMenu();
  gui::addHelpMenu(*window_, {{QStringLiteral("CLI11"), QStringLiteral(CLI11_VERSION)}});
}

DesktopHost::~DesktopHost() {
  // The windows go first: they draw the forms, which go with the host.
  suggestions_.reset();
  spelling_.reset();
  window_.reset();
}

namespace {

struct SpellingAction {
  const char* name;
  QKeySequence keys;
  void (SpellingCommands::*command)();
};

const std::vector<SpellingAction>& spellingActions() {
  static const std::vector<SpellingAction> kActions = {
      {"&Check field", QKeySequence(Qt::Key_F7), &SpellingCommands::lightning},
      {"&Skip or change", QKeySequence(Qt::Key_F8), &SpellingCommands::skipOrChange},
      {"&Add to dictionary", QKeySequence(Qt::SHIFT | Qt::Key_F7), &SpellingCommands::add},
      {"Change a&ll", QKeySequence(Qt::SHIFT | Qt::Key_F8), &SpellingCommands::changeAll},
      {"&Ignore all", QKeySequence(Qt::CTRL | Qt::Key_F8), &SpellingCommands::ignoreAll},
      {"Check &record", QKeySequence(Qt::CTRL | Qt::Key_F7), &SpellingCommands::checkRecord},
      {"Check &table", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7),
       &SpellingCommands::checkTable},
  };
  return kActions;
}

}  // namespace

void DesktopHost::makeSpellingMenu() {
  QMenu* menu = window_->menuBar()->addMenu(QObject::tr("&Spelling"));
  menu->setObjectName(QStringLiteral("spelling"));
  for (const SpellingAction& a : spellingActions()) {
    QAction* action = menu->addAction(QObject::tr(a.name));
    action->setShortcut(a.keys);
    // The keys work from any form, as the menu does.
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, window_.get(),
                     [this, command = a.command] { ((*spelling_).*command)(); });
  }
}

void DesktopHost::explainCheckerButtons() {
  const auto form = host_.forms().findForm(checker::kCheckerFormName);
  gui::FormWindow* window = form ? window_->windows().windowOf(*form) : nullptr;
  if (window == nullptr) return;
  const std::pair<const char*, QString> tips[] = {
      {"b1", QObject::tr("Check the field that holds the caret (F7)")},
      {"b3", QObject::tr("Skip the word, or change it to what the change-to field holds (F8)")},
      {"B11", QObject::tr("Add the word to your dictionary (Shift+F7)")},
  };
  for (const auto& [object, tip] : tips) {
    const host::UiObject* o = form->object(object);
    if (gui::ObjectItem* item = o ? window->page().itemOf(*o) : nullptr) item->setToolTip(tip);
  }
}

void DesktopHost::start() {
  window_->show();
  if (!options_.checkerDirectory.empty()) {
    host_.openFormFile(options_.checkerDirectory / std::string(checker::kCheckerFormFile));
    explainCheckerButtons();
    // Read now, so that the first flagged word shows its suggestions at once.
    if (const auto form = host_.forms().findForm(checker::kCheckerFormName)) {
      if (auto* c = dynamic_cast<checker::Checker*>(form->methods())) {
        static_cast<void>(c->dictionaries().loadSuggestions());
      }
    }
  }
  if (!options_.workspace.empty()) workspace_.open(options_.workspace);
  window_->updateRecordCommands();
}

}  // namespace lexivet::app
