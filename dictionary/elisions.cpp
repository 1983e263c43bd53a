#include "dictionary/elisions.h"

#include <algorithm>

#include "dictionary/word_rules.h"

namespace lexivet::dictionary {

Elisions::Elisions(const std::vector<host::Text>& elisions) {
  for (const host::Text& elision : elisions) {
    host::Text form = host::lower(lookupForm(elision));
    // Only an elision ending in its apostrophe can stand before a word.
    if (form.size() < 2 || form.back() != U'\'') continue;
    if (std::find(elisions_.begin(), elisions_.end(), form) == elisions_.end()) {
      elisions_.push_back(std::move(form));
    }
  }
}

std::optional<host::TextView> Elisions::rest(host::TextView word) const {
  if (elisions_.empty()) return std::nullopt;
  // An elision ends at the word's first apostrophe, so at most one can match: the lower case
  // of the text up to it is made once, and only for words that have one.
  const std::size_t apostrophe = word.find(U'\'');
  if (apostrophe == host::TextView::npos || apostrophe + 1 >= word.size()) return std::nullopt;
  const host::Text elided = host::lower(word.substr(0, apostrophe + 1));
  if (std::find(elisions_.begin(), elisions_.end(), elided) == elisions_.end()) {
    return std::nullopt;
  }
  return word.substr(apostrophe + 1);
}

}  // namespace lexivet::dictionary
