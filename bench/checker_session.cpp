#include "checker_session.h"

#include "bench_inputs.h"
#include "checker/form_file_text.h"
#include "host/virtual_keys.h"

namespace lexivet::bench {

std::unique_ptr<CheckerSession> CheckerSession::start(std::string& error) {
  std::unique_ptr<CheckerSession> session(new CheckerSession());
  session->host_ =
      std::make_unique<host::Host>(session->frontEnd_, host::HostSettings{scratchDirectory(), 768});
  checker::registerChecker(*session->host_);
  const std::filesystem::path formFile = checkerDirectory() / checker::kCheckerFormFile;
  session->form_ = session->host_->openFormFile(formFile);
  auto* methods =
      session->form_ ? dynamic_cast<checker::Checker*>(session->form_->methods()) : nullptr;
  if (methods == nullptr || session->form_->object("f2") == nullptr) {
    error = "cannot open the checker form " + formFile.string();
    return nullptr;
  }
  session->checker_ = methods;
  return session;
}

CheckerSession::~CheckerSession() {
  // Forms close before the table engine goes, so their cursors are released first.
  form_.reset();
  host_.reset();
}

void CheckerSession::pressKeyInChangeToField() {
  static const host::KeyData end = *host::keyNamed("End");
  host_->forms().userKey(end);
}

host::Text CheckerSession::findWord(host::TextView word) {
  host::FormEngine& forms = host_->forms();
  host::UiObject& changeTo = *form_->object("f2");
  forms.userSelect(*form_, changeTo, word.size(), 0);
  forms.setValue(*form_, changeTo, word);
  pressKeyInChangeToField();
  return checker_->object("f1").value();
}

}  // namespace lexivet::bench
