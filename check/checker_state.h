// The checker state: the one record of variables that every handler and method of the checker
// form reads and writes. The names are the checker's own terse ones.
#pragma once

#include <cstdint>
#include <vector>

#include "host/handles.h"
#include "host/text.h"

namespace lexivet::check {

struct CheckerState {
  host::FormHandle sameform2;  // the checker form itself
  host::Text getname;          // the own directory, ending in a backslash

  host::FormHandle form1;  // the target form
  host::UiHandle ui;       // the target field

  host::Text formwordbreak;           // the snapshot of the target field's text
  std::vector<host::Text> formwords;  // the word list; entry i is formwords[i - 1]
  std::int32_t formwordsarraysize = 0;

  std::int32_t formcheckloop = 1;  // 1-based entry at which the check loop starts
  std::int32_t h = 0;              // 1-based entry under check; after a flag, the flagged one
  host::Text w;                    // the word under check; after a flag, the flagged word
  host::Text badword;              // the flagged word, for the replace-or-skip command

  std::int32_t found = 0;          // last word lookup: 1 listed, 0 unlisted
  std::int32_t foundit = 0;        // the word finder found a case variant
  std::int32_t continuecheck = 0;  // 0 finished, 1 word flagged, 3 no usable field
  std::int32_t cancontinue = 0;
  std::int32_t noreplace = 0;
  std::int32_t noadd = 0;
  std::int32_t skipover = 0;  // 0 first pass, 1 resumed pass
  std::int16_t changeflag = 0;
  std::int32_t cursorposflag = 0;  // caret offset just past the highlighted word
  host::Text formwordbreak3;       // the field's text from the highlighted word's last character
};

}  // namespace lexivet::check
