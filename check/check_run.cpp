/*
 * Turns the person's actions into steps on the checker form and passes the run's news to
 * listeners. The public actions wrap their Pressed counterparts in asPress, while the form's
 * handlers call those directly, a press being already under way. The steps leave their outcome in
 * the form's CheckerState, which the queries here read back. News flows the other way, from the
 * steps and the form engine through the tell methods.
 */
#include "check/check_run.h"

#include <algorithm>

#include "check/check_start.h"
#include "check/checker_form.h"
#include "check/correction_commands.h"
#include "dictionary/word_finder.h"

namespace lexivet::check {

namespace {

// Runs `step` as the person's action at the checker form, the form on top as a press puts it.
template <typename F>
void asPress(CheckerForm& form, F&& step) {
  // The shared pointer keeps the checker form alive until the step returns, even if the step
  // closes it.
  const std::shared_ptr<host::Form> own = form.ownForm();
  if (!own) {
    step();
    return;
  }
  form.forms().userCommand(*own, step);
}

}  // namespace

void CheckRun::start() {
  asPress(form_, [this] { lightningPressed(); });
}

host::Result<void> CheckRun::changeOrSkip() {
  host::Result<void> done;
  // The result leaves through the captured local, so the step has to run before asPress returns.
  asPress(form_, [&] { done = changeOrSkipPressed(); });
  return done;
}

host::Result<void> CheckRun::change(host::TextView to) {
  setChangeTo(to);
  return changeOrSkip();
}

host::Result<void> CheckRun::skip() {
  const std::optional<FlaggedWord> word = flagged();
  // A change-to text equal to the flagged word makes the press pass over it. With nothing flagged
  // the field keeps its text and the press still decides the result.
  if (word) setChangeTo(word->word);
  return changeOrSkip();
}

host::Result<void> CheckRun::add() {
  host::Result<void> done;
  asPress(form_, [&] { done = addPressed(); });
  return done;
}

void CheckRun::lightningPressed() {
  ++runs_;
  lightningButtonDown(form_);
}

host::Result<void> CheckRun::changeOrSkipPressed() {
  return replaceOrSkip(form_);
}

host::Result<void> CheckRun::addPressed() {
  return addFlagged(form_);
}

std::optional<FlaggedWord> CheckRun::flagged() const {
  const CheckerState& s = form_.state;
  // formcheck sets the first two when it flags a word; runit sets cancontinue before the pass and
  // finishedNotice clears it, so a finished run reports no word.
  if (s.continuecheck != 1 || s.noreplace != 1 || s.cancontinue != 1 || !s.ui.isAssigned()) {
    return std::nullopt;
  }
  const auto target = s.form1.form();
  const host::UiObject* field = s.ui.object();
  if (!target || field == nullptr) return std::nullopt;
  const CheckerForm::Highlight& h = form_.highlighted;
  return FlaggedWord{s.w, target->name(), field->name(), h.record, h.start, h.length};
}

bool CheckRun::finishedField() const {
  return form_.state.continuecheck == 0;
}

bool CheckRun::abandonedWord() const {
  const CheckerState& s = form_.state;
  if (s.noreplace != 1) return false;
  const auto target = s.form1.form();
  // The record count stored at flagging is compared with the present one: 3 then and 4 now means
  // the target moved on. A closed target gives no form and counts as abandoned too.
  return !target || target->recordsShown() != form_.highlighted.record;
}

host::Text CheckRun::changeTo() const {
  return form_.object("f2").value();
}

host::Text CheckRun::finderAnswer() const {
  return form_.object("f1").value();
}

void CheckRun::setChangeTo(host::TextView text) {
  const std::shared_ptr<host::Form> own = form_.ownForm();
  host::UiObject* changeTo = own ? own->object("f2") : nullptr;
  if (changeTo == nullptr) return;
  form_.forms().setValue(*own, *changeTo, text);
  lookUpChangeTo();
}

void CheckRun::lookUpChangeTo() {
  CheckerState& s = form_.state;
  s.foundit = 0;
  form_.tables().ignoreCaseInLocate();
  form_.forms().ignoreCaseInStringCompares();
  const host::Text searchfor = form_.object("f2").value();
  const auto spelling = form_.dictionaries().findSpelling(searchfor);
  if (spelling) s.foundit = 1;
  form_.object("f1").setValue(dictionary::wordFinderText(searchfor, spelling));
}

dictionary::Dictionaries& CheckRun::dictionaries() {
  return form_.dictionaries();
}

void CheckRun::setIgnoreRules(const dictionary::IgnoreRules& rules) {
  form_.ignoreRules = rules;
}

const dictionary::IgnoreRules& CheckRun::ignoreRules() const {
  return form_.ignoreRules;
}

void CheckRun::addListener(CheckRunEvents* listener) {
  // A listener added twice is told once, and one removal is enough. The list holds bare pointers,
  // so a listener must be removed before it is destroyed.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void CheckRun::removeListener(CheckRunEvents* listener) {
  std::erase(listeners_, listener);
}

void CheckRun::tellFlagged() {
  abandonTold_ = false;
  if (const std::optional<FlaggedWord> word = flagged()) {
    tell([&](CheckRunEvents& l) { l.wordFlagged(*word); });
  }
}

void CheckRun::tellChanged(host::TextView word, host::TextView to) {
  tell([&](CheckRunEvents& l) { l.changed(word, to); });
}

void CheckRun::tellAdded(host::TextView word) {
  tell([&](CheckRunEvents& l) { l.added(word); });
}

void CheckRun::tellFinished() {
  tell([](CheckRunEvents& l) { l.finished(); });
}

void CheckRun::tellAbandoned() {
  // One notice per flagged word: a record move followed by the form's closing tells once, until
  // tellFlagged clears the flag.
  if (abandonTold_) return;
  abandonTold_ = true;
  tell([](CheckRunEvents& l) { l.abandoned(); });
}

void CheckRun::recordShown(host::Form& form) {
  const auto target = form_.state.form1.form();
  // The engine reports other forms as well, hence the identity test. The record comparison drops a
  // report about the record the word was flagged in.
  if (target.get() == &form && form_.state.noreplace == 1 && abandonedWord()) tellAbandoned();
}

void CheckRun::formClosing(host::Form& form) {
  const auto target = form_.state.form1.form();
  if (target.get() == &form && form_.state.noreplace == 1) tellAbandoned();
}

}  // namespace lexivet::check
