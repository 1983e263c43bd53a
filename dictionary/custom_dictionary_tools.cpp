/*
 * Edits and reads a custom dictionary's table file directly through SQLite. Adding and removing
 * differ in how they treat a missing file and in their SQL; both then go through one routine that
 * opens the file for writing and runs one prepared statement per word inside a single transaction.
 * Listing opens the same way but skips the write checks. Each call makes its own connection, so
 * the object carries only the path and the lock wait between calls. Errors come back as text, with
 * nullopt for success.
 */
#include "dictionary/custom_dictionary_tools.h"

#include <unistd.h>

#include "check/delimiters.h"
#include "dictionary/word_lengths.h"
#include "host/host_path.h"
#include "host/sqlite_handle.h"
#include "host/table_engine.h"
#include "host/table_file.h"

namespace lexivet::dictionary {

namespace {

namespace sqlite = host::sqlite;

constexpr std::string_view kWordField = "Word";

std::string codePoint(char32_t c) {
  // Control characters would not show between quotes, so they are given by number: a tab reads
  // "character 9".
  if (c < 0x20) return "character " + std::to_string(static_cast<unsigned>(c));
  return "'" + host::toUtf8(host::TextView(&c, 1)) + "'";
}

// Why the last statement on `db` failed, in the words a person at the desktop would use.
std::string failure(sqlite3* db, const std::filesystem::path& file) {
  // The low byte of an extended SQLite code is its primary code: SQLITE_BUSY_SNAPSHOT, 517,
  // becomes 5, SQLITE_BUSY. The code belongs to the latest call on the connection, so ask before
  // making another one.
  switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return file.string() + " is locked by another program";
    case SQLITE_READONLY:
      return file.string() + " is read only";
    case SQLITE_NOTADB:
      return file.string() + " is not a table";
    default:
      return file.string() + ": " + sqlite3_errmsg(db);
  }
}

// The file's own read-only mark counts even for a user (root) whom the system would let write.
bool writeProtected(const std::filesystem::path& file) {
  using std::filesystem::perms;
  std::error_code ec;
  const perms mode = std::filesystem::status(file, ec).permissions();
  // A file whose status cannot be read is not called protected; the steps that follow in open tell
  // what is wrong with it.
  if (ec) return false;
  const perms anyWrite = perms::owner_write | perms::group_write | perms::others_write;
  return (mode & anyWrite) == perms::none || access(file.c_str(), W_OK) != 0;
}

// An open custom dictionary: the connection and the declared name of its Word field.
struct OpenDictionary {
  sqlite::Connection db;
  // Spelled as the table declares it, for instance WORD, and empty until open finds the field.
  std::string word;
};

std::optional<std::string> open(const std::filesystem::path& file,
                                std::chrono::milliseconds lockWait, bool forWriting,
                                OpenDictionary& out) {
  if (forWriting && writeProtected(file)) return file.string() + " is read only";
  if (auto error = out.db.open(file, false)) return file.string() + ": " + *error;
  // Set before the first statement, so that reading the field names also waits for a lock.
  sqlite3_busy_timeout(out.db.get(), static_cast<int>(lockWait.count()));
  // SQLite can fall back to a read-only connection without failing the open, so the connection
  // itself is asked too.
  if (forWriting && sqlite3_db_readonly(out.db.get(), "main") == 1) {
    return file.string() + " is read only";
  }
  sqlite::Statement info(out.db.get(), "SELECT name FROM pragma_table_info(?1)");
  if (!info.ok()) return failure(out.db.get(), file);
  info.bind(1, host::kRecordsTable);
  bool anyField = false;
  int rc = 0;
  while ((rc = info.step()) == SQLITE_ROW) {
    anyField = true;
    const std::string name = info.columnText(0).value_or("");
    // Field names match as the table engine matches them: ASCII letters in any case.
    if (host::lowerAscii(name) == host::lowerAscii(kWordField)) out.word = name;
  }
  if (rc != SQLITE_DONE) return failure(out.db.get(), file);
  if (!anyField) return file.string() + " is not a table of this host";
  if (out.word.empty()) return file.string() + " is not a dictionary: it has no Word field";
  return std::nullopt;
}

std::optional<std::string> create(const std::filesystem::path& file) {
  std::string why;
  // The engine hands its reason to the callback, which leaves it in `why` for the return below.
  host::TableEngine tables(file.parent_path(), [&](const host::Failure& f) { why = describe(f); });
  if (!tables.writeTable(host::hostPathOf(file), {std::string(kWordField)}, {}, kWordField,
                         "create")) {
    return why;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> whyNotACustomWord(host::TextView word) {
  if (host::isBlank(word)) return "a blank word is never looked up";
  // Sizes count code points, not bytes, so accented letters weigh the same as plain ones. A word
  // of exactly kLongWordMax passes.
  if (word.size() > kLongWordMax) {
    return "it is longer than " + std::to_string(kLongWordMax) +
           " characters, which the check always flags";
  }
  for (char32_t c : word) {
    if (check::isDelimiter(c)) return "it holds " + codePoint(c) + ", which ends a word";
  }
  return std::nullopt;
}

CustomDictionaryFile::CustomDictionaryFile(std::filesystem::path file,
                                           std::chrono::milliseconds lockWait)
    : file_(std::move(file)), lockWait_(lockWait) {}

std::optional<std::string> CustomDictionaryFile::add(const std::vector<std::string>& words,
                                                     std::vector<bool>& changed) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    if (auto error = create(file_)) return error;
  }
  return change(Change::Insert, words, changed);
}

std::optional<std::string> CustomDictionaryFile::remove(const std::vector<std::string>& words,
                                                        std::vector<bool>& changed) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    // Nothing can be removed from a missing dictionary, so no file is made and each word is
    // answered with false.
    changed.assign(words.size(), false);
    return std::nullopt;
  }
  return change(Change::Delete, words, changed);
}

std::optional<std::string> CustomDictionaryFile::change(Change what,
                                                        const std::vector<std::string>& words,
                                                        std::vector<bool>& changed) {
  changed.assign(words.size(), false);
  OpenDictionary d;
  if (auto error = open(file_, lockWait_, true, d)) return error;
  const std::string table = sqlite::quoteIdentifier(host::kRecordsTable);
  const std::string field = sqlite::quoteIdentifier(d.word);
  const std::string sql =
      what == Change::Insert
          ? "INSERT INTO " + table + " (" + field + ") VALUES (?1) ON CONFLICT DO NOTHING"
          : "DELETE FROM " + table + " WHERE " + field + " = ?1";
  // Returning before the commit abandons the words already stepped through. Locals go in reverse
  // order: the statement is finalised first, then the transaction ends, and the connection closes
  // last.
  sqlite::Transaction transaction(d.db);
  if (!transaction.began()) return failure(d.db.get(), file_);
  sqlite::Statement st(d.db.get(), sql);
  if (!st.ok()) return failure(d.db.get(), file_);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    st.reset();
    st.bind(1, words[i]);
    if (st.step() != SQLITE_DONE) return failure(d.db.get(), file_);
    // An insert skipped by the conflict clause counts zero rows, so a word given twice to add can
    // yield true, then false. These flags are set ahead of the commit and hold only when nullopt
    // is returned.
    changed[i] = sqlite3_changes(d.db.get()) > 0;
  }
  if (!transaction.commit()) return failure(d.db.get(), file_);
  return std::nullopt;
}

std::optional<std::string> CustomDictionaryFile::list(std::vector<std::string>& words) {
  words.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return std::nullopt;
  OpenDictionary d;
  if (auto error = open(file_, lockWait_, false, d)) return error;
  const std::string field = sqlite::quoteIdentifier(d.word);
  sqlite::Statement st(d.db.get(), "SELECT " + field + " FROM " +
                                       sqlite::quoteIdentifier(host::kRecordsTable) + " WHERE " +
                                       field + " IS NOT NULL ORDER BY " + field);
  if (!st.ok()) return failure(d.db.get(), file_);
  int rc = 0;
  while ((rc = st.step()) == SQLITE_ROW) words.push_back(st.columnText(0).value_or(""));
  if (rc != SQLITE_DONE) {
    // Rows read before the failure are dropped, so a caller never takes part of the dictionary for
    // the whole.
    words.clear();
    return failure(d.db.get(), file_);
  }
  return std::nullopt;
}

}  // namespace lexivet::dictionary
