// The custom dictionary as the command-line tools keep it: words added, removed and listed in
// one transaction a command, so that a table that is locked, read only or not a dictionary is
// reported and left as it was.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "host/result.h"
#include "host/table_batch.h"
#include "host/text.h"

namespace lexivet::dictionary {

// Whether `word` can be a custom word; refused, with why, when it never could: the check looks
// up only what its word rule cuts out of a text as one word, of up to 30 characters, so any
// other word would never be found.
[[nodiscard]] host::Result<void> checkCustomWord(host::TextView word);

// Whether a table can serve as a dictionary; refused, with why, when it cannot: it must have
// the Word field, and that field alone must be its key, for the lookups search the key and the
// custom words are kept apart by it. `keyFields`: the table's key, as the table engine gives it.
[[nodiscard]] host::Result<void> checkDictionaryKey(bool hasWordField,
                                                    const std::vector<std::string>& keyFields);

// What the table engine's problem with the dictionary table in `file` means to a person,
// with a table that is no dictionary named for what it is.
[[nodiscard]] std::string problemText(const host::TableProblem& problem,
                                      const std::filesystem::path& file);
// The same for a table named in words.
[[nodiscard]] std::string problemText(const host::TableProblem& problem, const std::string& table);

class CustomDictionary {
 public:
  // `table`: the custom dictionary's host path (kCustomTable or kTeamCustomTable). `lockWait`:
  // how long to wait for another program (the desktop host) to finish a write.
  CustomDictionary(host::TableEngine& tables, host::Text table,
                   std::chrono::milliseconds lockWait = host::kDefaultLockWait);

  [[nodiscard]] const host::Text& table() const { return table_; }
  // What messages call the table: custom.db's file, or the team's table.
  [[nodiscard]] std::string where() const;

  // Each is refused, with why, when it changed nothing. `changed` says for each word, in order,
  // whether it changed the dictionary (false: it was there already, or was not there). `add`
  // makes a missing dictionary; the others take it as empty. A table that is no dictionary (see
  // checkDictionaryKey) is refused before anything is read or changed. Words are stored and
  // looked for in NFC; the callers check them with checkCustomWord first.
  [[nodiscard]] host::Result<void> add(const std::vector<host::Text>& words,
                                       std::vector<bool>& changed);
  [[nodiscard]] host::Result<void> remove(const std::vector<host::Text>& words,
                                          std::vector<bool>& changed);
  // Every word, in code point order.
  [[nodiscard]] host::Result<void> list(std::vector<host::Text>& words);

  // Whether the custom dictionary is there at all. No custom.db, or one that holds no table yet
  // (an empty file, as a first creation cut short could leave it), or no custom table on the
  // team server, is an empty custom dictionary, which the first add makes.
  [[nodiscard]] bool exists() const;

 private:
  host::Result<void> change(host::RowChange what, const std::vector<host::Text>& words,
                            std::vector<bool>& changed);

  host::TableEngine& tables_;
  host::Text table_;
  std::chrono::milliseconds lockWait_;
};

}  // namespace lexivet::dictionary
