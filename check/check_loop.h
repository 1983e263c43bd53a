// Walks the word list from `formcheckloop` and flags the first word that no dictionary holds.
#pragma once

namespace lexivet::checker {
class Checker;
}

namespace lexivet::check {

void formcheck(checker::Checker& c);
// "NOT FOUND" in f1, then the word selected in the target field.
void findString(checker::Checker& c);

}  // namespace lexivet::check
