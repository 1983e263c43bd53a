// The desktop host as a whole: the engine with its front end, the workspace's forms over their
// tables, the checker, and the main window that shows them.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "app/checker_window.h"
#include "app/spelling_commands.h"
#include "app/suggestion_panel.h"
#include "app/typing_marks.h"
#include "gui/desktop_front_end.h"
#include "gui/main_window.h"
#include "host/host.h"
#include "host/workspace_forms.h"

namespace lexivet::app {

class LanguageMenu;
class MarkingMenu;
class OptionsDialog;
class SpellingOptions;
class StaleTexts;

struct DesktopOptions {
  std::filesystem::path workspace;         // a folder of tables and form files; empty for none
  std::filesystem::path checkerDirectory;  // the checker's own directory; empty for no checker
  // The folder of the languages' checker directories, for the Language menu; empty for none.
  std::filesystem::path languagesFolder;
  // The command line named the checker's directory (or language): the first workspace keeps it
  // rather than the language remembered for it.
  bool checkerNamed = false;
  std::filesystem::path privateDirectory = host::defaultPrivateDirectory();
  // The team server's connection string or URI (--team, LEXIVET_TEAM); empty for none. It may
  // hold a password, so it is never shown.
  std::string team;
  int fullHeight = 768;
  int pressMilliseconds = 80;
  double pauseScale = 1.0;
};

// FullHeight on this desktop: the height in pixels of the primary screen's available area,
// the screen less the panels and docks that the desktop keeps for itself.
[[nodiscard]] int screenFullHeight();

// How many twips a bitmap's pixel covers on a screen of that FullHeight: the screens for which
// the checker takes its compact layout are large-font ones, where it is 12 rather than 15.
[[nodiscard]] int twipsPerImagePixel(int fullHeight);

class DesktopHost {
 public:
  explicit DesktopHost(DesktopOptions options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Shows the main window, then opens the checker and the workspace's forms, the last of
  // them on top.
  void start();

  [[nodiscard]] host::Host& host() { return host_; }
  [[nodiscard]] host::WorkspaceForms& workspace() { return workspace_; }
  [[nodiscard]] gui::MainWindow& window() { return *window_; }
  [[nodiscard]] gui::DesktopFrontEnd& frontEnd() { return frontEnd_; }
  [[nodiscard]] SpellingCommands& spelling() { return *spelling_; }
  [[nodiscard]] SuggestionPanel& suggestions() { return *suggestions_; }
  [[nodiscard]] TypingMarks& marks() { return *marks_; }
  [[nodiscard]] MarkingMenu& marking() { return *marking_; }
  [[nodiscard]] SpellingOptions& spellingOptions() { return *spellingOptions_; }
  [[nodiscard]] StaleTexts& staleTexts() { return *staleTexts_; }
  // Spelling > Options...: the dialog, shown (and made when it was not open).
  OptionsDialog& showOptions();

 private:
  DesktopOptions options_;
  gui::DesktopFrontEnd frontEnd_;
  host::Host host_;
  host::WorkspaceForms workspace_;
  std::unique_ptr<gui::MainWindow> window_;
  std::unique_ptr<SpellingCommands> spelling_;
  std::unique_ptr<SuggestionPanel> suggestions_;
  std::unique_ptr<CheckerWindow> checker_;   // none without a checker directory
  std::unique_ptr<LanguageMenu> languages_;  // none without a checker or languages
  std::unique_ptr<TypingMarks> marks_;
  std::unique_ptr<MarkingMenu> marking_;
  std::unique_ptr<SpellingOptions> spellingOptions_;
  std::unique_ptr<StaleTexts> staleTexts_;
  std::vector<QAction*> wordCommands_;  // the Spelling menu's, for a flagged word
  QPointer<OptionsDialog> optionsDialog_;
  QLabel* languageShown_ = nullptr;  // on the status bar
  // Takes in, between actions, what other programs did to the dictionaries.
  QTimer marksRefresh_;

  QMenu* makeSpellingMenu();
  // The options' items: Spelling > Options..., Edit > Undo add, the language on the status bar.
  void addOptionCommands(QMenu& spelling);
  void showLanguage();
  // The About box's line for each installed dictionary.
  [[nodiscard]] QStringList dictionaryLines();
  void workspaceOpening(const std::filesystem::path& folder, bool takeRememberedLanguage);
  // Connects to the team server, if one is named; says why when it cannot be reached.
  void joinTeam();

  // Why the team server named could not be reached at the start; empty when it was, or none.
  std::string teamAway_;
};

}  // namespace lexivet::app
