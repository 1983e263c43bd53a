#include "app/spelling_commands.h"

#include <set>

#include "check/check_run.h"
#include "check/correction_commands.h"
#include "checker/checker.h"
#include "dictionary/case_pattern.h"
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
  // What the run did itself, heard from the checker as it happened: another program's adds
  // and removals meanwhile are not the run's.
  std::size_t changed = 0;
  std::size_t added = 0;
};

// The run's changes and adds go to the table run under way, if any.
struct SpellingCommands::Heard final : check::CheckRunEvents {
  explicit Heard(SpellingCommands& commands) : commands_(commands) {}
  void changed(host::TextView /*word*/, host::TextView /*to*/) override {
    if (commands_.fieldRun_) ++commands_.fieldRun_->changed;
  }
  void added(host::TextView /*word*/) override {
    if (commands_.fieldRun_) ++commands_.fieldRun_->added;
  }
  SpellingCommands& commands_;
};

namespace {

// "1 record", "2 records".
std::string counted(std::size_t n, const std::string& what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

SpellingCommands::SpellingCommands(host::Host& host, host::WorkspaceForms& records)
    : host_(host), records_(records), heard_(std::make_unique<Heard>(*this)) {
  host_.forms().addListener(this);
}

SpellingCommands::~SpellingCommands() {
  if (const auto form = checkerForm()) {
    if (check::CheckRun* r = checker::checkRunOf(*form)) r->removeListener(heard_.get());
  }
  host_.forms().removeListener(this);
  host_.forms().holdNotices(false);
}

namespace {

struct NamedCommand {
  std::string name;
  void (SpellingCommands::*run)();
};

// Both names() and run() read this table, so a new command needs just an entry here.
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

check::CheckRun* SpellingCommands::run() {
  const auto form = checkerForm();
  check::CheckRun* r = form ? checker::checkRunOf(*form) : nullptr;
  if (r != nullptr) r->addListener(heard_.get());
  return r;
}

std::optional<check::FlaggedWord> SpellingCommands::flagged() {
  check::CheckRun* r = run();
  return r != nullptr ? r->flagged() : std::nullopt;
}

std::vector<host::Text> SpellingCommands::suggestions() {
  const auto word = flagged();
  // A word whose record the form left can no longer be changed: nothing to suggest for it.
  if (!word || run()->abandonedWord()) return {};
  dictionary::Dictionaries& dictionaries = run()->dictionaries();
  // A word listed since it was flagged (added by another program) needs no other spelling.
  if (dictionaries.isListed(word->word)) return {};
  return dictionaries.suggest(word->word, kSuggestions);
}

bool SpellingCommands::pick(std::size_t n) {
  const std::vector<host::Text> offered = suggestions();
  if (n >= offered.size()) return false;
  run()->setChangeTo(offered[n]);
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
  if (check::CheckRun* r = run()) r->start();
}

void SpellingCommands::skipOrChange() {
  if (check::CheckRun* r = run()) static_cast<void>(r->changeOrSkip());
}

void SpellingCommands::add() {
  if (check::CheckRun* r = run()) static_cast<void>(r->add());
}

std::optional<SpellingCommands::Edits> SpellingCommands::beginEdits() {
  const auto word = flagged();
  const auto target = word ? host_.forms().findForm(word->form) : nullptr;
  host::UiObject* field = target ? target->object(word->field) : nullptr;
  if (field == nullptr) return std::nullopt;
  return Edits{target, field, field->field.undo.size(), field->field.text};
}

void SpellingCommands::endEdits(const Edits& edits) {
  if (edits.target->object(edits.field->name()) == edits.field) {
    host_.forms().joinEdits(*edits.field, edits.since, edits.before);
  }
}

bool SpellingCommands::overEveryOccurrence(const host::Text& with) {
  const auto edits = beginEdits();
  if (!edits) return false;
  const bool movedOn = eachOccurrence(with);
  endEdits(*edits);
  return movedOn;
}

bool SpellingCommands::eachOccurrence(const host::Text& with) {
  check::CheckRun& r = *run();
  const check::FlaggedWord first = *r.flagged();
  const auto target = host_.forms().findForm(first.form);
  host::UiObject* field = target ? target->object(first.field) : nullptr;
  if (field == nullptr) return false;
  // Each change replaces one occurrence and moves on; the text bounds how many there can be.
  bool movedOn = false;
  std::optional<check::FlaggedWord> now = first;
  for (std::size_t changes = 0; changes <= field->field.text.size() + 1 && !movedOn; ++changes) {
    const check::FlaggedWord was = *now;
    const host::Text text = field->field.text;
    static_cast<void>(r.change(with));
    now = r.flagged();
    movedOn = !now || now->word != first.word;
    // A change that changed nothing (a refusal box, a refused edit) would change nothing again.
    if (!movedOn && now->start == was.start && field->field.text == text) break;
  }
  if (!movedOn) stuck_ = {first.word, now->start, r.runs()};
  return movedOn;
}

bool SpellingCommands::holdsOtherCase(host::TextView text, const check::FlaggedWord& word) {
  const host::Text folded = host::caseFolded(word.word);
  for (const dictionary::WordSpan& w : dictionary::cutWords(text)) {
    const host::TextView token = text.substr(w.start, w.length);
    if (token != word.word && host::caseFolded(token) == folded &&
        !run()->dictionaries().isListed(token)) {
      return true;
    }
  }
  return false;
}

void SpellingCommands::changeOtherCases(const check::FlaggedWord& word, const host::Text& with,
                                        const Edits& edits) {
  if (!holdsOtherCase(edits.field->field.text, word)) return;
  check::CheckRun& r = *run();
  const host::Text folded = host::caseFolded(word.word);
  const auto inTarget = [&](const std::optional<check::FlaggedWord>& now) {
    return now && now->form == word.form && now->field == word.field;
  };
  // The run comes to the other cases in its own order; the words it flags before them are
  // passed over, and the run starts again to come back to the first of those.
  std::optional<host::Text> passed;
  const bool alreadyHeld = fieldRun_ != nullptr;
  for (auto now = r.flagged(); inTarget(now); now = r.flagged()) {
    const bool otherCase = host::caseFolded(now->word) == folded;
    if (!otherCase && !passed) {
      passed = now->word;
      // The run's end on the way is not the end the person sees.
      host_.forms().holdNotices(true);
    }
    if (!eachOccurrence(otherCase ? dictionary::inCaseOf(now->word, word.word, with) : now->word)) {
      break;
    }
  }
  if (!passed) return;
  if (!r.flagged()) {
    host_.forms().userClick(*edits.target, *edits.field, 0);
    r.start();
    seenRuns_ = r.runs();
    for (auto now = r.flagged(); inTarget(now) && now->word != *passed && eachOccurrence(now->word);
         now = r.flagged()) {
    }
  }
  if (!alreadyHeld) host_.forms().holdNotices(false);
}

bool SpellingCommands::stuckHere() {
  const auto word = flagged();
  return word && stuck_.word == word->word && stuck_.at == word->start &&
         stuck_.run == run()->runs();
}

void SpellingCommands::changeAll() {
  const auto word = flagged();
  if (!word) {
    skipOrChange();  // says why nothing is replaced, as the button does
    return;
  }
  const host::Text with = run()->changeTo();
  busy_ = true;
  if (const auto edits = beginEdits()) {
    if (eachOccurrence(with) && with != word->word) changeOtherCases(*word, with, *edits);
    endEdits(*edits);
  }
  busy_ = false;
  carryOn();
}

void SpellingCommands::ignoreAll() {
  const auto word = flagged();
  if (!word) {
    skipOrChange();
    return;
  }
  ignored_.insert(host::nfc(word->word));
  if (ignoreAllHeard_) ignoreAllHeard_(word->word);
  busy_ = true;
  overEveryOccurrence(word->word);
  busy_ = false;
  carryOn();
}

// The first open form that is not the checker, in the engine's order; null when there is none.
std::shared_ptr<host::Form> SpellingCommands::targetForm() const {
  for (const auto& form : host_.forms().forms()) {
    if (form->name() != checker::kCheckerFormName) return form;
  }
  return nullptr;
}

bool SpellingCommands::holdsUnlistedWord(host::TextView text) {
  check::CheckRun* r = run();
  for (const dictionary::WordSpan& w : dictionary::cutWords(text)) {
    const host::TextView word = text.substr(w.start, w.length);
    if (!ignored_.contains(host::nfc(word)) && !r->dictionaries().isListed(word)) return true;
  }
  return false;
}

void SpellingCommands::checkRecord() {
  const auto target = targetForm();
  if (!target || run() == nullptr) {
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
  if (binding == nullptr || focused == nullptr || !focused->isField() || run() == nullptr) {
    lightning();  // the lightning button's own answer for a form it cannot check
    return;
  }
  FieldRun run;
  run.form = target;
  run.wholeTable = true;
  run.tableField = focused->name();
  busy_ = true;
  static_cast<void>(binding->move(host::RecordMove::First));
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
      host::RecordBinding* binding = run.wholeTable ? records_.bindingOf(*target) : nullptr;
      if (binding != nullptr) {
        // A record the table refuses ends the run there: the records after it are unchecked.
        if (auto posted = binding->post(); !posted) {
          stopRun(binding->recordNumber(), binding->recordCount(), posted.why());
          break;
        }
      }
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
    host_.forms().userClick(*target, *field, 0);
    this->run()->start();
    seenRuns_ = this->run()->runs();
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
  forms.message(host::text("Lexivet is finished: " + counted(run.records, "record") + " checked, " +
                           counted(run.changed, "word") + " changed, " +
                           counted(run.added, "word") + " added"));
}

void SpellingCommands::stopRun(std::size_t record, std::size_t records, const std::string& why) {
  fieldRun_.reset();
  host::FormEngine& forms = host_.forms();
  forms.holdNotices(false);
  forms.beep();
  check::showRefusalBox(forms);
  forms.message(host::text("Lexivet stopped at record " + std::to_string(record) + " of " +
                           std::to_string(records) + ": " + why));
}

void SpellingCommands::carryOn() {
  check::CheckRun* r = run();
  if (r == nullptr) return;
  if (r->runs() != seenRuns_) {
    // The person started a check of their own: that ends any run of ours.
    seenRuns_ = r->runs();
    ignored_.clear();
    if (fieldRun_) {
      fieldRun_.reset();
      host_.forms().holdNotices(false);
    }
  }
  busy_ = true;
  // A word SKIP could not pass (a refused edit, a lost focus) is left to the person there.
  for (auto word = flagged(); word && ignored_.contains(host::nfc(word->word)) && !stuckHere() &&
                              overEveryOccurrence(word->word);
       word = flagged()) {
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
  if (!flagged() && r->finishedField()) startNextField();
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
  check::CheckRun* r = run();
  if (r != nullptr && r->abandonedWord() && host_.forms().statusLine() == U"CHECKING WORDS") {
    host_.forms().message(U"");
  }
}

}  // namespace lexivet::app
