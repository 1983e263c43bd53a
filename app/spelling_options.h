// What Spelling > Options... keeps for the workspace open: the kinds of words the check passes
// over, remembered for the workspace (see workspace_settings.h) and given to every checker that
// opens, and the custom dictionary's words, with the last word added kept for Edit > Undo.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "dictionary/custom_dictionary.h"
#include "dictionary/ignore_rules.h"
#include "host/host.h"

namespace lexivet::app {

inline constexpr const char* kWorkspaceIgnoreFile = "workspace-ignore.json";

// The ignore rules chosen for the workspace; all off when none were.
[[nodiscard]] dictionary::IgnoreRules rememberedIgnoreRules(
    const std::filesystem::path& privateDirectory, const std::filesystem::path& workspace);

class SpellingOptions final : public host::EngineListener, public check::CheckRunEvents {
 public:
  SpellingOptions(host::Host& host, std::filesystem::path privateDirectory);
  ~SpellingOptions() override;
  SpellingOptions(const SpellingOptions&) = delete;
  SpellingOptions& operator=(const SpellingOptions&) = delete;

  [[nodiscard]] const dictionary::IgnoreRules& ignoreRules() const { return rules_; }
  // For the checker open and every one opened later, and remembered for the workspace.
  void setIgnoreRules(const dictionary::IgnoreRules& rules);
  // Told the rules whenever they change, for what else honours them (the marks as you type).
  void setRulesChanged(std::function<void(const dictionary::IgnoreRules&)> told) {
    rulesChanged_ = std::move(told);
  }
  // A workspace is about to open: it takes the rules remembered for it.
  void workspaceOpening(const std::filesystem::path& folder);

  // The custom dictionary's words, in code point order; refused, with why, when it cannot be
  // read.
  [[nodiscard]] host::Result<std::vector<host::Text>> customWords();
  // Each refused, with why, when nothing changed (a word no check could ever find, a word there
  // already or not there, a dictionary that cannot be written).
  [[nodiscard]] host::Result<void> addWord(host::TextView word);
  [[nodiscard]] host::Result<void> removeWord(host::TextView word);
  // The words of a plain word list, one a line; how many were new. Refused when the file cannot
  // be read or nothing could be added.
  [[nodiscard]] host::Result<std::size_t> importWords(const std::filesystem::path& file);
  // Every word, one a line, UTF-8.
  [[nodiscard]] host::Result<std::size_t> exportWords(const std::filesystem::path& file);

  // The word the checker's ADD or addWord put in last, while it can still be undone.
  [[nodiscard]] const std::optional<host::Text>& lastAdded() const { return lastAdded_; }
  // Takes the last added word out of the custom dictionary again, saying so on the status line.
  host::Result<void> undoAdd();
  // Told whenever lastAdded changes.
  void setLastAddedChanged(std::function<void()> told) { lastAddedChanged_ = std::move(told); }

  void formOpened(host::Form& form) override;
  void formClosing(host::Form& form) override;
  void added(host::TextView word) override;

 private:
  [[nodiscard]] dictionary::CustomDictionary custom();
  void setLastAdded(std::optional<host::Text> word);
  // The checkers' runs now open, each given the rules.
  void applyToCheckers();

  host::Host& host_;
  std::filesystem::path privateDirectory_;
  std::filesystem::path workspace_;  // empty before a workspace opens
  dictionary::IgnoreRules rules_;
  std::optional<host::Text> lastAdded_;
  std::function<void()> lastAddedChanged_;
  std::function<void(const dictionary::IgnoreRules&)> rulesChanged_;
  std::vector<check::CheckRun*> heard_;
};

}  // namespace lexivet::app
