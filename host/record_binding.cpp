#include "host/record_binding.h"

#include <algorithm>

#include "host/host_path.h"

namespace lexivet::host {

Text tablePathOf(const Form& form) {
  const Text table = text(form.definition().table);
  if (isFullHostPath(table)) return table;
  const Text& file = form.fileName();
  const std::size_t slash = file.rfind(kHostSeparator);
  return (slash == Text::npos ? Text{} : file.substr(0, slash + 1)) + table;
}

RecordBinding::RecordBinding(FormEngine& forms, TableEngine& tables, Form& form)
    : forms_(forms), form_(form) {
  if (!cursor_.open(tables, tablePathOf(form))) return;
  for (const auto& object : form.objects()) {
    const std::string& column = object->field.column;
    if (!object->isField() || column.empty()) continue;
    if (!cursor_.hasField(column)) {
      forms.report({"open", form.name() + "." + object->name(),
                    "no field " + column + " in " + cursor_.tableName()});
      continue;
    }
    fields_.push_back({object.get(), column, {}});
  }
  show();
}

bool RecordBinding::hasChanges() const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const BoundField& f) { return f.field->field.text != f.shown; });
}

void RecordBinding::show() {
  forms_.showRecord(form_);
  for (BoundField& f : fields_) {
    f.shown = cursor_.field(f.column).value_or(Text{});
    forms_.setValue(form_, *f.field, f.shown);
  }
}

bool RecordBinding::post() {
  if (!hasChanges()) return true;
  const auto id = cursor_.recordId();
  if (!id) {
    forms_.report({"postrecord", cursor_.tableName(), "the form shows no record"});
    return false;
  }
  if (!cursor_.inEditMode() && !cursor_.edit()) return false;
  bool written = true;
  for (const BoundField& f : fields_) {
    if (f.field->field.text != f.shown)
      written = written && cursor_.setField(f.column, f.field->field.text);
  }
  if (!written || !cursor_.postrecord()) {
    // The cursor lets go of a refused row; it stands on it again, the fields untouched.
    cursor_.moveToRecord(*id);
    return false;
  }
  for (BoundField& f : fields_) f.shown = f.field->field.text;
  return true;
}

bool RecordBinding::move(RecordMove where) {
  if (!isOpen() || !post()) return false;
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
  if (moved) show();
  return moved;
}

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

void RecordBinding::revert() {
  if (const auto id = cursor_.recordId()) cursor_.moveToRecord(*id);
  show();
}

bool RecordBinding::endEdit() {
  if (!post()) return false;
  forms_.endEdit(form_);
  return true;
}

}  // namespace lexivet::host
