/*
 * Ties a form's fields to the columns of one table through a cursor, and tells a change by
 * comparing a field's text with the text last shown for it. Moving, searching, refreshing and
 * leaving edit mode all call post() first and stop if it is refused, so typed text is not lost on
 * the way. After a successful post(), new_ still being set means that the new record was left
 * empty and can be dropped. shownRow_ keeps the whole row as last read, and both the lock and the
 * post compare the table with it to notice another program's write. told_ remembers what the
 * status line was given, so that only this text is cleared later.
 */
#include "host/record_binding.h"

#include <algorithm>

#include "host/field_labels.h"
#include "host/host_path.h"
#include "host/refusal_words.h"

namespace lexivet::host {

// The separator is kept with the folder, so the table's name can follow directly. A form file name
// without a separator gives an empty folder, and the table's name is returned as it is.
Text tablePathOf(const Form& form) {
  const Text table = text(form.definition().table);
  if (isFullHostPath(table)) return table;
  const Text& file = form.fileName();
  const std::size_t slash = file.rfind(kHostSeparator);
  return (slash == Text::npos ? Text{} : file.substr(0, slash + 1)) + table;
}

namespace {

constexpr std::u32string_view kEditedElsewhere = U"This record is being edited by someone else";

}  // namespace

RecordBinding::RecordBinding(FormEngine& forms, TableEngine& tables, Form& form)
    : forms_(forms), tables_(tables), form_(form) {
  // The callback holds `this`, so the binding must stay at its address; the deleted copy
  // operations see to that.
  cursor_.setRefusalWording([this](const TableRefusal& refusal) { return wordsFor(refusal); });
  const Text path = tablePathOf(form);
  // A team table the form names is made on the server from the form's fields on first use;
  // one made meanwhile by another desk is taken as it is.
  if (teamTableOf(path) && tables.holdsNoTable(path)) {
    (void)tables.createTable(path, boundColumns(form.definition()), {}, IfThere::Keep);
  }
  // A file table that is not there is told as missing, by its name and its file.
  if (!teamTableOf(path) && !tables.isTable(path)) {
    forms.report({"open", toUtf8(path), "no such table",
                  missingTableWords(toUtf8(path), tableFileOf(path, tables.privateDirectory()))});
    // The cursor stays closed and fields_ empty, so the moves and record operations return false
    // from here on.
    return;
  }
  if (!cursor_.open(tables, path)) return;
  for (const auto& object : form.objects()) {
    const std::string& column = object->field.column;
    if (!object->isField() || column.empty()) continue;
    if (!cursor_.hasField(column)) {
      forms.report({"open", form.name() + "." + object->name(),
                    "no field " + column + " in " + cursor_.tableName()});
      // A column the table lacks costs only its own field; the rest are still bound.
      continue;
    }
    // The binding keeps a plain pointer to the object, so the form must keep its objects as long
    // as the binding is used.
    fields_.push_back({object.get(), column, {}});
  }
  show();
}

std::string RecordBinding::wordsFor(const TableRefusal& refusal) const {
  if (refusal.kind == TableRefusal::Kind::Gone) {
    const Text path = text(refusal.table);
    return missingTableWords(refusal.table, tableFileOf(path, tables_.privateDirectory()));
  }
  const RecordWords record{[this](std::string_view column) { return columnLabel(form_, column); },
                           [this](std::string_view column) {
                             // What the form holds for it, which is what was posted; else what the
                             // row holds.
                             const std::string wanted = lowerAscii(column);
                             for (const BoundField& f : fields_) {
                               if (lowerAscii(f.column) == wanted) return f.field->field.text;
                             }
                             return cursor_.field(column).value_or(Text{});
                           }};
  return refusalWords(refusal, record);
}

Result<void> RecordBinding::editable() const {
  const Text path = tablePathOf(form_);
  if (!cursor_.isOpen()) {
    return refused(missingTableWords(toUtf8(path), tableFileOf(path, tables_.privateDirectory())));
  }
  if (!cursor_.readOnly()) return {};
  return refused(
      refusalWords(TableRefusal{TableRefusal::Kind::ReadOnly, {}, toUtf8(path), {}}, {}));
}

// Text typed and then taken back is no change: with "12" shown, typing "123" and deleting the 3
// leaves nothing to post.
bool RecordBinding::hasChanges() const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const BoundField& f) { return f.field->field.text != f.shown; });
}

// The pointer leads into fields_, which is filled only in the constructor and so does not move
// afterwards. A null `field` matches nothing.
const RecordBinding::BoundField* RecordBinding::boundTo(const UiObject* field) const {
  const auto it = std::find_if(fields_.begin(), fields_.end(),
                               [&](const BoundField& f) { return f.field == field; });
  return it == fields_.end() ? nullptr : &*it;
}

void RecordBinding::show() {
  // Another record, or this one anew: what was said of the one before no longer holds.
  answeredAgain();
  forms_.showRecord(form_);
  deletedElsewhere_ = false;
  // The whole row is kept, not just the bound columns, because the post compares all of it with
  // the table.
  shownRow_ = cursor_.values();
  for (BoundField& f : fields_) {
    f.shown = cursor_.field(f.column).value_or(Text{});
    forms_.setValue(form_, *f.field, f.shown);
  }
}

// With field and `shown` both empty, hasChanges() stays false until something is typed. The caller
// sets new_ itself.
void RecordBinding::showBlank() {
  forms_.showRecord(form_);
  deletedElsewhere_ = false;
  shownRow_.clear();
  for (BoundField& f : fields_) {
    f.shown.clear();
    forms_.setValue(form_, *f.field, f.shown);
  }
}

bool RecordBinding::lock(bool readAgain) {
  heldByOther_ = false;
  // A new record has no row in the table yet, so there is nothing to lock.
  if (new_ || !cursor_.recordId()) return true;
  // The lock is asked for again even when it is thought to be held, so whether it was held must be
  // noted first: only a lock taken anew needs the row read again.
  const bool held = locked_;
  const LockResult result = cursor_.lockRecord();
  switch (result.kind) {
    case LockResult::Kind::Locked:
      locked_ = true;
      locked_ = true;
      if (told_ == kEditedElsewhere) answeredAgain();
      return held || !readAgain || stillAsShown();
    case LockResult::Kind::HeldByOther:
      locked_ = false;
      heldByOther_ = true;
      forms_.message(kEditedElsewhere);
      told_ = kEditedElsewhere;
      return false;
    case LockResult::Kind::Unavailable:
      locked_ = false;
      forms_.message(text("This record cannot be locked for editing: " + result.reason));
      return false;
    case LockResult::Kind::Unreachable:
      forms_.message(text(refusalWords(
          {result.silent ? TableRefusal::Kind::Silent : TableRefusal::Kind::Unreachable,
           {},
           {},
           result.server},
          {})));
      return false;
  }
  return false;
}

bool RecordBinding::stillAsShown() {
  switch (cursor_.recordNow(shownRow_)) {
    case TableStore::RowNow::Same:
    // Not to be read now: the post, which compares as it writes, tells.
    case TableStore::RowNow::Unknown:
      return true;
    case TableStore::RowNow::Changed:
      changedElsewhere();
      return false;
    case TableStore::RowNow::Deleted:
      deletedElsewhere();
      return false;
  }
  return false;
}

void RecordBinding::changedElsewhere() {
  unlock();
  const auto id = cursor_.recordId();
  if (!id || !cursor_.moveToRecord(*id)) cursor_.home();
  show();
  // Said after show(), because show() may clear the status line.
  forms_.message(text(kChangedElsewhere));
}

void RecordBinding::deletedElsewhere() {
  unlock();
  // Let go, the record gives way to its neighbour.
  const auto gone = cursor_.recordId();
  beforeNew_.reset();
  if (cursor_.next() || cursor_.prior()) beforeNew_ = cursor_.recordId();
  // A neighbour is taken only if the cursor really left the deleted row; with none, leaveNew()
  // falls back to the first record.
  if (gone && beforeNew_ == gone) beforeNew_.reset();
  // From here a post inserts instead of updating. With `shown` emptied below, a field still
  // holding "Smith" counts as changed and is written again, while an empty one is skipped.
  new_ = true;
  deletedElsewhere_ = true;
  shownRow_.clear();
  // Everything the form holds is to go in again.
  for (BoundField& f : fields_) f.shown.clear();
  forms_.message(text(kDeletedElsewhere));
}

Result<void> RecordBinding::addAgain() {
  if (!deletedElsewhere_) return post();
  // The flag must go first, since postChanges() refuses while it is set. It stays down after a
  // failure, so retryWaitingPost() can repeat an add that got no answer.
  deletedElsewhere_ = false;
  auto added = post();
  if (!added) return added;
  forms_.message(U"");
  return added;
}

void RecordBinding::unlock() {
  if (!locked_) return;
  cursor_.unlockRecord();
  locked_ = false;
}

bool RecordBinding::mayChange(const UiObject& field) {
  if (boundTo(&field) == nullptr || !isOpen()) return true;
  // Once the lock is held, further changes to the record do not ask the table again.
  if (locked_) return true;
  return lock(true);
}

// The caller notes the cursor's count before it acts: 3 before and 4 after means that the table
// did not answer, while 3 and 3 means that a false result has another cause, such as the end of
// the table.
bool RecordBinding::toldUnanswered(std::uint64_t before) {
  if (cursor_.unanswered() == before) return false;
  told_ = text(wordsFor(cursor_.unansweredRefusal()));
  forms_.message(told_);
  return true;
}

void RecordBinding::answeredAgain() {
  if (told_.empty()) return;
  // If something else has been said since, that message stays; only the memory of the old one
  // goes.
  if (forms_.statusLine() == told_) forms_.message(U"");
  told_.clear();
}

Result<void> RecordBinding::post() {
  const std::uint64_t before = cursor_.unanswered();
  Result<void> posted = postChanges();
  // A refusal alone does not make the change wait: the count of unanswered calls must have risen
  // too. A value that the table rejects is therefore not tried again by retryWaitingPost().
  postWaits_ = !posted && cursor_.unanswered() != before;
  if (!posted) {
    told_ = forms_.statusLine();
  } else {
    answeredAgain();
  }
  return posted;
}

bool RecordBinding::retryWaitingPost() {
  if (!postWaits_) return true;
  // The text may have been taken back or reverted while it waited, and then there is nothing left
  // to send.
  if (!hasChanges()) {
    postWaits_ = false;
    answeredAgain();
    return true;
  }
  // post() overwrites told_ when it fails, so the earlier message is saved for the case below.
  const Text told = told_;
  if (post()) return true;
  // The lock may still be held by this program's own session of before, which the server ends
  // once it finds the connection gone: the change keeps waiting, as the status line said.
  if (!postWaits_ && heldByOther_) {
    postWaits_ = true;
    told_ = told;
    forms_.message(told);
  }
  return false;
}

// The order matters: the lock comes before any write, edit mode before the insert, and the insert
// before the fields are set. Only fields that differ from what was shown are written, so the other
// columns are left alone.
Result<void> RecordBinding::postChanges() {
  if (deletedElsewhere_) {
    forms_.message(text(kDeletedElsewhere));
    return refused(std::string(kDeletedElsewhere));
  }
  if (!hasChanges()) {
    // Gives back a lock taken for a change that was since undone. An empty new record also ends
    // here, with new_ still set for the caller to deal with.
    unlock();
    return {};
  }
  // A record another host edits now is not written over, whatever this form holds.
  if (!lock(false)) return refused(toUtf8(forms_.statusLine()));
  // The row to stand on again should the table refuse.
  const auto back = new_ ? beforeNew_ : cursor_.recordId();
  if (!new_ && !back) {
    forms_.report({"postrecord", cursor_.tableName(), "the form shows no record"});
    return refused("the form shows no record");
  }
  if (!cursor_.inEditMode()) {
    if (auto editing = cursor_.edit(); !editing) return editing;
  }
  if (new_) {
    // The row is made only now, so a new record that is abandoned never reaches the table.
    if (auto inserted = cursor_.insertrecord(); !inserted) return inserted;
  }
  // Starts as success; the first refused field stops the writing of those after it.
  Result<void> written;
  for (const BoundField& f : fields_) {
    if (written && f.field->field.text != f.shown) {
      written = cursor_.setField(f.column, f.field->field.text);
    }
  }
  // A new record has no earlier row to be compared with, hence the null.
  if (written) written = cursor_.postrecord(new_ ? nullptr : &shownRow_);
  if (!written) {
    // The cursor lets go of a refused row; it stands where it stood, the fields untouched.
    if (back) cursor_.moveToRecord(*back);
    // These two cases replace or detach what the form shows, and need the cursor back on the row
    // first. After other refusals the typed text stays in the fields to be corrected.
    if (!new_ && cursor_.refusal().kind == TableRefusal::Kind::Changed) {
      changedElsewhere();
    } else if (!new_ && cursor_.refusal().kind == TableRefusal::Kind::Deleted) {
      deletedElsewhere();
    }
    return written;
  }
  new_ = false;
  shownRow_ = cursor_.values();
  // What another program wrote into the other fields meanwhile is shown with the post.
  for (BoundField& f : fields_) {
    // The table's own version wins: if "7" was typed and the row now reads "7.00", the field shows
    // "7.00".
    f.shown = cursor_.field(f.column).value_or(f.field->field.text);
    if (f.field->field.text != f.shown) forms_.setValue(form_, *f.field, f.shown);
  }
  unlock();
  return {};
}

bool RecordBinding::move(RecordMove where) {
  if (!isOpen() || !post()) return false;
  const std::uint64_t before = cursor_.unanswered();
  if (new_) {
    // Left empty, the new record goes; it stood after the last.
    if (where == RecordMove::Next) return false;
    // The new record counts as the one after the last, so Prior and Last both lead to the last:
    // with 5 records it is number 6, and either shows 5.
    if (!(where == RecordMove::First ? cursor_.home() : cursor_.last())) return false;
    new_ = false;
    show();
    return true;
  }
  bool moved = false;
  switch (where) {
    case RecordMove::First:
      moved = cursor_.home();
      break;
    case RecordMove::Prior:
      moved = cursor_.prior();
      break;
    case RecordMove::Next:
      moved = cursor_.next();
      break;
    case RecordMove::Last:
      moved = cursor_.last();
      break;
  }
  // A false from the cursor may mean no such record or no answer, and only the second is told
  // here. The fields are not touched in either case.
  if (toldUnanswered(before)) return false;
  answeredAgain();
  if (moved) show();
  return moved;
}

// With 5 records and a new one shown, the number is 6: First, Prior and Last are open and Next is
// not. The tests against 0 close Prior and Next when no record is shown.
bool RecordBinding::canMove(RecordMove where) const {
  if (!isOpen()) return false;
  const std::size_t number = recordNumber();
  const std::size_t count = recordCount();
  switch (where) {
    case RecordMove::First:
      return count > 0 && number != 1;
    case RecordMove::Prior:
      return number > 1;
    case RecordMove::Next:
      return number > 0 && number < count;
    case RecordMove::Last:
      return count > 0 && number != count;
  }
  return false;
}

void RecordBinding::leaveNew() {
  new_ = false;
  if (!beforeNew_ || !cursor_.moveToRecord(*beforeNew_)) cursor_.home();
  show();
}

void RecordBinding::revert() {
  unlock();
  if (new_) {
    leaveNew();
    return;
  }
  // Moving to the record it already stands on makes the cursor read the row again.
  if (const auto id = cursor_.recordId()) cursor_.moveToRecord(*id);
  show();
}

bool RecordBinding::refresh() {
  if (!isOpen() || !post()) return false;
  if (new_) return true;  // nothing of the table's to read again
  const std::uint64_t before = cursor_.unanswered();
  const auto id = cursor_.recordId();
  if (!id || !cursor_.moveToRecord(*id)) cursor_.home();
  // Checked before show(), so that a table that does not answer leaves the form as it was.
  if (toldUnanswered(before)) return false;
  answeredAgain();
  show();
  return true;
}

bool RecordBinding::endEdit() {
  if (!post()) return false;
  if (new_) leaveNew();
  forms_.endEdit(form_);
  return true;
}

bool RecordBinding::newRecord() {
  if (!isOpen() || !post()) return false;
  // Edit mode is entered before anything is blanked, so a table that cannot be written leaves the
  // record on view.
  if (!cursor_.inEditMode() && !cursor_.edit()) return false;
  // Asking for a new record while an empty one is shown keeps the first return point, so leaving
  // it still goes back to the record seen before both.
  if (!new_) beforeNew_ = cursor_.recordId();
  new_ = true;
  forms_.beginEdit(form_);
  showBlank();
  return true;
}

bool RecordBinding::deleteLosesData() const {
  return new_ ? hasChanges() : cursor_.recordId().has_value();
}

bool RecordBinding::deleteRecord() {
  if (!isOpen()) return false;
  if (new_) {
    leaveNew();
    return true;
  }
  if (!cursor_.recordId()) {
    forms_.message(U"There is no record to delete");
    return false;
  }
  // The row is about to go, so it is not read again to see whether it changed.
  if (!lock(false)) return false;
  if (!cursor_.inEditMode() && !cursor_.edit()) return false;
  if (!cursor_.deleterecord()) return false;
  unlock();
  show();
  return true;
}

UiObject* RecordBinding::findField() {
  UiObject* field = form_.focused();
  if (boundTo(field) == nullptr) {
    forms_.message(U"Put the caret in a field of " + form_.title() + U" to find a value in it");
    return nullptr;
  }
  return field;
}

bool RecordBinding::find(TextView value) {
  UiObject* field = findField();
  if (field == nullptr || !isOpen() || value.empty() || !post()) return false;
  const std::string column = boundTo(field)->column;
  const Text wanted = caseFolded(value);
  const auto holds = [&](TextView v) { return caseFolded(v).find(wanted) != Text::npos; };
  // Taken after post(), which may have turned a new record into a stored one with an id of its
  // own.
  const auto here = new_ ? std::nullopt : cursor_.recordId();
  // Searches in two stretches: from record id 4, first the rows after 4, then from the start up to
  // 4. A new record has no place in the table, so one search covers it all.
  const bool found = here ? cursor_.locateWhere(column, holds, *here) ||
                                cursor_.locateWhere(column, holds, 0, *here)
                          : cursor_.locateWhere(column, holds);
  if (!found) {
    forms_.message(U"No record holds \"" + Text(value) + U"\" in " + fieldLabel(form_, *field));
    return false;
  }
  // Only this record holds it: it stays as it is shown, its undo steps kept.
  if (new_ || cursor_.recordId() != here) {
    new_ = false;
    show();
  }
  return true;
}

bool RecordBinding::goTo(std::size_t number) {
  if (!isOpen()) return false;
  const std::size_t count = recordCount();
  // Checked before post(), so an impossible number leaves the typed change unposted in the form.
  if (number < 1 || number > count) {
    forms_.message(count == 0 ? U"There are no records in " + form_.title()
                              : text("There is no record " + std::to_string(number) + ": " +
                                     toUtf8(form_.title()) + " has records 1 to " +
                                     std::to_string(count)));
    return false;
  }
  if (!post()) return false;
  const std::uint64_t before = cursor_.unanswered();
  if (!cursor_.moveToRecordNumber(number)) {
    toldUnanswered(before);
    return false;
  }
  // Cleared only once the move has succeeded; after a failure the empty new record is still the
  // one shown.
  new_ = false;
  show();
  return true;
}

std::size_t RecordBinding::recordNumber() const {
  return new_ ? cursor_.recordCount() + 1 : cursor_.recordNumber();
}

}  // namespace lexivet::host
