// What the form engine announces, so that a front end redraws what changed instead of polling.
#pragma once

#include <cstddef>
#include <string>

namespace lexivet::host {

class Form;
class UiObject;
struct Failure;

struct TextChange {
  std::size_t at = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;
  // Typed: a key put the characters in or took them out, so a word may still be under way
  // where the caret is.
  bool typed = false;
};

class EngineListener {
 public:
  virtual ~EngineListener() = default;
  virtual void formOpened(Form& /*form*/) {}
  // Asked before a form closes; false keeps it open (the listener has said why).
  virtual bool formMayClose(Form& /*form*/) { return true; }
  virtual void formClosing(Form& /*form*/) {}
  virtual void activeFormChanged(Form* /*active*/) {}
  // Title, window geometry or edit mode.
  virtual void formChanged(Form& /*form*/) {}
  // Geometry or visibility.
  virtual void objectChanged(Form& /*form*/, UiObject& /*object*/) {}
  // Text, caret, selection or editing state.
  virtual void fieldChanged(Form& /*form*/, UiObject& /*field*/) {}
  // A field's text changed: `removed` characters at `at` became `inserted` ones (a whole new
  // value: all of them). Heard before fieldChanged, the marks that the change touched gone.
  virtual void textChanged(Form& /*form*/, UiObject& /*field*/, const TextChange& /*change*/) {}
  // The field's marked ranges changed.
  virtual void marksChanged(Form& /*form*/, UiObject& /*field*/) {}
  // Asked before a field's text changes by an edit (typing, a cut or paste, undo, a method's
  // selectedtext): false leaves the text as it is (the listener has said why).
  virtual bool fieldMayChange(Form& /*form*/, UiObject& /*field*/) { return true; }
  // Which object holds the form's focus.
  virtual void focusChanged(Form& /*form*/) {}
  virtual void statusChanged() {}
  // A host operation failed; heard after the status line tells it.
  virtual void failureReported(const Failure& /*failure*/) {}
  // The form shows another record (or the same one anew).
  virtual void recordShown(Form& /*form*/) {}
  // A person's action (a click, a key, a selection) and all that it set off are over.
  virtual void userActionEnded() {}
};

// What only a front end can do; the engine keeps the counts itself.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Modal: returns when the user has closed the box.
  virtual void showInfoBox(const std::u32string& title, const std::u32string& text) = 0;
  virtual void beep() {}
  // The status line and every change so far must be on the screen before the pause.
  virtual void pause(int milliseconds) = 0;
};

// A front end with no screen and no one to answer: boxes close at once, pauses take no time.
class SilentFrontEnd final : public FrontEnd {
 public:
  void showInfoBox(const std::u32string& /*title*/, const std::u32string& /*text*/) override {}
  void pause(int /*milliseconds*/) override {}
};

}  // namespace lexivet::host
