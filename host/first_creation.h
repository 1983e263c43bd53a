// The first creation of a table file, which two programs may attempt at once (the checker
// arriving and `lexivet-cli dict add`, say) and which a kill or a full disk may cut short.
//
// A missing file is made whole under a temporary name beside it and then given its name with
// link(2), which fails when the name has been taken meanwhile: no other program ever opens a
// file of ours that is still being made, a table that another program made meanwhile is never
// replaced (the creation goes on in that file instead), and a creation that fails removes its
// temporary file and leaves nothing. A file that is there but holds no table yet (an empty
// file, as an older version cut short left it) gets its table inside the write transaction,
// and only when it still holds no table at all; it is never dropped or removed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/sqlite_handle.h"

namespace lexivet::host {

// Test hook: when the environment variable LEXIVET_TEST_CREATE_DELAY_MS holds a number, a first
// creation stands still that many milliseconds at each of its steps (the file found missing,
// before it is made; made under its temporary name, before it is given its own; a file found
// holding no table under the write lock, before the table is made), so that tests can run two
// creations, or a kill, into those windows. Nothing sets it in normal use; a value that is not
// a number is ignored.
inline constexpr const char* kCreateDelayVariable = "LEXIVET_TEST_CREATE_DELAY_MS";
void pauseForCreationTest();

// Whether the database holds no table at all (an empty file is such a database); nullopt when
// that cannot be read, for a file that is not a database, say.
[[nodiscard]] std::optional<bool> holdsNoTable(sqlite3* db);

// Inside a write transaction on `db`: makes the records table with `columns` (key `key`) when
// the file holds no table at all. True when it made it, false when a table is there already;
// nullopt on an error (see db.lastError()).
[[nodiscard]] std::optional<bool> makeTableIfNone(sqlite::Connection& db,
                                                  const std::vector<std::string>& columns,
                                                  std::string_view key);

// Removes what first creations of `file` that were killed on the way left beside it: the
// temporary files of processes that are gone. NewTableFile::open does it; so do the writers
// that find the file there, in case a creation was killed after it gave the file its name.
void sweepCreationLeftovers(const std::filesystem::path& file);

// A table file that is missing, made whole under a temporary name (".custom.db.PID-N.creating")
// before it takes its own. Until `place` succeeds, the temporary file (and its journal) goes
// with this object.
class NewTableFile {
 public:
  explicit NewTableFile(std::filesystem::path file);
  ~NewTableFile();
  NewTableFile(const NewTableFile&) = delete;
  NewTableFile& operator=(const NewTableFile&) = delete;

  // Makes the folder and opens the temporary file, after sweeping away the temporary files of
  // creations whose programs are gone (killed).
  [[nodiscard]] Result<void> open();
  // The temporary file's connection, to make the table (and rows) in, in one transaction.
  [[nodiscard]] sqlite::Connection& connection() { return db_; }

  enum class Placed { Yes, NameTaken };
  // Closes the temporary file and gives it the table's name, unless a file has taken that name
  // meanwhile (NameTaken: the temporary file is removed, and the caller works in that file
  // instead).
  [[nodiscard]] Result<Placed> place();

 private:
  void removeTemporary();

  std::filesystem::path file_;
  std::filesystem::path temporary_;
  sqlite::Connection db_;
};

}  // namespace lexivet::host
