// What the check run sees of the checker form: its state record, its own objects, the host it
// runs in, and the dictionaries it opened. The form itself (its events, layouts and images)
// builds on this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/check_run.h"
#include "check/checker_state.h"
#include "dictionary/dictionaries.h"
#include "dictionary/ignore_rules.h"
#include "host/host.h"

namespace lexivet::check {

class CheckerForm {
 public:
  explicit CheckerForm(host::Host& host);
  virtual ~CheckerForm();
  CheckerForm(const CheckerForm&) = delete;
  CheckerForm& operator=(const CheckerForm&) = delete;

  [[nodiscard]] host::Host& host() { return host_; }
  [[nodiscard]] host::FormEngine& forms() { return host_.forms(); }
  [[nodiscard]] host::TableEngine& tables() { return host_.tables(); }

  // One of the checker form's own objects: f1, f2, lostfocus, b1, ...
  [[nodiscard]] host::UiHandle object(std::string_view name);
  // The checker form itself; none before its first handler ran.
  [[nodiscard]] std::shared_ptr<host::Form> ownForm();

  // The one way to drive a check (see check_run.h).
  [[nodiscard]] CheckRun& run() { return run_; }

  // The focus-loss flag kept in the hidden field `lostfocus`.
  [[nodiscard]] int lostfocus();
  void setLostfocus(int value);

  // A button's press effect, as the form draws it.
  virtual void pressEffect(std::string_view raisedButton) = 0;

  // Open from the form's arrival to its close; before and after, they hold no word.
  [[nodiscard]] dictionary::Dictionaries& dictionaries() { return *dictionaries_; }
  void openDictionaries();
  void closeDictionaries();

  CheckerState state;
  // A state variable as text, by its name; nullopt for a name the state does not have.
  [[nodiscard]] std::optional<std::string> stateValue(std::string_view name);

  // Where the flagged word was selected: the target form's record then, and the occurrence.
  // A command writes only over that occurrence, still there, in that record.
  struct Highlight {
    std::uint64_t record = 0;
    std::size_t start = 0;
    std::size_t length = 0;
  };
  Highlight highlighted;

  // The kinds of words the person chose to pass over; none unless chosen (see ignore_rules.h).
  dictionary::IgnoreRules ignoreRules;
  // The text as the check reads it: the words those rules pass over blanked out, every other
  // word where it stands.
  [[nodiscard]] host::Text checkedText(host::TextView text) const;

 private:
  host::Host& host_;
  CheckRun run_{*this};
  host::FormHandle own_;
  std::optional<dictionary::Dictionaries> dictionaries_;
};

}  // namespace lexivet::check
