// A form over a table: the fields bound to columns show one record at a time, and what a person
// changed there goes back to the table when the record is left. A value that the table refuses
// stays in its field, with the refusal on the status line in the person's words (the fields
// named by their labels) and the technical cause on standard error.
//
// A posted record is locked against the other hosts on its table from the first change that
// is not posted until the post or the discard, so that two people never edit one record at
// once; the others read it meanwhile, and their changes are refused. Taking the lock reads the
// record again, and a post writes only the record as the form showed it: what another program
// wrote meanwhile is shown, never written over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/form_engine.h"
#include "host/result.h"
#include "host/table_engine.h"

namespace lexivet::host {

enum class RecordMove { First, Prior, Next, Last };

class RecordBinding {
 public:
  // Opens the form's table and shows its first record; a failure is reported and leaves the
  // fields as the form file has them.
  RecordBinding(FormEngine& forms, TableEngine& tables, Form& form);
  RecordBinding(const RecordBinding&) = delete;
  RecordBinding& operator=(const RecordBinding&) = delete;

  [[nodiscard]] Form& form() const { return form_; }
  [[nodiscard]] bool isOpen() const { return cursor_.isOpen(); }
  [[nodiscard]] bool hasChanges() const;
  // Why the record cannot be edited at all, in the person's words (the table is read only or
  // missing); success when it can.
  [[nodiscard]] Result<void> editable() const;
  // The form shows a new record, not yet in the table: it goes in once something typed there
  // is posted, and is let go, empty, when it is left.
  [[nodiscard]] bool isNew() const { return new_; }
  // The record shown was deleted by someone else: the form holds it, as it was shown and with
  // what was typed, as a new record that `addAgain` puts back and `revert` lets go. Until one
  // of them, a post is refused, so that leaving the record never adds it back unasked.
  [[nodiscard]] bool isDeletedElsewhere() const { return deletedElsewhere_; }
  // Adds the record deleted by someone else again, as the form holds it.
  Result<void> addAgain();

  // Writes the changed fields into the record; refused, with why in the person's words, when
  // the table refuses them. A table that does not answer (another program's lock, a silent
  // team server) keeps the record and the change in the form, to be posted again.
  Result<void> post();
  // Posts again a change that its table left unanswered (the desktop asks every second), and
  // clears the status line that said so once it is posted; true when nothing waits any more.
  bool retryWaitingPost();
  [[nodiscard]] bool postWaits() const { return postWaits_; }
  // Posts, then shows the record moved to; false, nothing moved, when the post was refused or
  // there is no such record.
  bool move(RecordMove where);
  // Whether the move would show another record: not First or Prior on the first record, not
  // Next or Last on the last, none without a record.
  [[nodiscard]] bool canMove(RecordMove where) const;
  // Shows the record as the table holds it, dropping what was not posted; a new record goes,
  // and the record shown before it comes back.
  void revert();
  // Posts, then shows the record as the table holds it now, with what other hosts posted
  // since; false when the post was refused. A record deleted meanwhile gives way to the first.
  bool refresh();
  // Asked before a bound field's text changes: the first change of a posted record takes its
  // lock; false, said on the status line, when another host holds it or it cannot be asked.
  bool mayChange(const UiObject& field);
  // Posts and leaves edit mode; false, still in edit mode, when the post was refused.
  bool endEdit();

  // Posts, then shows a new, empty record after the last one, in edit mode; false when the post
  // was refused or the table cannot be written.
  bool newRecord();
  // Whether deleting the record would lose something: a record of the table, or what was typed
  // into a new one.
  [[nodiscard]] bool deleteLosesData() const;
  // Deletes the record shown, unposted changes and all, and shows the next one, else the one
  // before; a new record is let go. False, said on the status line, when there is none or the
  // table refuses.
  bool deleteRecord();
  // The bound field that holds the form's caret, where `find` looks; nullptr, said on the
  // status line, when the caret is in none.
  [[nodiscard]] UiObject* findField();
  // Posts, then shows the next record after this one, wrapping round to the first, whose field
  // holding the caret contains `value` (without regard to letter case, compared in NFC). False
  // when the post was refused, or, said on the status line, when no record holds the value.
  bool find(TextView value);
  // Posts, then shows the record that stands `number`-th (from 1); false when the post was
  // refused or, said on the status line, when there is no such record.
  bool goTo(std::size_t number);

  // 1-based; a new record counts as the one after the last.
  [[nodiscard]] std::size_t recordNumber() const;
  [[nodiscard]] std::size_t recordCount() const { return cursor_.recordCount(); }

 private:
  struct BoundField {
    UiObject* field;
    std::string column;
    Text shown;  // what the table held when the record was shown or last posted
  };
  Result<void> postChanges();
  // Says on the status line that the table did not answer since `before` (see
  // Cursor::unanswered); true when it did not.
  bool toldUnanswered(std::uint64_t before);
  // Clears what the status line was told of this record (a refusal, a lock held by someone
  // else, a table that did not answer) once it is no longer true.
  void answeredAgain();
  void show();
  // Blank fields for a new record.
  void showBlank();
  // Back from a new record, left empty, to the one shown before it, else the first.
  void leaveNew();
  [[nodiscard]] const BoundField* boundTo(const UiObject* field) const;
  // A refusal of the cursor's in the person's words.
  [[nodiscard]] std::string wordsFor(const TableRefusal& refusal) const;
  // Takes the record's lock, or makes sure it is still held before a post (a reconnection to
  // the team server has ended the session that held it); false, said on the status line,
  // when it is not to be had. `readAgain`: a lock taken anew reads the record again too (see
  // stillAsShown); a post needs not, as it writes only fields that are as shown.
  bool lock(bool readAgain);
  void unlock();
  // Whether the record is still as the form showed it; else the form shows what became of it
  // (as it is now, or kept as a new record when it was deleted) and says so.
  bool stillAsShown();
  // A refused post or lock found the record changed or deleted by someone else.
  void changedElsewhere();
  void deletedElsewhere();

  FormEngine& forms_;
  TableEngine& tables_;
  Form& form_;
  Cursor cursor_;
  std::vector<BoundField> fields_;
  bool new_ = false;
  std::optional<long long> beforeNew_;  // the record shown when the new one was made
  bool locked_ = false;                 // this host holds the record's lock
  bool postWaits_ = false;              // the last post went unanswered
  bool heldByOther_ = false;            // the last lock() found another session holding it
  Text told_;           // what the status line was told of a refusal or a lock, cleared once untrue
  RowValues shownRow_;  // the whole record as the table held it when shown
  bool deletedElsewhere_ = false;
};

// Where a form's table lies: a bare name beside the form file, a host path as it is written.
[[nodiscard]] Text tablePathOf(const Form& form);

}  // namespace lexivet::host
