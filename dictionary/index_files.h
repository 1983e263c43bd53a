// The files a checker directory keeps beside its tables so that a program neither reads every
// word nor makes its structures before it answers: which they are, and whether they are used.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/language.h"
#include "host/table_engine.h"
#include "host/table_stamp.h"

namespace lexivet::dictionary {

struct IndexFileUse {
  std::filesystem::path file;
  std::string madeFrom;  // the tables' file names: "words1.db"
  host::IndexUse use;
};

// The key indexes of words1 and words2 and the suggestions file of `directory`, as a program
// that opens them now would find them (`language`: the directory's).
[[nodiscard]] std::vector<IndexFileUse> indexFileUses(host::TableEngine& tables,
                                                      const std::filesystem::path& directory,
                                                      const Language& language);

// "words1.db.keys is used", or why not: "... is missing", "... does not match words1.db", "... is
// not used after this program's writes".
[[nodiscard]] std::string describe(const IndexFileUse& index);

}  // namespace lexivet::dictionary
