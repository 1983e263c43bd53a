// A form over a table: the fields bound to columns show one record at a time, and what a person
// changed there goes back to the table when the record is left. A value that the table refuses
// stays in its field, with the failure on the status line.
#pragma once

#include <string>
#include <vector>

#include "host/form_engine.h"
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

  // Writes the changed fields into the record; false when the table refuses them.
  bool post();
  // Posts, then shows the record moved to; false, nothing moved, when the post was refused or
  // there is no such record.
  bool move(RecordMove where);
  // Whether the move would show another record: not First or Prior on the first record, not
  // Next or Last on the last, none without a record.
  [[nodiscard]] bool canMove(RecordMove where) const;
  // Shows the record as the table holds it, dropping what was not posted.
  void revert();
  // Posts and leaves edit mode; false, still in edit mode, when the post was refused.
  bool endEdit();

  [[nodiscard]] std::size_t recordNumber() const { return cursor_.recordNumber(); }
  [[nodiscard]] std::size_t recordCount() const { return cursor_.recordCount(); }

 private:
  struct BoundField {
    UiObject* field;
    std::string column;
    Text shown;  // what the table held when the record was shown or last posted
  };
  void show();

  FormEngine& forms_;
  Form& form_;
  Cursor cursor_;
  std::vector<BoundField> fields_;
};

// Where a form's table lies: a bare name beside the form file, a host path as it is written.
[[nodiscard]] Text tablePathOf(const Form& form);

}  // namespace lexivet::host
