// Selects the flagged word where it stands in the target field and brings the checker back on
// top with the focus-loss flag cleared.
#pragma once

namespace lexivet::check {
class CheckerForm;
}

namespace lexivet::check {

// With `changeflag` 0, the word's first whole-token occurrence in the field; with 1, the first
// one that starts after the occurrence just replaced (`cursorposflag` already shifted by the
// replacement). False, with nothing selected and nothing moved, when there is none.
bool highlightbadword(CheckerForm& c);

}  // namespace lexivet::check
