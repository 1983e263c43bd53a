// The one way to drive a check: start a run on the target form's focused field, see what it
// has flagged, change or skip the flagged occurrence, add the word, and hear what happens. The
// checker form's buttons and change-to field call it, and so does every command a host builds
// around the checker; none of them reads the run's state record or names the form's objects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionaries.h"
#include "dictionary/ignore_rules.h"
#include "host/engine_listener.h"
#include "host/result.h"
#include "host/text.h"

namespace lexivet::check {

class CheckerForm;

// The word a run has flagged, and where: the occurrence selected in the target field.
struct FlaggedWord {
  host::Text word;
  std::string form;          // the target form's name
  std::string field;         // the target field's name
  std::uint64_t record = 0;  // the target form's record count (recordsShown) then
  std::size_t start = 0;     // the occurrence, in code points of the field's text
  std::size_t length = 0;

  friend bool operator==(const FlaggedWord&, const FlaggedWord&) = default;
};

// What a run tells those who listen, as it happens.
class CheckRunEvents {
 public:
  virtual ~CheckRunEvents() = default;
  virtual void wordFlagged(const FlaggedWord& /*flagged*/) {}
  // An occurrence was written over with other text.
  virtual void changed(host::TextView /*word*/, host::TextView /*to*/) {}
  virtual void added(host::TextView /*word*/) {}
  // The run went through its field to the end ("Lexivet is finished").
  virtual void finished() {}
  // The run's target form closed or moved to another record while a word was flagged.
  virtual void abandoned() {}
};

class CheckRun final : public host::EngineListener {
 public:
  explicit CheckRun(CheckerForm& form) : form_(form) {}
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  // Each of these is one action of the person at the checker form, which comes on top for it,
  // and does what its button does.

  // A new run on the target form's focused field (the lightning button).
  void start();
  // The change-to field's text over the flagged occurrence, or the occurrence passed over when
  // it still holds the word (the SKIP/CHANGE button). Refused, with the words the person was
  // shown, when nothing was replaced.
  host::Result<void> changeOrSkip();
  // The change-to field filled with `to`, as if typed, then changeOrSkip.
  host::Result<void> change(host::TextView to);
  // The flagged occurrence passed over.
  host::Result<void> skip();
  // The flagged word into the custom dictionary, then the run goes on (the ADD button).
  host::Result<void> add();

  // The flagged word while the run waits on it; none before a run, after it, or while the
  // run has nothing it could change.
  [[nodiscard]] std::optional<FlaggedWord> flagged() const;
  // Whether the last pass went through its field to the end, flagging nothing more.
  [[nodiscard]] bool finishedField() const;
  // Whether a word stays flagged whose target moved to another record or closed.
  [[nodiscard]] bool abandonedWord() const;
  [[nodiscard]] host::Text changeTo() const;
  // What the word finder says beside the change-to field ("FOUND: word", "NOT FOUND").
  [[nodiscard]] host::Text finderAnswer() const;
  // The change-to field's text, as if typed there: the word finder answers beside it.
  void setChangeTo(host::TextView text);
  // The word finder's lookup of the change-to field, with its answer beside it.
  void lookUpChangeTo();
  // How many runs have started, by the button or through here.
  [[nodiscard]] std::uint64_t runs() const { return runs_; }

  [[nodiscard]] dictionary::Dictionaries& dictionaries();
  // The kinds of words later passes leave unflagged (all off unless set).
  void setIgnoreRules(const dictionary::IgnoreRules& rules);
  [[nodiscard]] const dictionary::IgnoreRules& ignoreRules() const;

  void addListener(CheckRunEvents* listener);
  void removeListener(CheckRunEvents* listener);

  // The form's own handlers: the buttons' work, within the person's action that pressed them.
  void lightningPressed();
  host::Result<void> changeOrSkipPressed();
  host::Result<void> addPressed();

  // Told by the run's steps as they happen.
  void tellFlagged();
  void tellChanged(host::TextView word, host::TextView to);
  void tellAdded(host::TextView word);
  void tellFinished();
  void tellAbandoned();

  // The target form moving on or closing abandons a flagged word.
  void recordShown(host::Form& form) override;
  void formClosing(host::Form& form) override;

 private:
  template <typename F>
  void tell(F&& f) {
    for (CheckRunEvents* l : std::vector<CheckRunEvents*>(listeners_)) f(*l);
  }
  CheckerForm& form_;
  std::uint64_t runs_ = 0;
  bool abandonTold_ = false;  // for the word flagged last
  std::vector<CheckRunEvents*> listeners_;
};

}  // namespace lexivet::check
