// Walks the word list from `formcheckloop` and flags the first word that no dictionary holds.
#pragma once

namespace lexivet::check {
class CheckerForm;
}

namespace lexivet::check {

void formcheck(CheckerForm& c);
// The lookup of the word under check: reads `w` and sets `found`, 1 when a dictionary lists it.
void wordcheck(CheckerForm& c);
void foundTheWord(CheckerForm& c);
// "NOT FOUND" in f1, then the word selected in the target field.
void findString(CheckerForm& c);

}  // namespace lexivet::check
