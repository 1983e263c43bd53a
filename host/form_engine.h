// The form engine: the one source of truth for open forms, their objects, the focus, events and
// the status line. The scenario player and the desktop front end both drive it through the user
// actions below and draw what its listeners announce.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/context_menu.h"
#include "host/engine_listener.h"
#include "host/events.h"
#include "host/failure.h"
#include "host/form.h"
#include "host/result.h"

namespace lexivet::host {

class TableEngine;

struct InfoBox {
  Text title;
  Text text;
};

// What typing, cutting or pasting into a form over a table says while it is not in edit mode.
inline constexpr std::u32string_view kEditModeNotice =
    U"Press F9 or Edit mode to change this record";

enum class FieldAction {
  EditEnterFieldView,
  EditEnterPersistFieldView,
  EditExitPersistFieldView,
  SelectRight
};

class FormEngine {
 public:
  FormEngine(FrontEnd& frontEnd, TableEngine& tables);
  ~FormEngine();
  FormEngine(const FormEngine&) = delete;
  FormEngine& operator=(const FormEngine&) = delete;

  // --- forms -----------------------------------------------------------------------------
  // Opens a form and makes it the active one: `open` to its objects and to it, the old active
  // form's `removeFocus`, then its `arrive` and `setFocus`. `prepare` runs before any event,
  // so that methods can bind their handlers.
  std::shared_ptr<Form> openForm(const FormDefinition& definition, Text fileName,
                                 const std::function<void(Form&)>& prepare = {});
  // `close` to its objects and to it, then it is gone; the next form becomes active.
  // False, the form staying open, when a listener keeps it (a change its table refused).
  bool closeForm(Form& form);
  [[nodiscard]] std::vector<std::string> enumformnames() const;
  [[nodiscard]] std::shared_ptr<Form> findForm(std::string_view name) const;
  [[nodiscard]] std::shared_ptr<Form> activeForm() const;
  [[nodiscard]] const std::vector<std::shared_ptr<Form>>& forms() const { return forms_; }
  // The form whose handler runs now: what a bare `attach` denotes.
  [[nodiscard]] std::shared_ptr<Form> currentForm() const;
  // The object whose handler runs now (`self`); nullptr in a form-level handler.
  [[nodiscard]] UiObject* self() const;

  // --- operations the methods call -------------------------------------------------------
  // The focus events this causes run before it returns.
  void bringToTop(Form& form);
  void beginEdit(Form& form);
  // Leaves edit mode; what the form's fields hold is the front end's to post first.
  void endEdit(Form& form);
  void fieldAction(Form& form, UiObject& field, FieldAction action);
  // A programmatic click: a field takes the focus with the caret at the end of its text.
  void mouseClick(Form& form, UiObject& object);
  void setValue(Form& form, UiObject& field, TextView value);
  void setCursorpos(Form& form, UiObject& field, std::size_t offset);
  // Replaces the selection (inserts at the caret when nothing is selected); refused, reported,
  // when the field takes no edits.
  Result<void> setSelectedtext(Form& form, UiObject& field, TextView text);
  void setVisible(Form& form, UiObject& object, bool visible);
  void setPosition(Form& form, UiObject& object, const Geometry& g);
  void setWindowPosition(Form& form, const Geometry& g);
  void setTitle(Form& form, TextView title);
  // Writes the form's object inventory table (ObjectName, ObjectClass) at `hostPath`.
  Result<void> enumuiobjectnames(const Form& form, TextView hostPath);

  void message(TextView text);
  void msginfo(TextView title, TextView text);
  void beep();
  void sleep(int milliseconds);
  [[nodiscard]] std::map<std::string, Text> sysinfo() const;
  // Later string comparisons ignore letter case; once on, it stays on. Text searches
  // (`search`) stay exact, so a word is always found as it is spelled.
  void ignoreCaseInStringCompares() { ignoreCaseInStringCompares_ = true; }
  [[nodiscard]] bool stringComparesIgnoreCase() const { return ignoreCaseInStringCompares_; }
  void setFullHeight(int fullHeight) { fullHeight_ = fullHeight; }
  [[nodiscard]] int fullHeight() const { return fullHeight_; }

  // A host operation that failed: on standard error, and on the status line in the person's
  // words when the failure has them.
  void report(const Failure& failure);

  // --- what a person does ----------------------------------------------------------------
  // A click on an object; an inactive form comes to the top first. A field takes the focus
  // with the caret at `position` (default: the end of its text); another object gets
  // `mouseDown` and the focus stays.
  void userClick(Form& form, UiObject& object, std::optional<std::size_t> position = {});
  // A right click; on a field at `position`, the field's context menu comes up (contextMenu),
  // the caret staying where it was.
  void userRightClick(Form& form, UiObject& object, std::optional<std::size_t> position = {});
  // Item `index` of the context menu that is up; false when none is, or it has no such item.
  // The menu goes with any other action.
  bool userChooseMenuItem(std::size_t index);
  // A person's replacement of `length` characters from `start` (a correction from the context
  // menu): one undo step, the caret after it, refused as typing would be.
  bool userReplace(Form& form, UiObject& field, std::size_t start, std::size_t length,
                   TextView with);
  void userActivate(Form& form);
  // A command a person gives at `form` (the steps of one of its buttons, say): the form comes
  // on top and `steps` run as its handler would, as one action.
  void userCommand(Form& form, const std::function<void()>& steps);
  // One key event to the object holding the focus in the active form.
  void userKey(const KeyData& key);
  // Selects `length` characters from the 0-based `start` of a field, which takes the focus.
  void userSelect(Form& form, UiObject& field, std::size_t start, std::size_t length);
  // The Edit menu's Select All, Cut and Paste on a field. Cut and paste are edits that undo
  // takes back; where typing would change nothing (a read-only field, a form not in edit
  // mode, which says so as typing does) they change nothing either. Cut gives what it took
  // out; nullopt when nothing was selected or nothing changed. A single-line field takes a
  // pasted text's line breaks as blanks, those at its end left out.
  void userSelectAll(Form& form, UiObject& field);
  std::optional<Text> userCut(Form& form, UiObject& field);
  bool userPaste(Form& form, UiObject& field, TextView text);
  // The form is made to show another record, or the same one anew.
  void showRecord(Form& form);
  // Undo and redo of the last edit of a field's text. An edit that changes nothing is no step;
  // characters typed one after another are one step until a word has ended and the next one
  // begins, a pause longer than kTypingPauseMs comes, or anything else edits the field or moves
  // its caret or the focus (undo_steps.cpp).
  bool undo(Form& form, UiObject& field);
  // The edits of the field's text since its undo list had `since` entries become one undo
  // step; `before` is the text before the first of them.
  void joinEdits(UiObject& field, std::size_t since, const Text& before);
  bool redo(Form& form, UiObject& field);
  // Whether undo or redo would change the field now.
  [[nodiscard]] bool canUndo(const Form& form, const UiObject& field) const;
  [[nodiscard]] bool canRedo(const Form& form, const UiObject& field) const;
  static constexpr std::int64_t kTypingPauseMs = 1000;
  // Milliseconds on a clock that never goes back; by default the system's steady clock. The
  // player keeps its own, so that a scenario says how long a person paused.
  using Clock = std::function<std::int64_t()>;
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // --- marks --------------------------------------------------------------------------------
  // The marks lying in [from, to] (touching it too) become `marks`, which lie there, in text
  // order; marksChanged is heard when that changes anything.
  void setMarks(Form& form, UiObject& field, std::size_t from, std::size_t to,
                std::vector<MarkedRange> marks);
  // Who gives the items of a field's context menu; nullptr for none (the usual menu always).
  void setContextMenuSource(ContextMenuSource* source) { menuSource_ = source; }

  // --- what the front ends and the player read -------------------------------------------
  // The context menu that a right click brought up; nullopt when none is up.
  [[nodiscard]] const std::optional<ContextMenu>& contextMenu() const { return contextMenu_; }
  // Inside a person's action, its handlers running (or pausing): work of a front end's own
  // timer waits until it is over.
  [[nodiscard]] bool inUserAction() const { return actionDepth_ > 0; }
  [[nodiscard]] const Text& statusLine() const { return status_; }
  [[nodiscard]] const std::vector<Text>& statusHistory() const { return statusHistory_; }
  void clearStatusHistory() { statusHistory_.clear(); }
  [[nodiscard]] const std::vector<InfoBox>& infoBoxes() const { return boxes_; }
  void clearInfoBoxes() { boxes_.clear(); }
  [[nodiscard]] int beeps() const { return beeps_; }
  // While held, beeps and pauses are left out: a run over many fields gives its notice once.
  void holdNotices(bool held) { noticesHeld_ = held; }
  // Milliseconds paused since the last user action began.
  [[nodiscard]] int pausedInLastAction() const { return paused_; }

  void addListener(EngineListener* listener);
  void removeListener(EngineListener* listener);

 private:
  void dispatch(Form& form, UiObject* target, Event& event);
  // The engine's own reference to a form it opened; nullptr once it is gone.
  [[nodiscard]] std::shared_ptr<Form> owner(const Form& form) const;
  void runDefault(Form& form, UiObject* target, Event& event);
  void moveFocus(Form& form, UiObject* to);
  void leaveTop(Form& form);
  void applyKey(Form& form, UiObject& field, const KeyData& key);
  bool acceptsEdits(const Form& form, const UiObject& field) const;
  // Whether every listener lets the field's text change now (a record another host is
  // editing does not).
  bool mayChange(Form& form, UiObject& field);
  // A person's edit that the field does not take: a form not in edit mode says so.
  void refuseEdit(const Form& form, const UiObject& field);
  bool replaceText(Form& form, UiObject& field, std::size_t from, std::size_t to, TextView with,
                   bool recordUndo = true);
  // A key typing a character: into the undo step of the characters typed just before it, while
  // they make one word.
  void typeCharacter(Form& form, UiObject& field, char32_t c);
  // The marks follow an edit of [from, to) into `inserted` characters, and the listeners hear
  // of it.
  void announceTextChange(Form& form, UiObject& field, std::size_t from, std::size_t to,
                          std::size_t inserted);
  // The steady clock, and the listener that ends a typing step at any other change.
  void startUndoSteps();
  // The undo step that typing may still add to; every other change of a field ends it.
  struct TypingStep {
    const UiObject* field = nullptr;
    std::size_t steps = 0;  // the field's undo steps, the typing's the last of them
    std::int64_t lastKey = 0;
    bool hasWord = false;    // a character of a word was typed
    bool wordEnded = false;  // and something else after it
  };
  // What a person does is one action: listeners hear when the outermost one ends, whatever
  // the handlers did inside it.
  class UserAction {
   public:
    explicit UserAction(FormEngine& engine);
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

   private:
    FormEngine& engine_;
  };
  int actionDepth_ = 0;
  template <typename F>
  void announce(F&& f) {
    for (EngineListener* l : std::vector<EngineListener*>(listeners_)) f(*l);
  }

  FrontEnd& frontEnd_;
  TableEngine& tables_;
  std::vector<std::shared_ptr<Form>> forms_;    // front (active) first
  std::vector<std::shared_ptr<Form>> opening_;  // opened, not yet listed
  std::vector<std::pair<std::shared_ptr<Form>, UiObject*>> running_;
  std::vector<EngineListener*> listeners_;
  Text status_;
  std::vector<Text> statusHistory_;
  std::vector<InfoBox> boxes_;
  int beeps_ = 0;
  bool noticesHeld_ = false;
  int paused_ = 0;
  int fullHeight_ = 768;
  bool ignoreCaseInStringCompares_ = false;
  std::optional<TypingStep> typing_;
  std::unique_ptr<EngineListener> typingEnds_;
  Clock clock_;
  bool keyEditing_ = false;  // a key's default handling is under way
  ContextMenuSource* menuSource_ = nullptr;
  std::optional<ContextMenu> contextMenu_;
};

}  // namespace lexivet::host
