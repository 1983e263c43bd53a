/*
 * Keeps the menu item in step with the marks. The state lives in marks_; showState copies it to
 * the item, and runs after a change made here and on the form events, as the checker may have
 * opened or closed. A click goes through choose, which also records the setting, while
 * workspaceOpening applies the recorded one without writing.
 */
#include "app/marking_menu.h"

#include <iostream>

#include "app/workspace_settings.h"

namespace lexivet::app {

std::optional<bool> rememberedMarking(const std::filesystem::path& privateDirectory,
                                      const std::filesystem::path& workspace) {
  const auto on = rememberedSetting(privateDirectory / kWorkspaceMarkingFile, workspace);
  // A value that is not true or false counts as no choice, so workspaceOpening falls back to
  // marking.
  if (!on || !on->is_boolean()) return std::nullopt;
  return on->get<bool>();
}

MarkingMenu::MarkingMenu(QMenu& spelling, host::FormEngine& forms, TypingMarks& marks,
                         std::filesystem::path privateDirectory)
    : forms_(forms), marks_(marks), privateDirectory_(std::move(privateDirectory)) {
  spelling.addSeparator();
  action_ = spelling.addAction(QObject::tr("&Mark as you type"));
  action_->setObjectName(QStringLiteral("markAsYouType"));
  action_->setCheckable(true);
  // The triggered signal comes from the user's action and not from setChecked, so showState can
  // set the tick without calling choose again.
  QObject::connect(action_, &QAction::triggered, &spelling, [this](bool on) { choose(on); });
  forms_.addListener(this);
  showState();
}

// Unregistering uses forms_, so the engine has to outlive this menu.
MarkingMenu::~MarkingMenu() {
  forms_.removeListener(this);
}

void MarkingMenu::showState() {
  const bool checkerOpen = checkerDictionaries(forms_) != nullptr;
  action_->setEnabled(checkerOpen);
  action_->setChecked(checkerOpen && marks_.enabled());
  action_->setStatusTip(checkerOpen ? QString()
                                    : QObject::tr("Words are marked while the checker is open"));
}

void MarkingMenu::formClosing(host::Form& /*form*/) {
  showState();
}

void MarkingMenu::focusChanged(host::Form& /*form*/) {
  showState();
}

void MarkingMenu::activeFormChanged(host::Form* /*active*/) {
  showState();
}

void MarkingMenu::choose(bool on) {
  marks_.setEnabled(on);
  showState();
  if (workspace_.empty()) return;
  if (auto remembered = rememberSetting(privateDirectory_ / kWorkspaceMarkingFile, workspace_, on);
      !remembered) {
    std::cerr << "lexivet: marking as you type in " << workspace_.string()
              << " is not remembered: " << remembered.why() << "\n";
  }
}

void MarkingMenu::workspaceOpening(const std::filesystem::path& folder) {
  workspace_ = folder;
  const bool on = rememberedMarking(privateDirectory_, folder).value_or(true);
  marks_.setEnabled(on);
  showState();
}

}  // namespace lexivet::app
