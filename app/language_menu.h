// The Spelling menu's Language submenu: the installed languages, the checker's own checked.
// Choosing one opens the checker again with that language's directory and remembers the choice
// for the workspace open; opening a workspace again takes the language remembered for it. The
// custom dictionary, in the private directory, stays the same for every language.
#pragma once

#include <QActionGroup>
#include <QMenu>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/checker_window.h"
#include "dictionary/installed_languages.h"

namespace lexivet::app {

class LanguageMenu {
 public:
  LanguageMenu(QMenu& spelling, CheckerWindow& checker,
               const std::filesystem::path& languagesFolder,
               std::filesystem::path privateDirectory);

  // What choosing the language in the menu does.
  void choose(const std::string& tag);
  // A workspace is about to open: it is the one a choice is remembered for from now on, and
  // with `takeRemembered` the checker takes the language chosen for it last time.
  void workspaceOpening(const std::filesystem::path& folder, bool takeRemembered = true);

  [[nodiscard]] QMenu& menu() { return *menu_; }
  // The installed languages, by name.
  [[nodiscard]] const std::vector<dictionary::InstalledLanguage>& installed() const {
    return installed_;
  }
  // The tag and name of the language the checker opens from; empty for a directory that is
  // none of the installed ones.
  [[nodiscard]] std::string currentTag() const;
  [[nodiscard]] std::string currentName() const;
  // Told with a language's name before the checker opens it, which may take seconds, and with
  // an empty name once it has.
  void setOpening(std::function<void(const std::string&)> told) { opening_ = std::move(told); }
  // Told whenever the checker's language changes.
  void setChanged(std::function<void()> told) { changed_ = std::move(told); }

 private:
  // The checker from the language's directory from now on, opened (or opened again) when `open`
  // says so or it is open, with a busy pointer and a line meanwhile.
  void openLanguage(const dictionary::InstalledLanguage& language, bool open);
  // Checks the language whose directory the checker opens from, or none.
  void markCurrent();

  CheckerWindow& checker_;
  std::filesystem::path privateDirectory_;
  std::vector<dictionary::InstalledLanguage> installed_;
  QMenu* menu_;
  QActionGroup* group_;
  std::filesystem::path workspace_;  // empty before a workspace opens
  std::function<void()> changed_;
  std::function<void(const std::string&)> opening_;
};

}  // namespace lexivet::app
