#include "dictionary/case_pattern.h"

namespace lexivet::dictionary {

namespace {

enum class CasePattern {
  Lower,     // receive
  Capital,   // Receive
  Capitals,  // RECEIVE
  Mixed,     // McDonald, or no letter with case at all
};

CasePattern patternOf(host::TextView word) {
  const host::Text lowered = host::lower(word);
  if (lowered == word) return word == host::upper(word) ? CasePattern::Mixed : CasePattern::Lower;
  // One letter in capitals is a capital first letter as much as a word in capitals.
  if (host::isAllCapitals(word) && word.size() > 1) return CasePattern::Capitals;
  if (host::capitalised(word) == word) return CasePattern::Capital;
  return host::isAllCapitals(word) ? CasePattern::Capitals : CasePattern::Mixed;
}

}  // namespace

host::Text inCaseOf(host::TextView occurrence, host::TextView corrected,
                    host::TextView correction) {
  if (correction == corrected) return host::Text(occurrence);
  const CasePattern wanted = patternOf(occurrence);
  if (occurrence == corrected || wanted == patternOf(corrected)) return host::Text(correction);
  switch (wanted) {
    case CasePattern::Lower:
      return host::lower(correction);
    case CasePattern::Capital:
      return host::isAllCapitals(correction) ? host::capitalised(correction)
                                             : host::capitalFirst(correction);
    case CasePattern::Capitals:
      return host::upper(correction);
    case CasePattern::Mixed:
      break;
  }
  return host::Text(correction);
}

}  // namespace lexivet::dictionary
