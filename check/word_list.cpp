#include "check/word_list.h"

#include "checker/checker.h"

namespace lexivet::check {

// The word list and the check loop are not there yet: every usable field checks as finished.
void isselected(checker::Checker& /*c*/) {}

}  // namespace lexivet::check
