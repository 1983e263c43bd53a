#include "app/marking_menu.h"

#include <iostream>

#include "app/workspace_settings.h"

namespace lexivet::app {

std::optional<bool> rememberedMarking(const std::filesystem::path& privateDirectory,
                                      const std::filesystem::path& workspace) {
  const auto on = rememberedSetting(privateDirectory / kWorkspaceMarkingFile, workspace);
  if (!on || !on->is_boolean()) return std::nullopt;
  return on->get<bool>();
}

MarkingMenu::MarkingMenu(QMenu& spelling, TypingMarks& marks,
                         std::filesystem::path privateDirectory)
    : marks_(marks), privateDirectory_(std::move(privateDirectory)) {
  spelling.addSeparator();
  action_ = spelling.addAction(QObject::tr("&Mark as you type"));
  action_->setObjectName(QStringLiteral("markAsYouType"));
  action_->setCheckable(true);
  action_->setChecked(marks_.enabled());
  QObject::connect(action_, &QAction::triggered, &spelling, [this](bool on) { choose(on); });
}

void MarkingMenu::choose(bool on) {
  action_->setChecked(on);
  marks_.setEnabled(on);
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
  action_->setChecked(on);
  marks_.setEnabled(on);
}

}  // namespace lexivet::app
