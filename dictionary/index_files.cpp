/*
 * Pairs each index file of a checker directory with the tables it is made from and its present
 * state: the table engine judges the two key indexes, while the suggestions file, which also
 * depends on the language, has its own check. Each pair can then be put into a short phrase.
 */
#include "dictionary/index_files.h"

#include "dictionary/dictionary_tables.h"
#include "dictionary/suggestion_file.h"
#include "host/host_path.h"
#include "host/key_index_file.h"

namespace lexivet::dictionary {

std::vector<IndexFileUse> indexFileUses(host::TableEngine& tables,
                                        const std::filesystem::path& directory,
                                        const Language& language) {
  std::vector<IndexFileUse> uses;
  for (const std::filesystem::path& table : {shortWordsFile(directory), longWordsFile(directory)}) {
    uses.push_back({host::keyIndexFileOf(table), table.filename().string(),
                    tables.keyIndexUse(host::hostPathOf(table))});
  }
  uses.push_back({suggestionsFile(directory), suggestionTablesOf(directory),
                  suggestionsFileUse(directory, language)});
  return uses;
}

std::string describe(const IndexFileUse& index) {
  const std::string name = index.file.filename().string();
  switch (index.use) {
    case host::IndexUse::Used:
      return name + " is used";
    case host::IndexUse::Missing:
      return name + " is missing";
    case host::IndexUse::Unmatched:
      return name + " does not match " + index.madeFrom;
    case host::IndexUse::ChangedHere:
      return name + " is not used after this program's writes";
  }
  // Reached only by a use that no case above names; the file name then stands without a verdict.
  return name;
}

}  // namespace lexivet::dictionary
