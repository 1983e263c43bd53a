#include "check/word_list.h"

#include "check/check_loop.h"
#include "check/checker_form.h"
#include "dictionary/word_rules.h"
#include "dictionary/word_set.h"

namespace lexivet::check {

std::vector<host::Text> distinctTokens(host::TextView text) {
  // Words are told apart in NFC; each keeps the spelling of its first occurrence.
  dictionary::WordSet seen;
  std::vector<host::Text> words;
  for (const dictionary::WordSpan& span : dictionary::cutWords(text)) {
    const host::TextView word = text.substr(span.start, span.length);
    if (seen.insert(host::surelyNfc(word) ? word : host::nfc(word))) words.emplace_back(word);
  }
  return words;
}

void isselected(CheckerForm& c) {
  CheckerState& s = c.state;
  // A resumed pass keeps the first pass's list, so correcting a word never splits the text
  // again and the entries keep their order.
  if (s.skipover == 0) {
    c.forms().message(U"LOADING WORDS");
    s.formwordbreak = s.ui.value();
    s.formwords = distinctTokens(c.checkedText(s.formwordbreak));
    s.formwordsarraysize = static_cast<std::int32_t>(s.formwords.size());
  }
  formcheck(c);
}

}  // namespace lexivet::check
