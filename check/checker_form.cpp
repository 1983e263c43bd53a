/*
 * Ties the check run to its host: it finds the checker form's objects by name, owns the
 * dictionaries, and exposes the run state as text. The form handle is attached on first use and
 * then shared by every object lookup. The run listens to the form engine for as long as this
 * object lives.
 */
#include "check/checker_form.h"

#include <charconv>
#include <functional>
#include <map>
#include <string>

namespace lexivet::check {

CheckerForm::CheckerForm(host::Host& host) : host_(host) {
  // Gives dictionaries() an object to refer to before openDictionaries has run.
  dictionaries_.emplace(tables(), host::Text{});
  forms().addListener(&run_);
}

CheckerForm::~CheckerForm() {
  // Runs before the members are destroyed, so the engine never holds a pointer to a dead run; the
  // host must therefore outlive this object.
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
  // Text that does not start with a number leaves the flag at 0, as does one too large for an int;
  // "1x" reads as 1.
  std::from_chars(value.data(), value.data() + value.size(), flag);
  return flag;
}

void CheckerForm::setLostfocus(int value) {
  object("lostfocus").setValue(host::text(std::to_string(value)));
}

host::Text CheckerForm::checkedText(host::TextView text) const {
  // formcheck searches this text for each unlisted word, so a word blanked out here is not found
  // and goes unflagged.
  return dictionary::withoutIgnoredWords(ignoreRules, text);
}

void CheckerForm::openDictionaries() {
  // Replaces the whole object, so getname must be set first, and a reference taken earlier from
  // dictionaries() is no longer valid.
  dictionaries_.emplace(tables(), state.getname);
  // What does not open is reported; the check goes on with the dictionaries that did.
  if (auto opened = dictionaries_->open(dictionary::MissingCustom::Create); !opened) return;
}

void CheckerForm::closeDictionaries() {
  // Closes without discarding the object, so dictionaries() can still be called afterwards.
  if (dictionaries_) dictionaries_->close();
}

std::optional<std::string> CheckerForm::stateValue(std::string_view name) {
  const CheckerState& s = state;
  auto number = [](long long v) { return std::to_string(v); };
  // Each entry is a function, so only the requested value is computed; asking for "found" does not
  // touch the form's lostfocus field. State members without an entry, such as formwords, give
  // nullopt.
  const std::map<std::string_view, std::function<std::string()>> values = {
      {"getname", [&] { return host::toUtf8(s.getname); }},
      {"formwordbreak", [&] { return host::toUtf8(s.formwordbreak); }},
      {"formwordbreak3", [&] { return host::toUtf8(s.formwordbreak3); }},
      {"formwordsarraysize", [&] { return number(s.formwordsarraysize); }},
      {"formcheckloop", [&] { return number(s.formcheckloop); }},
      {"h", [&] { return number(s.h); }},
      {"w", [&] { return host::toUtf8(s.w); }},
      {"badword", [&] { return host::toUtf8(s.badword); }},
      {"found", [&] { return number(s.found); }},
      {"foundit", [&] { return number(s.foundit); }},
      {"continuecheck", [&] { return number(s.continuecheck); }},
      {"cancontinue", [&] { return number(s.cancontinue); }},
      {"noreplace", [&] { return number(s.noreplace); }},
      {"noadd", [&] { return number(s.noadd); }},
      {"skipover", [&] { return number(s.skipover); }},
      {"changeflag", [&] { return number(s.changeflag); }},
      {"cursorposflag", [&] { return number(s.cursorposflag); }},
      {"lostfocus", [&] { return host::toUtf8(object("lostfocus").value()); }},
  };
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second();
}

}  // namespace lexivet::check
