/*
 * Drives a checker form through simulated clicks and keys, and makes the texts it is run on.
 * start() builds the host, then the form, then takes the checker pointer, which belongs to the
 * form and is good only while form_ lives. The field builders ask that checker's dictionaries
 * which words are listed, so they need a started session.
 */
#include "checker_session.h"

#include <utility>
#include <vector>

#include "bench_inputs.h"
#include "checker/form_file_text.h"
#include "dictionary/word_rules.h"
#include "host/host_path.h"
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
  // findWord relies on f2, so a form without it is refused here, as is one whose methods are not a
  // Checker.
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
  // Looked up once, so that repeated keystrokes in a timed loop do not pay for the name lookup.
  static const host::KeyData end = *host::keyNamed("End");
  host_->forms().userKey(end);
}

host::Text CheckerSession::findWord(host::TextView word) {
  host::FormEngine& forms = host_->forms();
  host::UiObject& changeTo = *form_->object("f2");
  // userKey is given no form or object, so the field is selected here before the key is pressed.
  forms.userSelect(*form_, changeTo, word.size(), 0);
  forms.setValue(*form_, changeTo, word);
  pressKeyInChangeToField();
  return checker_->object("f1").value();
}

host::Text listedField(CheckerSession& session, std::size_t firstWord) {
  std::vector<host::Text> words = tokensOf(textFile());
  if (words.empty())
    words = {U"the", U"quick", U"brown", U"fox", U"jumps", U"over", U"lazy", U"dog"};
  host::Text field;
  for (std::size_t i = firstWord % words.size();; i = (i + 1) % words.size()) {
    if (!session.checker().dictionaries().isListed(words[i])) continue;
    // The 1 is the space after the word: at 14995 characters a five-letter word would make 15001,
    // so the loop stops and resize pads the last 5 with spaces.
    if (field.size() + words[i].size() + 1 > kFieldLength) break;
    field += words[i] + U" ";
  }
  field.resize(kFieldLength, U' ');
  return field;
}

host::Text misspeltField(CheckerSession& session, std::size_t firstWord,
                         std::size_t firstMisspelt) {
  host::Text field = listedField(session, firstWord);
  dictionary::Dictionaries& dictionaries = session.checker().dictionaries();
  const std::vector<dictionary::WordSpan> words = dictionary::cutWords(field);
  // The remainder keeps the start within the first 20 words: a firstMisspelt of 45 alters words 5,
  // 25, 45 and so on.
  for (std::size_t n = firstMisspelt % 20; n < words.size(); n += 20) {
    // A view into field, so isListed sees each swap made below; swaps keep the length, so the
    // spans cut earlier stay right.
    const host::TextView word = host::TextView(field).substr(words[n].start, words[n].length);
    for (std::size_t i = words[n].start; i + 1 < words[n].start + words[n].length; ++i) {
      if (field[i] == field[i + 1]) continue;
      std::swap(field[i], field[i + 1]);
      if (!dictionaries.isListed(word)) break;
      // The swap gave another listed word, so it is undone before the next pair is tried; a word
      // with no unlisted swap stays as it was.
      std::swap(field[i], field[i + 1]);
    }
  }
  return field;
}

std::shared_ptr<host::Form> openTarget(CheckerSession& session, const std::string& name,
                                       const std::string& field, host::Text text) {
  host::FormDefinition target;
  target.name = name;
  target.window = {0, 1200, 9000, 4000};
  host::ObjectDefinition object;
  object.name = field;
  object.cls = host::ObjectClass::Field;
  object.geometry = {150, 150, 6000, 300};
  object.text = std::move(text);
  target.objects.push_back(object);
  return session.host().openForm(target, host::hostPathOf(scratchDirectory() / (name + ".lxf")));
}

}  // namespace lexivet::bench
