/*
 * Builds the submenu from the installed languages and moves the checker between their directories.
 * The current language is not stored here: ticks, tag and name are worked out afresh by comparing
 * the installed directories with the checker's. A click runs choose, which shows the checker or
 * opens the language and records it for the workspace; workspaceOpening reads that record back.
 * Both end in markCurrent, which renews the tick and calls changed_.
 */
#include "app/language_menu.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <iostream>

#include "app/workspace_languages.h"

namespace lexivet::app {

namespace {

// Asks the file system, so two spellings of a path, or a link and its target, count as the same
// directory. With an error code a missing path yields false and does not throw.
bool sameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

LanguageMenu::LanguageMenu(QMenu& spelling, CheckerWindow& checker,
                           const std::filesystem::path& languagesFolder,
                           std::filesystem::path privateDirectory)
    : checker_(checker),
      privateDirectory_(std::move(privateDirectory)),
      installed_(dictionary::installedLanguages(languagesFolder)) {
  // By name, as a person looks for one.
  std::stable_sort(installed_.begin(), installed_.end(),
                   [](const auto& a, const auto& b) { return a.language.name < b.language.name; });
  spelling.addSeparator();
  menu_ = spelling.addMenu(QObject::tr("&Language"));
  menu_->setObjectName(QStringLiteral("language"));
  group_ = new QActionGroup(menu_);
  // The optional policy allows a state with no tick, needed when the checker's directory is none
  // of the installed ones. It also lets a click on the ticked item untick it; markCurrent at the
  // end of choose ticks it again.
  group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const dictionary::InstalledLanguage& language : installed_) {
    QAction* action = menu_->addAction(QString::fromStdString(language.language.name));
    action->setObjectName(QString::fromStdString("language-" + language.language.tag));
    action->setCheckable(true);
    group_->addAction(action);
    QObject::connect(action, &QAction::triggered, menu_,
                     [this, tag = language.language.tag] { choose(tag); });
  }
  menu_->setEnabled(!installed_.empty());
  markCurrent();
}

void LanguageMenu::choose(const std::string& tag) {
  for (const dictionary::InstalledLanguage& language : installed_) {
    if (language.language.tag != tag) continue;
    if (sameDirectory(language.directory, checker_.directory())) {
      checker_.show();
    } else {
      openLanguage(language, true);
    }
    // Choosing the language already in use is recorded too. After a failed write the language
    // still stays chosen.
    if (!workspace_.empty()) {
      if (auto remembered = rememberLanguage(privateDirectory_, workspace_, tag); !remembered) {
        std::cerr << "lexivet: the language of " << workspace_.string()
                  << " is not remembered: " << remembered.why() << "\n";
      }
    }
  }
  markCurrent();
}

void LanguageMenu::workspaceOpening(const std::filesystem::path& folder, bool takeRemembered) {
  workspace_ = folder;
  const auto tag = takeRemembered ? rememberedLanguage(privateDirectory_, folder) : std::nullopt;
  for (const dictionary::InstalledLanguage& language : installed_) {
    // With nothing remembered, or a tag that is not installed, no entry passes and the checker
    // keeps its directory.
    if (!tag || language.language.tag != *tag) continue;
    if (!sameDirectory(language.directory, checker_.directory())) {
      openLanguage(language, false);
    }
  }
  markCurrent();
}

void LanguageMenu::openLanguage(const dictionary::InstalledLanguage& language, bool open) {
  // A large language reads for seconds when the checker opens it: the person sees that it is
  // under way.
  const bool reads = open || checker_.isOpen();
  if (reads) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (opening_) opening_(language.language.name);
    // Lets the pointer and the message appear before the load holds up the event loop. User input
    // is left waiting, so a second click cannot start another choice halfway.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  checker_.useDirectory(language.directory, open);
  if (!reads) return;
  QGuiApplication::restoreOverrideCursor();
  if (opening_) opening_({});
}

void LanguageMenu::markCurrent() {
  const QList<QAction*> actions = group_->actions();
  // Action i belongs to installed_[i], because the constructor adds them in that order; sorting
  // installed_ later would tick the wrong item.
  for (std::size_t i = 0; i < installed_.size(); ++i) {
    actions[static_cast<qsizetype>(i)]->setChecked(
        sameDirectory(installed_[i].directory, checker_.directory()));
  }
  if (changed_) changed_();
}

std::string LanguageMenu::currentTag() const {
  for (const dictionary::InstalledLanguage& language : installed_) {
    if (sameDirectory(language.directory, checker_.directory())) return language.language.tag;
  }
  return {};
}

std::string LanguageMenu::currentName() const {
  for (const dictionary::InstalledLanguage& language : installed_) {
    if (sameDirectory(language.directory, checker_.directory())) return language.language.name;
  }
  return {};
}

}  // namespace lexivet::app
