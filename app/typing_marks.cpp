/*
 * Marks unlisted words in writable fields and offers corrections for them in the context menu.
 * markedWith_ is the set of dictionaries the present marks were made with; while it is null,
 * nothing is marked. textChanged() marks again the words around a change and holds back the one
 * being typed in typed_, until refresh(), at the end of a user action, finds that the caret has
 * left it. followSource() starts over or clears when source_ gives another set. stale_ collects
 * fields to be marked afresh after the dictionaries changed, at their next change or display.
 */
#include "app/typing_marks.h"

#include <algorithm>

#include "checker/checker.h"
#include "dictionary/word_rules.h"

namespace lexivet::app {

namespace {

bool isBreak(char32_t c) {
  return dictionary::classOf(c) == dictionary::CharClass::Break;
}

}  // namespace

dictionary::Dictionaries* checkerDictionaries(host::FormEngine& forms) {
  for (const auto& form : forms.forms()) {
    check::CheckRun* run = checker::checkRunOf(*form);
    if (run != nullptr && run->dictionaries().isOpen()) return &run->dictionaries();
  }
  return nullptr;
}

TypingMarks::TypingMarks(host::FormEngine& forms, DictionariesSource dictionaries)
    : forms_(forms), source_(std::move(dictionaries)) {
  forms_.addListener(this);
  forms_.setContextMenuSource(this);
}

TypingMarks::~TypingMarks() {
  forms_.setContextMenuSource(nullptr);
  forms_.removeListener(this);
}

// The form that carries the check run is left out, as are read-only fields.
bool TypingMarks::marksField(const host::Form& form, const host::UiObject& object) const {
  return object.isField() && !object.field.readonly && checker::checkRunOf(form) == nullptr;
}

void TypingMarks::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    markAll();
  } else {
    clearAll();
  }
}

void TypingMarks::clearAll() {
  typed_.reset();
  stale_.clear();
  // With this null, later text changes are ignored until markAll() sets it again.
  markedWith_ = nullptr;
  for (const auto& form : forms_.forms()) {
    for (const auto& object : form->objects()) {
      if (!object->field.marks.empty()) {
        forms_.setMarks(*form, *object, 0, object->field.text.size(), {});
      }
    }
  }
}

void TypingMarks::setIgnoreRules(const dictionary::IgnoreRules& rules) {
  if (rules == rules_) return;
  rules_ = rules;
  // Without dictionaries in use the rules are only kept; the next markAll() applies them.
  if (markedWith_ != nullptr) markAll();
}

void TypingMarks::markAll() {
  typed_.reset();
  stale_.clear();
  markedWith_ = enabled_ ? source_() : nullptr;
  // The count is noted with the marks, so that refresh() can tell whether the tables changed
  // since.
  tableChanges_ = markedWith_ != nullptr ? markedWith_->tableChanges() : 0;
  for (const auto& form : forms_.forms()) markForm(*form);
}

void TypingMarks::ignore(host::TextView word) {
  // Stored in NFC, the form flags() looks up, so a precomposed and a decomposed é count as one
  // word.
  ignored_.insert(host::nfc(word));
  unmarkListed();
}

void TypingMarks::markForm(host::Form& form) {
  if (typed_ && typed_->form == &form) typed_.reset();
  for (const auto& object : form.objects()) {
    if (!marksField(form, *object)) continue;
    stale_.erase(object.get());
    markAround(form, *object, 0, object->field.text.size(), false);
  }
}

bool TypingMarks::flags(dictionary::Dictionaries& dictionaries, host::TextView word) const {
  if (dictionaries.isListed(word)) return false;
  return ignored_.empty() || !ignored_.contains(host::nfc(word));
}

void TypingMarks::markAround(host::Form& form, host::UiObject& field, std::size_t from,
                             std::size_t to, bool typed) {
  const host::Text& text = field.field.text;
  to = std::min(to, text.size());
  from = std::min(from, to);
  // A break ends every word, so the words between two breaks are cut as in the whole text; the
  // ignore rules look as far as the white space around a word.
  const auto ends = [&](char32_t c) { return rules_.any() ? dictionary::isSpace(c) : isBreak(c); };
  while (from > 0 && !ends(text[from - 1])) --from;
  while (to < text.size() && !ends(text[to])) ++to;
  std::vector<host::MarkedRange> marks;
  if (markedWith_ != nullptr) {
    // The spans cut from checked are used as offsets into the field's text, so it must have the
    // same length as the region. In "one teh two" a change at 5 widens to 4..7, and the span at 0
    // with length 3 becomes the mark at 4.
    const host::Text checked =
        dictionary::withoutIgnoredWords(rules_, host::TextView(text).substr(from, to - from));
    const host::TextView region = checked;
    const std::size_t caret = field.field.caret;
    for (const dictionary::WordSpan& w : dictionary::cutWords(region)) {
      const std::size_t start = from + w.start;
      // Both ends count as inside: with the caret at 7, just behind a word at 4..7, the word is
      // held back; with the caret at 8 it is judged.
      if (typed && caret >= start && caret <= start + w.length) {
        typed_ = TypedWord{&form, &field, start, start + w.length};
        continue;
      }
      if (flags(*markedWith_, region.substr(w.start, w.length))) {
        marks.push_back({start, w.length});
      }
    }
  }
  // Replaces whatever marks the range had, also with none, so that a corrected word loses its
  // mark.
  forms_.setMarks(form, field, from, to, std::move(marks));
}

bool TypingMarks::followSource() {
  dictionary::Dictionaries* now = enabled_ ? source_() : nullptr;
  // Compared by address. True means that the marks were all redone or cleared, so refresh() has
  // nothing left to catch up on.
  if (now == markedWith_) return false;
  if (now != nullptr) {
    markAll();
  } else {
    clearAll();
  }
  return true;
}

void TypingMarks::formOpened(host::Form& form) {
  followSource();
  if (markedWith_ != nullptr) markForm(form);
}

void TypingMarks::focusChanged(host::Form& /*form*/) {
  // The checker's dictionaries open as it arrives, which no action may wrap.
  followSource();
}

void TypingMarks::formClosing(host::Form& form) {
  // typed_ and stale_ hold pointers into the form, which must be gone before it is.
  if (typed_ && typed_->form == &form) typed_.reset();
  for (const auto& object : form.objects()) stale_.erase(object.get());
  // The checker's dictionaries close with it.
  if (markedWith_ != nullptr && checker::checkRunOf(form) != nullptr) {
    clearAll();
  }
}

void TypingMarks::textChanged(host::Form& form, host::UiObject& field,
                              const host::TextChange& change) {
  if (markedWith_ == nullptr || !marksField(form, field)) return;
  if (typed_ && typed_->field == &field) {
    const std::size_t to = change.at + change.removed;
    if (typed_->start > to) {
      // A word behind the change moves along: two characters at 3 replaced by five take a word at
      // 10..13 to 13..16. Subtracting first cannot wrap, since start is greater than to.
      typed_->start = typed_->start - to + change.at + change.inserted;
      typed_->end = typed_->end - to + change.at + change.inserted;
    } else if (typed_->end >= change.at) {
      // The change reaches the word, which is looked at again with the text around it.
      typed_.reset();
    }
  }
  // In a stale field the marks outside the change may be out of date too, so it is marked whole.
  if (stale_.erase(&field) > 0) {
    markAround(form, field, 0, field.field.text.size(), change.typed);
    return;
  }
  markAround(form, field, change.at, change.at + change.inserted, change.typed);
}

void TypingMarks::recordShown(host::Form& form) {
  if (markedWith_ == nullptr) return;
  // A field whose text changes is marked as it changes; one that shows the same text again
  // needs marking only when the dictionaries changed since.
  for (const auto& object : form.objects()) {
    if (marksField(form, *object) && stale_.erase(object.get()) > 0) {
      markAround(form, *object, 0, object->field.text.size(), false);
    }
  }
}

void TypingMarks::userActionEnded() {
  refresh();
}

void TypingMarks::refresh() {
  if (followSource() || markedWith_ == nullptr) return;
  // Done before the counts are compared, since the caret can leave a word in an action that
  // changes no table.
  releaseTypedWord();
  const std::uint64_t changes = markedWith_->tableChanges();
  if (changes == tableChanges_) return;
  tableChanges_ = changes;
  // Newly listed words lose their marks at once. This call only removes marks, so words taken out
  // are left to stale_.
  unmarkListed();
  // A word taken out of a dictionary is marked where its field next changes or is shown.
  for (const auto& form : forms_.forms()) {
    for (const auto& object : form->objects()) {
      if (marksField(*form, *object)) stale_.insert(object.get());
    }
  }
}

void TypingMarks::releaseTypedWord() {
  if (!typed_) return;
  // Copied, because typed_ is emptied before the word is marked.
  const TypedWord word = *typed_;
  const host::FieldState& f = word.field->field;
  const bool caretInWord = forms_.activeForm().get() == word.form &&
                           word.form->focused() == word.field && !f.hasSelection() &&
                           f.caret >= word.start && f.caret <= word.end;
  if (caretInWord) return;
  typed_.reset();
  markAround(*word.form, *word.field, word.start, word.end, false);
}

void TypingMarks::unmarkListed() {
  if (markedWith_ == nullptr) return;
  for (const auto& form : forms_.forms()) {
    for (const auto& object : form->objects()) {
      const host::FieldState& f = object->field;
      if (f.marks.empty()) continue;
      std::vector<host::MarkedRange> kept;
      for (const host::MarkedRange& m : f.marks) {
        if (flags(*markedWith_, host::TextView(f.text).substr(m.start, m.length))) {
          kept.push_back(m);
        }
      }
      if (kept.size() != f.marks.size()) {
        forms_.setMarks(*form, *object, 0, f.text.size(), std::move(kept));
      }
    }
  }
}

std::optional<host::MarkedRange> TypingMarks::markAt(const host::UiObject& field,
                                                     std::size_t position) const {
  for (const host::MarkedRange& m : field.field.marks) {
    // Relies on marks ordered by start. A position right at the end still hits: a mark at 4..7
    // answers for 4 to 7.
    if (m.start > position) break;
    if (position <= m.end()) return m;
  }
  return std::nullopt;
}

std::vector<host::Text> TypingMarks::contextItems(host::Form& form, host::UiObject& field,
                                                  std::size_t position) {
  if (markedWith_ == nullptr || !marksField(form, field)) return {};
  const auto mark = markAt(field, position);
  if (!mark) return {};
  const host::TextView word = host::TextView(field.field.text).substr(mark->start, mark->length);
  // A word listed since it was marked needs no other spelling.
  std::vector<host::Text> items;
  // A listed word still gets the two fixed items, which contextItemChosen() counts on.
  if (!markedWith_->isListed(word)) items = markedWith_->suggest(word, kMenuSuggestions);
  items.emplace_back(kIgnoreAllItem);
  items.emplace_back(kAddToDictionaryItem);
  return items;
}

void TypingMarks::contextItemChosen(host::Form& form, const host::ContextMenu& menu,
                                    std::size_t index) {
  host::UiObject& field = *menu.field;
  // Looked up again, since the mark may have gone while the menu was open.
  const auto mark = markAt(field, menu.position);
  // The items are the suggestions, then Ignore All and Add to Dictionary.
  if (!mark || markedWith_ == nullptr || menu.items.size() < 2) return;
  const host::Text word = field.field.text.substr(mark->start, mark->length);
  // With three suggestions the five items split into 0 to 2 for a correction, 3 for Ignore All and
  // 4 for Add to Dictionary.
  const std::size_t suggestions = menu.items.size() - 2;
  if (index < suggestions) {
    // As the checker's CHANGE does, a correction puts the form into edit mode.
    if (!form.editMode() && !field.field.column.empty()) forms_.beginEdit(form);
    forms_.userReplace(form, field, mark->start, mark->length, menu.items[index]);
  } else if (index == suggestions) {
    ignore(word);
  } else if (markedWith_->addFlaggedWord(word)) {
    unmarkListed();
  }
}

}  // namespace lexivet::app
