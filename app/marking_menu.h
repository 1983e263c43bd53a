// Spelling > Mark as you type: turns the marks on and off, and remembers the choice for the
// workspace open (see workspace_settings.h). A workspace with no choice yet is marked. The
// marks are made with the open checker's dictionaries: while the checker is closed the item
// is unticked and greyed, the choice kept for when it opens again.
#pragma once

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <optional>

#include "app/typing_marks.h"

namespace lexivet::app {

inline constexpr const char* kWorkspaceMarkingFile = "workspace-marking.json";

// Whether marking was left on for the workspace; nullopt when no choice was made there.
[[nodiscard]] std::optional<bool> rememberedMarking(const std::filesystem::path& privateDirectory,
                                                    const std::filesystem::path& workspace);

class MarkingMenu final : public host::EngineListener {
 public:
  MarkingMenu(QMenu& spelling, host::FormEngine& forms, TypingMarks& marks,
              std::filesystem::path privateDirectory);
  ~MarkingMenu() override;
  MarkingMenu(const MarkingMenu&) = delete;
  MarkingMenu& operator=(const MarkingMenu&) = delete;

  // What choosing the item in the menu does.
  void choose(bool on);
  // A workspace is about to open: it takes the choice remembered for it, and is the one a
  // choice is remembered for from now on.
  void workspaceOpening(const std::filesystem::path& folder);

  [[nodiscard]] QAction& action() { return *action_; }
  // The tick and the greying as the marks are now.
  void showState();

  // The checker's dictionaries open as it arrives and close with it.
  void formClosing(host::Form& form) override;
  void focusChanged(host::Form& form) override;
  void activeFormChanged(host::Form* active) override;

 private:
  host::FormEngine& forms_;
  TypingMarks& marks_;
  std::filesystem::path privateDirectory_;
  QAction* action_;
  std::filesystem::path workspace_;  // empty before a workspace opens
};

}  // namespace lexivet::app
