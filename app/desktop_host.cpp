#include "app/desktop_host.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <CLI/Version.hpp>

#include <iostream>

#include "app/dictionary_credits.h"
#include "app/index_notices.h"
#include "app/language_menu.h"
#include "app/marking_menu.h"
#include "app/options_dialog.h"
#include "app/spelling_options.h"
#include "app/stale_texts.h"
#include "checker/checker.h"
#include "checker/layouts.h"
#include "gui/help_menu.h"
#include "gui/qt_text.h"
#include "gui/window_arrangement.h"
#include "host/sqlite_setup.h"
#include "host/team_server.h"

namespace lexivet::app {

namespace {

constexpr int kLargeFontTwipsPerPixel = 12;
// A word that another program adds is unmarked within about this long.
constexpr int kMarksRefreshMs = 1000;
// How long an action waits for a table file that another program holds locked: the window
// paints nothing meanwhile, and what is refused is posted again from the timer.
constexpr int kLockWaitMs = 40;

// Called while a statement waits for the team server: the windows repaint, and what the person
// clicks or types waits in the queue (none of it lost) until the statement is answered or
// given up.
void repaintWhileWaiting() {
  static bool repainting = false;
  if (repainting) return;
  repainting = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  repainting = false;
}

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
  host::sqlite::setLockWait(kLockWaitMs);
  host::TeamServer::setWaitHook(repaintWhileWaiting);
  host_.tables().setNotices(indexNoticesOf("lexivet"));
  joinTeam();
  checker::registerChecker(host_);
  window_ = std::make_unique<gui::MainWindow>(
      host_, workspace_,
      gui::WindowSettings{twipsPerImagePixel(options_.fullHeight), options_.pressMilliseconds});
  frontEnd_.setWindow(window_.get());
  // Before the checker opens, so that it opens with the options chosen.
  spellingOptions_ = std::make_unique<SpellingOptions>(host_, options_.privateDirectory);
  spelling_ = std::make_unique<SpellingCommands>(host_, workspace_);
  suggestions_ = std::make_unique<SuggestionPanel>(host_, *window_, *spelling_);
  staleTexts_ = std::make_unique<StaleTexts>(host_, *window_, *suggestions_);
  QMenu* spellingMenu = makeSpellingMenu();
  if (!options_.checkerDirectory.empty()) {
    checker_ = std::make_unique<CheckerWindow>(host_, *window_, options_.checkerDirectory);
    spelling_->setCheckerOpener([this] { checker_->show(); });
    if (!options_.languagesFolder.empty()) {
      languages_ = std::make_unique<LanguageMenu>(
          *spellingMenu, *checker_, options_.languagesFolder, options_.privateDirectory);
    }
  }
  marks_ = std::make_unique<TypingMarks>(host_.forms(),
                                         [this] { return checkerDictionaries(host_.forms()); });
  spelling_->setIgnoreAllHeard([this](host::TextView word) { marks_->ignore(word); });
  marking_ = std::make_unique<MarkingMenu>(*spellingMenu, host_.forms(), *marks_,
                                           options_.privateDirectory);
  if (checker_) {
    // The marks come back with the checker's dictionaries, not at the next look at them.
    checker_->setOpened([this] {
      marks_->refresh();
      marking_->showState();
    });
  }
  addOptionCommands(*spellingMenu);
  staleTexts_->setWordCommands(wordCommands_);
  spellingOptions_->setRulesChanged(
      [this](const dictionary::IgnoreRules& rules) { marks_->setIgnoreRules(rules); });
  marksRefresh_.setInterval(kMarksRefreshMs);
  QObject::connect(&marksRefresh_, &QTimer::timeout, window_.get(), [this] {
    // A pause inside an action lets timers run; the action's end takes the changes in then.
    if (host_.forms().inUserAction()) return;
    host_.tables().beginAction();
    // A change that a locked table or a silent server left in the form goes in once it can.
    if (workspace_.retryWaitingPosts()) window_->updateRecordCommands();
    // The start's "unavailable" goes once the server is there.
    if (!teamAway_.empty() && host_.tables().teamConnected()) {
      if (host_.forms().statusLine() == host::text(teamAway_)) host_.forms().message(U"");
      teamAway_.clear();
    }
    marks_->refresh();
  });
  gui::addHelpMenu(*window_, {{QStringLiteral("CLI11"), QStringLiteral(CLI11_VERSION)}},
                   [this] { return dictionaryLines(); });
}

void DesktopHost::joinTeam() {
  // A server down now is taken up once it comes.
  const auto joined = host_.tables().joinTeam(options_.team, true);
  if (joined) return;
  // The local tables still work: the program goes on without the team's, and its custom
  // dictionary is the team's or none, never a private one that the others would not see.
  // The consequence first: the status line cuts a long reason off at its end.
  teamAway_ = "Team dictionary and team tables unavailable: " + joined.why();
  std::cerr << "lexivet: " << teamAway_ << "\n";
}

DesktopHost::~DesktopHost() {
  host::TeamServer::setWaitHook({});
  marksRefresh_.stop();
  delete optionsDialog_.data();
  marking_.reset();
  marks_.reset();
  // The windows go first: they draw the forms, which go with the host.
  languages_.reset();
  checker_.reset();
  staleTexts_.reset();
  suggestions_.reset();
  spelling_.reset();
  spellingOptions_.reset();
  window_.reset();
}

namespace {

struct SpellingAction {
  const char* name;
  QKeySequence keys;
  void (SpellingCommands::*command)();
  bool onFlaggedWord = false;  // greyed while no word is flagged
};

const std::vector<SpellingAction>& spellingActions() {
  static const std::vector<SpellingAction> kActions = {
      {"&Check field", QKeySequence(Qt::Key_F7), &SpellingCommands::lightning},
      {"&Skip or change", QKeySequence(Qt::Key_F8), &SpellingCommands::skipOrChange, true},
      {"&Add to dictionary", QKeySequence(Qt::SHIFT | Qt::Key_F7), &SpellingCommands::add, true},
      {"C&hange all", QKeySequence(Qt::SHIFT | Qt::Key_F8), &SpellingCommands::changeAll, true},
      {"&Ignore all", QKeySequence(Qt::CTRL | Qt::Key_F8), &SpellingCommands::ignoreAll, true},
      {"Check &record", QKeySequence(Qt::CTRL | Qt::Key_F7), &SpellingCommands::checkRecord},
      {"Check &table", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7),
       &SpellingCommands::checkTable},
  };
  return kActions;
}

}  // namespace

QMenu* DesktopHost::makeSpellingMenu() {
  QMenu* menu = window_->menuBar()->addMenu(QObject::tr("&Spelling"));
  menu->setObjectName(QStringLiteral("spelling"));
  for (const SpellingAction& a : spellingActions()) {
    QAction* action = menu->addAction(QObject::tr(a.name));
    action->setShortcut(a.keys);
    // The keys work from any form, as the menu does.
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, window_.get(),
                     [this, command = a.command] { ((*spelling_).*command)(); });
    if (a.onFlaggedWord) wordCommands_.push_back(action);
  }
  return menu;
}

void DesktopHost::workspaceOpening(const std::filesystem::path& folder,
                                   bool takeRememberedLanguage) {
  spellingOptions_->workspaceOpening(folder);
  if (languages_) languages_->workspaceOpening(folder, takeRememberedLanguage);
  marking_->workspaceOpening(folder);
  showLanguage();
}

void DesktopHost::addOptionCommands(QMenu& spelling) {
  spelling.addSeparator();
  QAction* open = spelling.addAction(QObject::tr("&Options..."));
  open->setObjectName(QStringLiteral("spellingOptions"));
  QObject::connect(open, &QAction::triggered, window_.get(), [this] { showOptions(); });

  QMenu& edit = window_->editMenu();
  edit.addSeparator();
  QAction* undoAdd = edit.addAction(QObject::tr("Undo a&dd to dictionary"));
  undoAdd->setObjectName(QStringLiteral("undoAdd"));
  undoAdd->setEnabled(false);
  QObject::connect(undoAdd, &QAction::triggered, window_.get(), [this] {
    // The status line says what came of it.
    (void)spellingOptions_->undoAdd();
  });
  spellingOptions_->setLastAddedChanged([this, undoAdd] {
    const auto& word = spellingOptions_->lastAdded();
    undoAdd->setEnabled(word.has_value());
    undoAdd->setText(word ? QObject::tr("Undo a&dd of \u201C%1\u201D").arg(gui::toQString(*word))
                          : QObject::tr("Undo a&dd to dictionary"));
  });

  languageShown_ = new QLabel;
  languageShown_->setObjectName(QStringLiteral("languageShown"));
  languageShown_->setAccessibleName(QObject::tr("Language of the workspace"));
  window_->statusBar()->addPermanentWidget(languageShown_);
  if (languages_) {
    languages_->setChanged([this] { showLanguage(); });
    languages_->setOpening([this](const std::string& name) {
      // The line goes once the language is open, unless something else was said meanwhile.
      static const std::string kOpening = "Opening the ";
      if (!name.empty()) {
        host_.forms().message(host::text(kOpening + name + " dictionaries\u2026"));
      } else if (host_.forms().statusLine().starts_with(host::text(kOpening))) {
        host_.forms().message(U"");
      }
    });
  }
  showLanguage();
}

QStringList DesktopHost::dictionaryLines() {
  std::vector<dictionary::Language> languages;
  if (languages_) {
    for (const dictionary::InstalledLanguage& l : languages_->installed()) {
      languages.push_back(l.language);
    }
  }
  // The checker's own, when it is none of the installed ones.
  if (dictionary::Dictionaries* open = checkerDictionaries(host_.forms());
      open != nullptr && (!languages_ || languages_->currentTag().empty())) {
    languages.insert(languages.begin(), open->language());
  }
  QStringList lines;
  for (const std::string& line : dictionaryCredits(languages)) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

void DesktopHost::showLanguage() {
  if (languageShown_ == nullptr) return;
  std::string name = languages_ ? languages_->currentName() : std::string();
  if (name.empty() && checker_) {
    if (dictionary::Dictionaries* open = checkerDictionaries(host_.forms())) {
      name = open->language().name;
    }
  }
  languageShown_->setText(name.empty() ? QString() : QString::fromStdString(name));
  languageShown_->setVisible(!name.empty());
}

OptionsDialog& DesktopHost::showOptions() {
  if (!optionsDialog_) {
    optionsDialog_ =
        new OptionsDialog(*spellingOptions_, *marking_, languages_.get(), window_.get());
    optionsDialog_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(optionsDialog_, &QDialog::finished, window_.get(), [this] {
      showLanguage();
      window_->windows().focusActiveForm();
    });
  }
  optionsDialog_->open();
  optionsDialog_->raise();
  optionsDialog_->activateWindow();
  return *optionsDialog_;
}

void DesktopHost::start() {
  window_->show();
  // The checker opens in the language of the workspace, before the workspace's forms come on
  // top of it.
  if (!options_.workspace.empty()) workspaceOpening(options_.workspace, !options_.checkerNamed);
  if (checker_) checker_->show();
  if (!options_.workspace.empty()) window_->openWorkspace(options_.workspace);
  // Forms whose files put them over each other (and over the checker) start side by side.
  if (gui::windowsOverlap(window_->area())) gui::tileWindows(window_->area());
  window_->setWorkspaceOpening(
      [this](const std::filesystem::path& folder) { workspaceOpening(folder, true); });
  // The forms opened outside a person's action: their words are marked now, not at the first.
  marks_->refresh();
  marksRefresh_.start();
  window_->updateRecordCommands();
  showLanguage();
  if (!teamAway_.empty()) host_.forms().message(host::text(teamAway_));
}

}  // namespace lexivet::app
