// The commands a host offers around the checker: suggestions, Change All, Ignore All, and
// checks of a whole record or table. Each drives the checker's run (see check/check_run.h) as
// its buttons do, so each does what a person doing the same by hand would get.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/workspace_forms.h"

namespace lexivet::check {
class CheckRun;
struct FlaggedWord;
}  // namespace lexivet::check

namespace lexivet::app {

class SpellingCommands final : public host::EngineListener {
 public:
  SpellingCommands(host::Host& host, host::WorkspaceForms& records);
  ~SpellingCommands() override;
  SpellingCommands(const SpellingCommands&) = delete;
  SpellingCommands& operator=(const SpellingCommands&) = delete;

  // The names `command NAME` and the menus use.
  static const std::vector<std::string>& names();
  // Runs a command by name; false for a name there is none of.
  bool run(const std::string& name);

  // The word the checker's run has flagged; none while it has none, or the checker is closed.
  [[nodiscard]] std::optional<check::FlaggedWord> flagged();
  // Up to five suggestions for the flagged word, best first, in its case; none while no word
  // is flagged.
  [[nodiscard]] std::vector<host::Text> suggestions();
  // Suggestion `n` (0-based) into the change-to field, as if typed there; the active form and
  // the focus-loss flag stay as they are. False when there is no such suggestion.
  bool pick(std::size_t n);
  // Picks, then presses SKIP or CHANGE.
  bool pickAndChange(std::size_t n);

  // The lightning button, from any form (F7); with the checker closed, it opens the checker.
  void lightning();
  // How the checker is opened where these commands run.
  void setCheckerOpener(std::function<void()> open) { openChecker_ = std::move(open); }
  void skipOrChange();
  void add();
  // The change-to field's text over the flagged word here and at every later occurrence, and
  // over the word's other letter cases that the run comes to after it, each in its own case
  // (Recieve: Receive, RECIEVE: RECEIVE); one undo step. Then the check goes on at the first
  // other word.
  void changeAll();
  // The flagged word passed over for the rest of the run.
  void ignoreAll();
  // Told of each word Ignore All passes over, so that what marks words as they are typed
  // passes it over too.
  void setIgnoreAllHeard(std::function<void(host::TextView)> heard) {
    ignoreAllHeard_ = std::move(heard);
  }
  // Every text field of the target form's current record, in the form's order.
  void checkRecord();
  // The target form's focused field in every record, first to last.
  void checkTable();

  void userActionEnded() override;
  void recordShown(host::Form& form) override;

 private:
  struct FieldRun;
  // What this object hears from the checker's run.
  struct Heard;
  [[nodiscard]] std::shared_ptr<host::Form> checkerForm() const;
  // The checker's run, heard by this object; nullptr while the checker is closed.
  [[nodiscard]] check::CheckRun* run();
  // The target field's edits from here on, to be one undo step.
  struct Edits {
    std::shared_ptr<host::Form> target;
    host::UiObject* field = nullptr;
    std::size_t since = 0;
    host::Text before;
  };
  [[nodiscard]] std::optional<Edits> beginEdits();
  void endEdits(const Edits& edits);
  // SKIP or CHANGE with `with` at each occurrence while the same word stays flagged, one undo
  // step; false when the check did not move on from it.
  bool overEveryOccurrence(const host::Text& with);
  // The same, its edits left to the caller to join.
  bool eachOccurrence(const host::Text& with);
  // Whether the text holds the word in another letter case that the check would flag.
  [[nodiscard]] bool holdsOtherCase(host::TextView text, const check::FlaggedWord& word);
  // Change All's part for the word's other cases, after its own occurrences were changed.
  void changeOtherCases(const check::FlaggedWord& word, const host::Text& with, const Edits& edits);
  // Whether the flagged occurrence is where the last attempt to pass a word got stuck.
  [[nodiscard]] bool stuckHere();
  [[nodiscard]] std::shared_ptr<host::Form> targetForm() const;
  [[nodiscard]] bool holdsUnlistedWord(host::TextView text);
  // Moves a record or table run on once the checker has finished its field.
  void carryOn();
  void startNextField();
  void finishRun();
  // Ends a table run at a record that could not be saved, saying why.
  void stopRun(std::size_t record, std::size_t records, const std::string& why);
  // Clears "CHECKING WORDS" once the run it belongs to was abandoned.
  void sayNoMoreChecking();

  host::Host& host_;
  host::WorkspaceForms& records_;
  std::function<void()> openChecker_;
  std::function<void(host::TextView)> ignoreAllHeard_;
  bool busy_ = false;             // the commands' own steps are under way
  std::uint64_t seenRuns_ = 0;    // the checker's run count that this object knows of
  std::set<host::Text> ignored_;  // in NFC, for the run
  std::unique_ptr<FieldRun> fieldRun_;
  std::unique_ptr<Heard> heard_;
  struct Stuck {
    host::Text word;
    std::size_t at = 0;
    std::uint64_t run = 0;
  } stuck_;
};

}  // namespace lexivet::app
