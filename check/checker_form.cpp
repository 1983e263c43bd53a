#include "check/checker_form.h"

#include <charconv>
#include <string>

namespace lexivet::check {

host::UiHandle CheckerForm::object(std::string_view name) {
  // Every call comes from one of the checker's handlers, or after them, so the first bare
  // attach denotes the checker form.
  if (!own_.isAssigned()) own_.attach(forms());
  host::UiHandle handle;
  handle.attach(own_, name);
  return handle;
}

int CheckerForm::lostfocus() {
  const std::string value = host::toUtf8(object("lostfocus").value());
  int flag = 0;
  std::from_chars(value.data(), value.data() + value.size(), flag);
  return flag;
}

void CheckerForm::setLostfocus(int value) {
  object("lostfocus").setValue(host::text(std::to_string(value)));
}

void CheckerForm::openDictionaries() {
  dictionaries_.emplace(tables(), state.getname, customTable_);
  dictionaries_->open(dictionary::MissingCustom::Create);
}

void CheckerForm::closeDictionaries() {
  if (dictionaries_) dictionaries_->close();
}

}  // namespace lexivet::check
