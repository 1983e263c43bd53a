/*
 * Keeps the open forms, runs the handlers bound to their events and carries out the operations
 * that change them. User actions and operations that raise events hand an Event to dispatch, which
 * runs the form's handler, then the object's, and last the default handling unless a handler
 * dropped it. Listeners hear of changes through announce, and can refuse an edit or a closing
 * beforehand. The front of forms_ is the active form, opening_ holds forms whose open events still
 * run, and running_ is the stack of handlers under way.
 */
#include "host/form_engine.h"

#include <algorithm>
#include <iostream>

#include "host/table_engine.h"

namespace lexivet::host {

std::string_view eventName(EventKind kind) {
  switch (kind) {
    case EventKind::open:
      return "open";
    case EventKind::arrive:
      return "arrive";
    case EventKind::setFocus:
      return "setFocus";
    case EventKind::removeFocus:
      return "removeFocus";
    case EventKind::close:
      return "close";
    case EventKind::mouseDown:
      return "mouseDown";
    case EventKind::mouseRightDown:
      return "mouseRightDown";
    case EventKind::mouseRightUp:
      return "mouseRightUp";
    case EventKind::keyPhysical:
      return "keyPhysical";
  }
  return "event";
}

// The state changes before the action runs, so a second call, even from within the action, does
// nothing. A handler may call this to have the default happen in the midst of its own steps; the
// call at the end of dispatch then finds it done.
void Event::dodefault() {
  if (default_ != DefaultHandling::Pending) return;
  default_ = DefaultHandling::Done;
  if (defaultAction_) defaultAction_();
}

// Has no effect once the default has run; a handler must call it before dodefault.
void Event::disabledefault() {
  if (default_ == DefaultHandling::Pending) default_ = DefaultHandling::Disabled;
}

FormEngine::FormEngine(FrontEnd& frontEnd, TableEngine& tables)
    : frontEnd_(frontEnd), tables_(tables) {
  startUndoSteps();
}

// The engine lets go of its forms in the destructor's body, while its members still exist, so that
// a removeListener call from a form's methods finds a live list.
FormEngine::~FormEngine() {
  // A form's methods may listen to the engine, and let go of it as they go.
  opening_.clear();
  forms_.clear();
}

// --- forms -------------------------------------------------------------------------------

std::shared_ptr<Form> FormEngine::openForm(const FormDefinition& definition, Text fileName,
                                           const std::function<void(Form&)>& prepare) {
  auto form = std::make_shared<Form>(definition, std::move(fileName));
  // Runs before any event is sent, so handlers bound in `prepare` already receive the open events.
  if (prepare) prepare(*form);
  // Until its open events are over, the form is held here and not in forms_: owner finds it, but
  // activeForm still answers with the form that was on top before.
  opening_.push_back(form);
  announce([&](EngineListener& l) { l.formOpened(*form); });
  // The objects' open events come before the form's own, so the form's open handler runs when
  // those of its objects are through.
  for (const auto& object : form->objects()) {
    Event open(EventKind::open, object.get());
    dispatch(*form, object.get(), open);
  }
  Event open(EventKind::open, nullptr);
  dispatch(*form, nullptr, open);

  // Read only now, since an open handler may itself have opened, closed or raised forms.
  std::shared_ptr<Form> previous = activeForm();
  std::erase(opening_, form);
  forms_.insert(forms_.begin(), form);
  if (previous) {
    leaveTop(*previous);
    Event lost(EventKind::removeFocus, nullptr);
    dispatch(*previous, nullptr, lost);
  }
  announce([&](EngineListener& l) { l.activeFormChanged(form.get()); });
  Event arrive(EventKind::arrive, nullptr);
  dispatch(*form, nullptr, arrive);
  Event gained(EventKind::setFocus, nullptr);
  dispatch(*form, nullptr, gained);
  return form;
}

bool FormEngine::closeForm(Form& form) {
  const auto it =
      std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == &form; });
  // A form that is not open, one still in opening_ included, counts as closed already.
  if (it == forms_.end()) return true;
  // Keeps the form alive to the end of this function, past its removal from forms_.
  std::shared_ptr<Form> keep = *it;
  bool mayClose = true;
  // formMayClose stands before the && so that each listener is asked even after another has
  // refused.
  announce([&](EngineListener& l) { mayClose = l.formMayClose(form) && mayClose; });
  if (!mayClose) return false;
  // The close events go out while the form is still in forms_, so handlers can still find it by
  // name; the objects come first, then the form.
  for (const auto& object : form.objects()) {
    Event close(EventKind::close, object.get());
    dispatch(form, object.get(), close);
  }
  Event close(EventKind::close, nullptr);
  dispatch(form, nullptr, close);
  announce([&](EngineListener& l) { l.formClosing(form); });
  // Worked out after the handlers have run, as they may have changed which form is on top.
  const bool wasActive = !forms_.empty() && forms_.front() == keep;
  std::erase(forms_, keep);
  if (wasActive) {
    std::shared_ptr<Form> next = activeForm();
    // With no form left, the listeners get nullptr.
    announce([&](EngineListener& l) { l.activeFormChanged(next.get()); });
    if (next) {
      Event gained(EventKind::setFocus, nullptr);
      dispatch(*next, nullptr, gained);
    }
  }
  return true;
}

// The names come from the top form downwards; forms still being opened are not among them.
std::vector<std::string> FormEngine::enumformnames() const {
  std::vector<std::string> names;
  for (const auto& form : forms_) names.push_back(form->name());
  return names;
}

// When several open forms share a name, the one nearest the top is found.
std::shared_ptr<Form> FormEngine::findForm(std::string_view name) const {
  for (const auto& form : forms_) {
    if (equalsIgnoringCase(text(form->name()), text(name))) return form;
  }
  return nullptr;
}

std::shared_ptr<Form> FormEngine::activeForm() const {
  return forms_.empty() ? nullptr : forms_.front();
}

// The form whose handler is running, innermost first, which need not be the active one: a handler
// may work in a form that lies below the top.
std::shared_ptr<Form> FormEngine::currentForm() const {
  return running_.empty() ? nullptr : running_.back().first;
}

UiObject* FormEngine::self() const {
  return running_.empty() ? nullptr : running_.back().second;
}

// --- events ------------------------------------------------------------------------------

void FormEngine::dispatch(Form& form, UiObject* target, Event& event) {
  // Together with the entry in running_, this keeps the form alive when a handler closes it, as
  // the default handling below still uses it.
  std::shared_ptr<Form> keep = owner(form);
  event.setDefaultAction([this, &form, target, &event] { runDefault(form, target, event); });
  running_.emplace_back(keep, target);
  // An object's event goes to the form's handler first, marked as pre-filter so that the handler
  // can tell it from an event of the form itself. Dropping the default there does not keep the
  // object's own handler from running.
  if (target != nullptr) {
    event.setPreFilter(true);
    if (const Handler* h = form.handler(nullptr, event.kind())) (*h)(event);
    event.setPreFilter(false);
    if (const Handler* h = form.handler(target, event.kind())) (*h)(event);
  } else if (const Handler* h = form.handler(nullptr, event.kind())) {
    (*h)(event);
  }
  // The entry goes before the default handling runs, so during a default left to this point
  // currentForm and self answer for the enclosing handler, if there is one.
  running_.pop_back();
  event.dodefault();
}

// Looks in running_ too, because a form closed by its own handler is in neither list but still in
// use. nullptr means that the engine holds the form nowhere.
std::shared_ptr<Form> FormEngine::owner(const Form& form) const {
  for (const auto* list : {&forms_, &opening_}) {
    for (const auto& f : *list) {
      if (f.get() == &form) return f;
    }
  }
  for (const auto& r : running_) {
    if (r.first.get() == &form) return r.first;
  }
  return nullptr;
}

// Only fields have a default here; events of the form, of bitmaps and of boxes end without one.
void FormEngine::runDefault(Form& form, UiObject* target, Event& event) {
  if (target == nullptr || !target->isField()) return;
  switch (event.kind()) {
    case EventKind::mouseDown: {
      // The focus moves first, so that its handlers are through before the caret is placed; one
      // that changes the text cannot leave the caret beyond the end.
      moveFocus(form, target);
      FieldState& f = target->field;
      // A click without a position puts the caret at the end, and one beyond the text is brought
      // back to it: position 7 in "cat" gives 3.
      f.caret = f.anchor =
          event.hasPosition() ? std::min(event.position(), f.text.size()) : f.text.size();
      f.editing = FieldEditing::InField;
      announce([&](EngineListener& l) { l.fieldChanged(form, *target); });
      break;
    }
    case EventKind::keyPhysical:
      applyKey(form, *target, event.key());
      break;
    default:
      break;
  }
}

void FormEngine::moveFocus(Form& form, UiObject* to) {
  UiObject* from = form.focused();
  // Clicking in the field that already has the focus sends no focus events.
  if (from == to) return;
  if (from != nullptr) {
    // The old field's selection shrinks to its caret and its editing ends before its removeFocus
    // handler runs; during that handler form.focused() still answers with the old field.
    from->field.anchor = from->field.caret;
    from->field.editing = FieldEditing::None;
    announce([&](EngineListener& l) { l.fieldChanged(form, *from); });
    Event lost(EventKind::removeFocus, from);
    dispatch(form, from, lost);
  }
  form.setFocused(to);
  announce([&](EngineListener& l) { l.focusChanged(form); });
  if (to != nullptr) {
    Event gained(EventKind::setFocus, to);
    dispatch(form, to, gained);
  }
}

// The field stays the form's focused object, so keys reach it again when the form returns to the
// top; only its selection and its editing end. Persistent editing outlasts the change of form,
// selection included.
void FormEngine::leaveTop(Form& form) {
  UiObject* field = form.focused();
  if (field == nullptr || field->field.editing == FieldEditing::Persistent) return;
  field->field.anchor = field->field.caret;
  field->field.editing = FieldEditing::None;
  announce([&](EngineListener& l) { l.fieldChanged(form, *field); });
}

void FormEngine::bringToTop(Form& form) {
  const auto it =
      std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == &form; });
  if (it == forms_.end()) {
    report({"bringToTop", form.name(), "the form is not open"});
    return;
  }
  if (it == forms_.begin()) return;
  // Both forms are held by shared pointers, as the erase ends `it` and the handlers below may
  // close either form.
  std::shared_ptr<Form> previous = forms_.front();
  std::shared_ptr<Form> next = *it;
  forms_.erase(it);
  // The others keep their order: with A, B, C open, raising C gives C, A, B.
  forms_.insert(forms_.begin(), next);
  leaveTop(*previous);
  // The listeners hear of the new active form before the old one gets its removeFocus; in openForm
  // the event comes first.
  announce([&](EngineListener& l) { l.activeFormChanged(next.get()); });
  Event lost(EventKind::removeFocus, nullptr);
  dispatch(*previous, nullptr, lost);
  Event gained(EventKind::setFocus, nullptr);
  dispatch(*next, nullptr, gained);
}

// --- operations --------------------------------------------------------------------------

void FormEngine::beginEdit(Form& form) {
  form.setEditMode(true);
  announce([&](EngineListener& l) { l.formChanged(form); });
}

void FormEngine::endEdit(Form& form) {
  form.setEditMode(false);
  announce([&](EngineListener& l) { l.formChanged(form); });
}

void FormEngine::fieldAction(Form& form, UiObject& field, FieldAction action) {
  FieldState& f = field.field;
  switch (action) {
    case FieldAction::EditEnterFieldView:
      // A field in persistent editing stays so; entering the plain view does not lower it.
      if (f.editing == FieldEditing::None) f.editing = FieldEditing::InField;
      break;
    case FieldAction::EditEnterPersistFieldView:
      f.editing = FieldEditing::Persistent;
      break;
    case FieldAction::EditExitPersistFieldView:
      // Leaves the field in plain editing, not out of editing altogether.
      if (f.editing == FieldEditing::Persistent) f.editing = FieldEditing::InField;
      break;
    case FieldAction::SelectRight:
      // The anchor stays behind, so from a bare caret at 2 the selection becomes 2 to 3. At the
      // end of the text nothing moves.
      if (f.caret < f.text.size()) ++f.caret;
      break;
  }
  announce([&](EngineListener& l) { l.fieldChanged(form, field); });
}

// A click made by code: it neither raises the form nor starts a user action, and it carries no
// position, so a field's caret goes to its end.
void FormEngine::mouseClick(Form& form, UiObject& object) {
  Event click(EventKind::mouseDown, &object);
  dispatch(form, &object, click);
}

// Sets the text without asking acceptsEdits or the listeners, so it works on read-only fields and
// outside edit mode.
void FormEngine::setValue(Form& form, UiObject& field, TextView value) {
  FieldState& f = field.field;
  const bool changes = f.text != value;
  const std::size_t before = f.text.size();
  f.text = Text(value);
  f.caret = f.anchor = f.text.size();
  // The recorded edits hold offsets into the old text and would not fit the new one.
  f.undo.clear();
  f.redo.clear();
  // The text change is announced only when there is one; fieldChanged follows in any case, since
  // the caret has moved.
  if (changes) announceTextChange(form, field, 0, before, f.text.size());
  announce([&](EngineListener& l) { l.fieldChanged(form, field); });
}

void FormEngine::setCursorpos(Form& form, UiObject& field, std::size_t offset) {
  FieldState& f = field.field;
  f.caret = f.anchor = std::min(offset, f.text.size());
  announce([&](EngineListener& l) { l.fieldChanged(form, field); });
}

// A field bound to no column takes edits at any time unless it is read only; a bound one also
// needs the form in edit mode.
bool FormEngine::acceptsEdits(const Form& form, const UiObject& field) const {
  return field.isField() && !field.field.readonly &&
         (field.field.column.empty() || form.editMode());
}

// With nothing selected, the text is inserted at the caret, as the start and end are then the
// same.
Result<void> FormEngine::setSelectedtext(Form& form, UiObject& field, TextView text) {
  if (!acceptsEdits(form, field)) {
    const Failure failure{
        "selectedtext", form.name() + "." + field.name(),
        field.field.readonly ? "the field is read only" : "the form is not in edit mode"};
    report(failure);
    return refused(describe(failure));
  }
  if (!replaceText(form, field, field.field.selectionStart(), field.field.selectionEnd(), text)) {
    // A listener refused the change and has said why on the status line.
    return refused(toUtf8(status_));
  }
  return {};
}

bool FormEngine::mayChange(Form& form, UiObject& field) {
  // Loops over a copy, so that a listener may add or remove listeners while it is asked. The first
  // refusal ends the round, and the listeners after it are not asked.
  for (EngineListener* l : std::vector<EngineListener*>(listeners_)) {
    if (!l->fieldMayChange(form, field)) return false;
  }
  return true;
}

// `from` must lie within the text and `to` not before it; the string functions throw for a start
// beyond the end.
bool FormEngine::replaceText(Form& form, UiObject& field, std::size_t from, std::size_t to,
                             TextView with, bool recordUndo) {
  FieldState& f = field.field;
  // Writing the same text over itself (a SKIP) changes nothing: it asks no one and leaves
  // nothing to undo.
  const bool changes = f.text.compare(from, to - from, with) != 0;
  if (changes && !mayChange(form, field)) return false;
  if (recordUndo && changes) {
    // Recorded before the text is replaced, while the removed part can still be read: writing "oo"
    // over the "a" of "cat" stores 1, "a", "oo". A fresh edit also ends the redo list, whose
    // offsets suit the text as it was.
    f.undo.push_back(TextEdit{from, f.text.substr(from, to - from), Text(with)});
    f.redo.clear();
  }
  f.text.replace(from, to - from, with);
  f.caret = f.anchor = from + with.size();
  if (changes) announceTextChange(form, field, from, to, with.size());
  announce([&](EngineListener& l) { l.fieldChanged(form, field); });
  return true;
}

void FormEngine::showRecord(Form& form) {
  // Counted before the announcement, so that a listener comparing recordsShown already sees the
  // new number.
  form.recordShown();
  announce([&](EngineListener& l) { l.recordShown(form); });
}

// Makes one undo step of the edits recorded since the undo list held `since` entries, when the
// text was `before`. The caller has to take both at the same moment.
void FormEngine::joinEdits(UiObject& field, std::size_t since, const Text& before) {
  FieldState& f = field.field;
  // No edit or a single one needs no joining.
  if (f.undo.size() <= since + 1) return;
  f.undo.resize(since);
  const Text& after = f.text;
  // Edits that cancel each other out leave no undo step at all.
  if (before == after) return;
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  // The suffix may use only what the prefix left over, or the two would overlap: for "aa" turned
  // into "aaa" the prefix takes 2, the suffix 0, and the step inserts one "a" at 2.
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  // For "colour" turned into "color" the prefix is 4 and the suffix 1, so the step is 4, "u", "".
  f.undo.push_back({prefix, before.substr(prefix, before.size() - prefix - suffix),
                    after.substr(prefix, after.size() - prefix - suffix)});
}

bool FormEngine::undo(Form& form, UiObject& field) {
  FieldState& f = field.field;
  // A refusal here returns before either list is touched. A bound field's edits cannot be undone
  // once the form has left edit mode.
  if (f.undo.empty() || !acceptsEdits(form, field) || !mayChange(form, field)) return false;
  // Both lists are as they end before the change is announced.
  const TextEdit edit = f.undo.back();
  f.undo.pop_back();
  f.redo.push_back(edit);
  // Puts the removed text back where the inserted one stands: the edit 1, "a", "oo" turns 1 to 3
  // of "coot" into "a". The false keeps replaceText from recording this as a new edit, which would
  // clear the redo list.
  replaceText(form, field, edit.at, edit.at + edit.inserted.size(), edit.removed, false);
  return true;
}

bool FormEngine::redo(Form& form, UiObject& field) {
  FieldState& f = field.field;
  if (f.redo.empty() || !acceptsEdits(form, field) || !mayChange(form, field)) return false;
  const TextEdit edit = f.redo.back();
  f.redo.pop_back();
  f.undo.push_back(edit);
  // The mirror of undo: the range is measured by the removed text, which is what stands there now.
  replaceText(form, field, edit.at, edit.at + edit.removed.size(), edit.inserted, false);
  return true;
}

// Like the setters below, it sends no event to handlers and tells the listeners even when the
// value stays the same.
void FormEngine::setVisible(Form& form, UiObject& object, bool visible) {
  object.setVisible(visible);
  announce([&](EngineListener& l) { l.objectChanged(form, object); });
}

void FormEngine::setPosition(Form& form, UiObject& object, const Geometry& g) {
  object.setGeometry(g);
  announce([&](EngineListener& l) { l.objectChanged(form, object); });
}

void FormEngine::setWindowPosition(Form& form, const Geometry& g) {
  form.setWindow(g);
  announce([&](EngineListener& l) { l.formChanged(form); });
}

void FormEngine::setTitle(Form& form, TextView title) {
  form.setTitle(Text(title));
  announce([&](EngineListener& l) { l.formChanged(form); });
}

Result<void> FormEngine::enumuiobjectnames(const Form& form, TextView hostPath) {
  std::vector<std::vector<Text>> rows;
  for (const auto& object : form.objects()) {
    rows.push_back({text(object->name()), text(className(object->objectClass()))});
  }
  return tables_.writeTable(hostPath, {"ObjectName", "ObjectClass"}, rows);
}

namespace {

// What a session that runs for days keeps of its status lines and boxes: the player and the
// tests read them a step at a time, and nothing reads further back.
constexpr std::size_t kKeptHistory = 4096;

// Drops down to half the limit at once, so that the costly erase at the front is rare: at 4097
// entries the oldest 2049 go and 2048 stay.
template <class T>
void keepRecent(std::vector<T>& history) {
  if (history.size() > kKeptHistory) {
    history.erase(history.begin(),
                  history.begin() + static_cast<std::ptrdiff_t>(history.size() - kKeptHistory / 2));
  }
}

}  // namespace

void FormEngine::message(TextView text) {
  status_ = Text(text);
  statusHistory_.push_back(status_);
  keepRecent(statusHistory_);
  announce([](EngineListener& l) { l.statusChanged(); });
}

void FormEngine::msginfo(TextView title, TextView text) {
  boxes_.push_back({Text(title), Text(text)});
  keepRecent(boxes_);
  frontEnd_.showInfoBox(Text(title), Text(text));
}

void FormEngine::beep() {
  // While notices are held, a beep is neither sounded nor counted; sleep likewise returns at once
  // and adds nothing to paused_.
  if (noticesHeld_) return;
  ++beeps_;
  frontEnd_.beep();
}

void FormEngine::sleep(int milliseconds) {
  if (noticesHeld_) return;
  paused_ += milliseconds;
  frontEnd_.pause(milliseconds);
}

std::map<std::string, Text> FormEngine::sysinfo() const {
  return {{"FullHeight", text(std::to_string(fullHeight_))}};
}

// The full description goes to the error stream, while the status line gets the plain wording when
// the failure has one. Listeners hear statusChanged first, then failureReported.
void FormEngine::report(const Failure& failure) {
  const std::string line = describe(failure);
  std::cerr << "lexivet: " << line << '\n';
  message(text(failure.plain.empty() ? line : failure.plain));
  announce([&](EngineListener& l) { l.failureReported(failure); });
}

// --- user actions ------------------------------------------------------------------------

FormEngine::UserAction::UserAction(FormEngine& engine) : engine_(engine) {
  // Actions can nest, when a handler sets off another one; only the outermost clears the pause
  // total and the context menu and begins a new action in the tables.
  if (engine_.actionDepth_++ > 0) return;
  engine_.paused_ = 0;
  engine_.contextMenu_.reset();
  engine_.tables_.beginAction();
}

FormEngine::UserAction::~UserAction() {
  if (--engine_.actionDepth_ == 0) engine_.announce([](EngineListener& l) { l.userActionEnded(); });
}

void FormEngine::userClick(Form& form, UiObject& object, std::optional<std::size_t> position) {
  const UserAction action(*this);
  bringToTop(form);
  Event click(EventKind::mouseDown, &object);
  if (position) click.setPosition(*position);
  dispatch(form, &object, click);
}

void FormEngine::userRightClick(Form& form, UiObject& object, std::optional<std::size_t> position) {
  const UserAction action(*this);
  bringToTop(form);
  Event down(EventKind::mouseRightDown, &object);
  dispatch(form, &object, down);
  Event up(EventKind::mouseRightUp, &object);
  dispatch(form, &object, up);
  // The menu is the right button's default handling, which a handler may drop.
  const bool dropped = down.defaultHandling() == DefaultHandling::Disabled ||
                       up.defaultHandling() == DefaultHandling::Disabled;
  if (!position || !object.isField() || dropped) return;
  // The handlers may have closed the form.
  std::shared_ptr<Form> owned = owner(form);
  if (!owned) return;
  // The position is held within the text as the handlers have left it. With no menu source the
  // menu is still set, but empty.
  ContextMenu menu{owned, &object, std::min(*position, object.field.text.size()), {}};
  if (menuSource_ != nullptr) menu.items = menuSource_->contextItems(form, object, menu.position);
  contextMenu_ = std::move(menu);
}

void FormEngine::userActivate(Form& form) {
  const UserAction action(*this);
  bringToTop(form);
}

void FormEngine::userCommand(Form& form, const std::function<void()>& steps) {
  const UserAction action(*this);
  bringToTop(form);
  // Makes currentForm answer with this form while the steps run, as in a handler of the form
  // itself; self is nullptr.
  running_.emplace_back(owner(form), nullptr);
  steps();
  running_.pop_back();
}

void FormEngine::userKey(const KeyData& key) {
  const UserAction action(*this);
  std::shared_ptr<Form> form = activeForm();
  // Without a focused object the key is dropped, though it still counts as a user action and so
  // closes an open context menu.
  if (!form || form->focused() == nullptr) return;
  UiObject* target = form->focused();
  Event event(EventKind::keyPhysical, target);
  event.setKey(key);
  dispatch(*form, target, event);
}

void FormEngine::userSelect(Form& form, UiObject& field, std::size_t start, std::size_t length) {
  const UserAction action(*this);
  bringToTop(form);
  // The focus moves before the offsets are limited, since a focus handler may change the text. In
  // a text of 5, start 3 and length 9 then select 3 to 5.
  moveFocus(form, &field);
  FieldState& f = field.field;
  f.anchor = std::min(start, f.text.size());
  f.caret = std::min(start + length, f.text.size());
  f.editing = FieldEditing::InField;
  announce([&](EngineListener& l) { l.fieldChanged(form, field); });
}

// Only the pointer is kept, so a listener has to remove itself before it is destroyed.
void FormEngine::addListener(EngineListener* listener) {
  listeners_.push_back(listener);
}

void FormEngine::removeListener(EngineListener* listener) {
  std::erase(listeners_, listener);
}

}  // namespace lexivet::host
