#include "app/spelling_commands.h"

#include <set>

#include "checker/change_to_field.h"
#include "checker/checker.h"
#include "dictionary/word_rules.h"

namespace lexivet::app {

namespace {

constexpr std::size_t kSuggestions = 5;

}  // namespace

// A check that walks fields: the fields of one record, or one field through every record.
struct SpellingCommands::FieldRun {
  std::weak_ptr<host::Form> form;
  std::vector<std::string> fields;  // left to check in this record, in the form's order
  bool wholeTable = false;
  std::string tableField;         // in a table run, the field checked in every record
  std::uint64_t recordShown = 0;  // the form's record count when the run last moved it
  std::size_t records = 0;
  std::size_t changed = 0;
  std::size_t added = 0;
  std::size_t customWords = 0;
  host::Text checking;  // the text of the field under check when the check began
};

namespace {

// How many words of `before` are no longer in `after`: the words a check changed.
std::size_t wordsChanged(host::TextView before, host::TextView after) {
  std::multiset<host::Text> gone;
  for (const auto& w : dictionary::cutWords(before)) {
    gone.insert(host::nfc(before.substr(w.start, w.length)));
  }
  for (const auto& w : dictionary::cutWords(after)) {
    const auto it = gone.find(host::nfc(after.substr(w.start, w.length)));
    if (it != gone.end()) gone.erase(it);
  }
  return gone.size();
}

}  // namespace

SpellingCommands::SpellingCommands(host::Host& host, host::WorkspaceForms& records)
    : host_(host), records_(records) {
  host_.forms().addListener(this);
}

SpellingCommands::~SpellingCommands() {
  host_.forms().removeListener(this);
  host_.forms().holdNotices(false);
}

namespace {

struct NamedCommand {
  std::string name;
  void (SpellingCommands::*run)();
};

const std::vector<NamedCommand>& namedCommands() {
  static const std::vector<NamedCommand> kCommands = {
      {"change-all", &SpellingCommands::changeAll},
      {"ignore-all", &SpellingCommands::ignoreAll},
      {"check-record", &SpellingCommands::checkRecord},
      {"check-table", &SpellingCommands::checkTable}};
  return kCommands;
}

}  // namespace

const std::vector<std::string>& SpellingCommands::names() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const NamedCommand& c : namedCommands()) names.push_back(c.name);
    return names;
  }();
  return kNames;
}

bool SpellingCommands::run(const std::string& name) {
  for (const NamedCommand& c : namedCommands()) {
    if (c.name != name) continue;
    (this->*c.run)();
    return true;
  }
  return false;
}

std::shared_ptr<host::Form> SpellingCommands::checkerForm() const {
  return host_.forms().findForm(checker::kCheckerFormName);
}

checker::Checker* SpellingCommands::checker() const {
  const auto form = checkerForm();
  return form ? dynamic_cast<checker::Checker*>(form->methods()) : nullptr;
}

bool SpellingCommands::flagged() const {
  const checker::Checker* c = checker();
  if (c == nullptr) return false;
  const check::CheckerState& s = c->state;
  return s.continuecheck == 1 && s.noreplace == 1 && s.cancontinue == 1 && s.ui.isAssigned();
}

std::vector<host::Text> SpellingCommands::suggestions() {
  if (!flagged()) return {};
  checker::Checker& c = *checker();
  // A word listed since it was flagged (added by another program) needs no other spelling.
  if (c.dictionaries().isListed(c.state.w)) return {};
  return c.dictionaries().suggest(c.state.w, kSuggestions);
}

void SpellingCommands::press(const char* button) {
  const auto form = checkerForm();
  if (!form) return;
  if (host::UiObject* object = form->object(button)) host_.forms().userClick(*form, *object);
}

void SpellingCommands::fillChangeTo(host::TextView text) {
  const auto form = checkerForm();
  host::UiObject* changeTo = form ? form->object("f2") : nullptr;
  if (changeTo == nullptr) return;
  host_.forms().setValue(*form, *changeTo, text);
  checker::lookUpChangeTo(*checker());
}

bool SpellingCommands::pick(std::size_t n) {
  const std::vector<host::Text> offered = suggestions();
  if (n >= offered.size()) return false;
  fillChangeTo(offered[n]);
  return true;
}

bool SpellingCommands::pickAndChange(std::size_t n) {
  if (!pick(n)) return false;
  skipOrChange();
  return true;
}

void SpellingCommands::lightning() {
  if (!checkerForm() && openChecker_) {
    openChecker_();
    return;
  }
  press("b1");
}

void SpellingCommands::skipOrChange() {
  press("b3");
}

void SpellingCommands::add() {
  press("B11");
}

bool SpellingCommands::overEveryOccurrence(const host::Text& with) {
  checker::Checker* c = checker();
  const std::int32_t entry = c->state.h;
  host::UiObject* field = c->state.ui.object();
  const std::size_t since = field->field.undo.size();
  const host::Text before = field->field.text;
  const auto target = c->state.form1.form();
  // Each press replaces one occurrence and moves on; the text bounds how many there can be.
  bool movedOn = false;
  for (std::size_t presses = 0; presses <= before.size() + 1 && !movedOn; ++presses) {
    const std::size_t at = c->highlighted.start;
    const host::Text text = field->field.text;
    fillChangeTo(with);
    press("b3");
    movedOn = !flagged() || c->state.h != entry;
    // A press that changed nothing (a refusal box, a refused edit) would change nothing again.
    if (!movedOn && c->highlighted.start == at && field->field.text == text) break;
  }
  if (target && target->object(field->name()) == field) {
    host_.forms().joinEdits(*field, since, before);
  }
  if (!movedOn) stuck_ = {entry, c->highlighted.start, c->checkRuns};
  return movedOn;
}

bool SpellingCommands::stuckHere() const {
  const checker::Checker* c = checker();
  return c != nullptr && stuck_.entry == c->state.h && stuck_.at == c->highlighted.start &&
         stuck_.run == c->checkRuns;
}

void SpellingCommands::changeAll() {
  if (!flagged()) {
    press("b3");  // says why nothing is replaced, as the button does
    return;
  }
  const auto form = checkerForm();
  const host::Text with = form->object("f2")->field.text;
  busy_ = true;
  overEveryOccurrence(with);
  busy_ = false;
  carryOn();
}

void SpellingCommands::ignoreAll() {
  if (!flagged()) {
    press("b3");
    return;
  }
  checker::Checker* c = checker();
  ignored_.insert(host::nfc(c->state.w));
  busy_ = true;
  overEveryOccurrence(c->state.badword);
  busy_ = false;
  carryOn();
}

std::shared_ptr<host::Form> SpellingCommands::targetForm() const {
  for (const auto& form : host_.forms().forms()) {
    if (form->name() != checker::kCheckerFormName) return form;
  }
  return nullptr;
}

bool SpellingCommands::holdsUnlistedWord(host::TextView text) {
  checker::Checker* c = checker();
  for (const dictionary::WordSpan& w : dictionary::cutWords(text)) {
    const host::TextView word = text.substr(w.start, w.length);
    if (!ignored_.contains(host::nfc(word)) && !c->dictionaries().isListed(word)) return true;
  }
  return false;
}

void SpellingCommands::checkRecord() {
  const auto target = targetForm();
  if (!target || checker() == nullptr) {
    lightning();  // says there is no form to attach to
    return;
  }
  FieldRun run;
  run.form = target;
  for (const auto& object : target->objects()) {
    if (object->isField() && !object->field.readonly && object->visible()) {
      run.fields.push_back(object->name());
    }
  }
  run.recordShown = target->recordsShown();
  ignored_.clear();
  fieldRun_ = std::make_unique<FieldRun>(std::move(run));
  host_.forms().holdNotices(true);
  startNextField();
}

void SpellingCommands::checkTable() {
  const auto target = targetForm();
  host::RecordBinding* binding = target ? records_.bindingOf(*target) : nullptr;
  const host::UiObject* focused = target ? target->focused() : nullptr;
  if (binding == nullptr || focused == nullptr || !focused->isField() || checker() == nullptr) {
    lightning();  // the lightning button's own answer for a form it cannot check
    return;
  }
  FieldRun run;
  run.form = target;
  run.wholeTable = true;
  run.tableField = focused->name();
  std::vector<host::Text> words;
  if (!checker()->dictionaries().custom().list(words)) run.customWords = words.size();
  busy_ = true;
  binding->move(host::RecordMove::First);
  busy_ = false;
  run.recordShown = target->recordsShown();
  run.fields = {run.tableField};
  run.records = 1;
  ignored_.clear();
  fieldRun_ = std::make_unique<FieldRun>(std::move(run));
  host_.forms().holdNotices(true);
  startNextField();
}

void SpellingCommands::startNextField() {
  busy_ = true;
  while (fieldRun_) {
    FieldRun& run = *fieldRun_;
    const auto target = run.form.lock();
    if (!target) break;
    if (run.fields.empty()) {
      if (host::UiObject* checked = target->object(run.tableField); checked && run.wholeTable) {
        run.changed += wordsChanged(run.checking, checked->field.text);
        run.checking.clear();
      }
      host::RecordBinding* binding = run.wholeTable ? records_.bindingOf(*target) : nullptr;
      if (binding == nullptr || !binding->move(host::RecordMove::Next)) {
        finishRun();
        break;
      }
      run.recordShown = target->recordsShown();
      ++run.records;
      run.fields = {run.tableField};
    }
    const std::string name = run.fields.front();
    run.fields.erase(run.fields.begin());
    host::UiObject* field = target->object(name);
    if (field == nullptr || !holdsUnlistedWord(field->field.text)) continue;
    run.checking = field->field.text;
    host_.forms().userClick(*target, *field, 0);
    press("b1");
    seenRuns_ = checker()->checkRuns;
    if (flagged()) break;  // the person takes it from here
  }
  busy_ = false;
}

void SpellingCommands::finishRun() {
  FieldRun run = std::move(*fieldRun_);
  fieldRun_.reset();
  host::FormEngine& forms = host_.forms();
  forms.holdNotices(false);
  forms.beep();
  if (!run.wholeTable) {
    forms.message(U"Lexivet is finished");
    return;
  }
  std::vector<host::Text> words;
  if (!checker()->dictionaries().custom().list(words) && words.size() > run.customWords) {
    run.added = words.size() - run.customWords;
  }
  forms.message(host::text("Lexivet is finished: " + std::to_string(run.records) +
                           " records checked, " + std::to_string(run.changed) + " words changed, " +
                           std::to_string(run.added) + " words added"));
}

void SpellingCommands::carryOn() {
  checker::Checker* c = checker();
  if (c == nullptr) return;
  if (c->checkRuns != seenRuns_) {
    // The person started a check of their own: that ends any run of ours.
    seenRuns_ = c->checkRuns;
    ignored_.clear();
    if (fieldRun_) {
      fieldRun_.reset();
      host_.forms().holdNotices(false);
    }
  }
  busy_ = true;
  // A word SKIP could not pass (a refused edit, a lost focus) is left to the person there.
  while (flagged() && ignored_.contains(host::nfc(c->state.w)) && !stuckHere() &&
         overEveryOccurrence(c->state.badword)) {
  }
  busy_ = false;
  if (!fieldRun_) return;
  const auto target = fieldRun_->form.lock();
  if (!target || target->recordsShown() != fieldRun_->recordShown) {
    // The person moved the form or closed it: the run stops there.
    fieldRun_.reset();
    host_.forms().holdNotices(false);
    return;
  }
  if (!flagged() && c->state.continuecheck == 0) startNextField();
}

void SpellingCommands::userActionEnded() {
  if (busy_) return;
  carryOn();
  sayNoMoreChecking();
}

void SpellingCommands::recordShown(host::Form& /*form*/) {
  if (!busy_) sayNoMoreChecking();
}

void SpellingCommands::sayNoMoreChecking() {
  // A run whose target moved to another record or closed is abandoned: its "CHECKING WORDS"
  // would say otherwise.
  const checker::Checker* c = checker();
  if (c == nullptr || c->state.noreplace != 1) return;
  const auto target = c->state.form1.form();
  const bool abandoned = !target || target->recordsShown() != c->highlighted.record;
  if (abandoned && host_.forms().statusLine() == U"CHECKING WORDS") host_.forms().message(U"");
}

}  // namespace lexivet::app
