#include "check/word_list.h"

#include "check/check_loop.h"
#include "check/delimiters.h"
#include "checker/checker.h"
#include "host/keyed_collection.h"

namespace lexivet::check {

std::vector<host::Text> distinctTokens(host::TextView text) {
  host::KeyedCollection dyn;
  for (const host::Text& piece : host::breakapart(text, delimiters())) {
    if (!host::isBlank(piece)) dyn.assign(piece);
  }
  return dyn.getKeys();
}

void isselected(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  // A resumed pass keeps the first pass's list, so correcting a word never splits the text
  // again and the entries keep their order.
  if (s.skipover == 0) {
    c.forms().message(U"LOADING WORDS");
    s.formwordbreak = s.ui.value();
    s.formwords = distinctTokens(s.formwordbreak);
    s.formwordsarraysize = static_cast<std::int32_t>(s.formwords.size());
  }
  formcheck(c);
}

}  // namespace lexivet::check
