/*
 * Runs the checker form on a host with a silent front end, so that code can make the form's
 * lookups. start hands out a session only once the form, its six cursors and its change-to field
 * are all there. Lookups then go through the checker's shared state or through a key sent to the
 * form, so each overwrites what the one before left.
 */
#include "dictionary/headless_checker.h"

#include "checker/checker.h"
#include "checker/form_file_text.h"
#include "dictionary/word_lookup.h"
#include "host/virtual_keys.h"

namespace lexivet::dictionary {

HeadlessChecker::HeadlessChecker() = default;

HeadlessChecker::~HeadlessChecker() {
  form_.reset();
  // Forms close before the table engine goes, so their cursors are released first.
  host_.reset();
}

std::unique_ptr<HeadlessChecker> HeadlessChecker::start(
    const std::filesystem::path& checkerDirectory, const std::filesystem::path& privateDirectory,
    std::string& error) {
  // The constructor is private, out of make_unique's reach. Each early return below destroys the
  // half-built session through the destructor, which releases the form before the host.
  std::unique_ptr<HeadlessChecker> session(new HeadlessChecker());
  session->frontEnd_ = std::make_unique<host::SilentFrontEnd>();
  session->host_ =
      std::make_unique<host::Host>(*session->frontEnd_, host::HostSettings{privateDirectory, 768});
  checker::registerChecker(*session->host_);
  const std::filesystem::path formFile = checkerDirectory / checker::kCheckerFormFile;
  session->form_ = session->host_->openFormFile(formFile);
  auto* methods =
      session->form_ ? dynamic_cast<checker::Checker*>(session->form_->methods()) : nullptr;
  if (methods == nullptr) {
    error = "cannot open the checker form " + formFile.string();
    return nullptr;
  }
  session->checker_ = methods;
  const checker::CheckerState& s = methods->state;
  for (const host::Cursor* cursor : {&s.tc1, &s.tc1a, &s.tc2, &s.tc3, &s.tc3a, &s.tc4}) {
    if (!cursor->isOpen()) {
      error = "cannot open the dictionaries of " + checkerDirectory.string() +
              " and the custom dictionary in " + privateDirectory.string();
      return nullptr;
    }
  }
  session->changeTo_ = session->form_->object("f2");
  if (session->changeTo_ == nullptr) {
    error = "the checker form " + formFile.string() + " has no change-to field";
    return nullptr;
  }
  return session;
}

bool HeadlessChecker::isListed(host::TextView word) {
  // The word goes in through the state's w and the answer comes back in found, so a caller that
  // needs their old values must save them first.
  checker_->state.w.assign(word);
  wordcheck(*checker_);
  return checker_->state.found != 0;
}

void HeadlessChecker::pressKeyInChangeToField() {
  static const host::KeyData end = *host::keyNamed("End");
  host_->forms().userKey(end);
}

host::Text HeadlessChecker::findWord(host::TextView word) {
  host::FormEngine& forms = host_->forms();
  forms.userSelect(*form_, *changeTo_, word.size(), 0);
  forms.setValue(*form_, *changeTo_, word);
  // The key press makes the finder run on the value just set, so f1 is read only after it.
  pressKeyInChangeToField();
  return checker_->object("f1").value();
}

}  // namespace lexivet::dictionary
