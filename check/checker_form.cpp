#include "check/checker_form.h"

#include <charconv>
#include <string>

namespace lexivet::check {

CheckerForm::CheckerForm(host::Host& host) : host_(host) {
  dictionaries_.emplace(tables(), host::Text{});
  forms().addListener(&run_);
}

CheckerForm::~CheckerForm() {
  forms().removeListener(&run_);
}

std::shared_ptr<host::Form> CheckerForm::ownForm() {
  if (!own_.isAssigned()) own_.attach(forms());
  return own_.form();
}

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
  dictionaries_.emplace(tables(), state.getname);
  // What does not open is reported; the check goes on with the dictionaries that did.
  if (auto opened = dictionaries_->open(dictionary::MissingCustom::Create); !opened) return;
}

void CheckerForm::closeDictionaries() {
  if (dictionaries_) dictionaries_->close();
}

}  // namespace lexivet::check
