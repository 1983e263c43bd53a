// How a field's edits become undo steps: typing is undone a word or a pause at a time, not a
// character at a time.
#include <chrono>

#include "host/form_engine.h"

namespace lexivet::host {

namespace {

// An apostrophe inside a word (don't) keeps it one word.
bool partOfTypedWord(char32_t c) {
  return isLetterOrDigit(c) || c == U'\'' || c == U'\u2019' || c == U'\u02BC';
}

// Any change of a field, its caret or the focus that the engine announces ends the typing
// step; the character that typing adds is announced before the step takes it.
class TypingEnds final : public EngineListener {
 public:
  explicit TypingEnds(std::function<void()> end) : end_(std::move(end)) {}
  void fieldChanged(Form& /*form*/, UiObject& /*field*/) override { end_(); }
  void focusChanged(Form& /*form*/) override { end_(); }
  void formClosing(Form& /*form*/) override { end_(); }

 private:
  std::function<void()> end_;
};

}  // namespace

void FormEngine::startUndoSteps() {
  clock_ = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  typingEnds_ = std::make_unique<TypingEnds>([this] { typing_.reset(); });
  addListener(typingEnds_.get());
}

void FormEngine::typeCharacter(Form& form, UiObject& field, char32_t c) {
  FieldState& f = field.field;
  const std::int64_t now = clock_();
  const bool word = partOfTypedWord(c);
  const std::optional<TypingStep> open = typing_;
  // A space or a full stop joins the word it ends; the next word is a step of its own.
  const bool joins = open && open->field == &field && open->steps == f.undo.size() &&
                     !f.undo.empty() && !f.hasSelection() &&
                     f.undo.back().at + f.undo.back().inserted.size() == f.caret &&
                     now - open->lastKey <= kTypingPauseMs && !(open->wordEnded && word);
  const std::size_t steps = f.undo.size();
  replaceText(form, field, f.selectionStart(), f.selectionEnd(), Text(1, c));
  if (f.undo.size() != steps + 1) return;  // the character replaced itself: no step
  TypingStep step{&field, 0, now, word, false};
  if (joins) {
    const TextEdit typed = std::move(f.undo.back());
    f.undo.pop_back();
    f.undo.back().inserted += typed.inserted;
    step.hasWord = open->hasWord || word;
    step.wordEnded = open->wordEnded || (open->hasWord && !word);
  }
  step.steps = f.undo.size();
  typing_ = step;
}

bool FormEngine::canUndo(const Form& form, const UiObject& field) const {
  return !field.field.undo.empty() && acceptsEdits(form, field);
}

bool FormEngine::canRedo(const Form& form, const UiObject& field) const {
  return !field.field.redo.empty() && acceptsEdits(form, field);
}

}  // namespace lexivet::host
