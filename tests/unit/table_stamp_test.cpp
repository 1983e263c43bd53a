// The stamp a file derived from a table records of it: read through a connection of the
// caller's or by path, the same; by path, none while a write is under way or for a table whose
// writes would not show in it.
#include "host/table_stamp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "host/sqlite_handle.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

namespace fs = std::filesystem;

void makeTable(const fs::path& file) {
  sqlite::Connection db;
  ASSERT_TRUE(db.open(file, true));
  ASSERT_TRUE(db.exec("CREATE TABLE records (Word TEXT); INSERT INTO records VALUES ('alpha')"));
}

// A connection that ran `sql` on a new table and still holds it, `beside` the table meanwhile.
sqlite::Connection writerThat(const fs::path& table, const char* sql, const char* beside) {
  makeTable(table);
  sqlite::Connection writer;
  EXPECT_TRUE(writer.open(table, false));
  EXPECT_TRUE(writer.exec(sql));
  EXPECT_TRUE(fs::exists(table.string() + beside));
  return writer;
}

TEST(TableStamp, ByPathIsWhatTheConnectionReads) {
  testing::TempDir dir;
  const fs::path table = dir.path() / "words1.db";
  makeTable(table);
  sqlite::Connection db;
  ASSERT_TRUE(db.open(table, false));
  const auto byPath = readTableStamp(table);
  ASSERT_TRUE(byPath);
  EXPECT_EQ(readTableStamp(db.get()), byPath);
  ASSERT_TRUE(db.exec("INSERT INTO records VALUES ('beta')"));
  EXPECT_NE(readTableStamp(table), byPath);
  EXPECT_EQ(readTableStamp(db.get()), readTableStamp(table));
}

TEST(TableStamp, ByPathThereIsNoneForATableInNoStateToTrust) {
  struct Case {
    const char* name;
    // Leaves `table` so, with what must stay open for it returned.
    std::function<sqlite::Connection(const fs::path& table)> make;
  };
  const Case cases[] = {
      {"no such file", [](const fs::path&) { return sqlite::Connection(); }},
      {"a folder",
       [](const fs::path& table) {
         fs::create_directory(table);
         return sqlite::Connection();
       }},
      {"not a SQLite file",
       [](const fs::path& table) {
         std::ofstream(table, std::ios::binary) << std::string(4096, 'x');
         return sqlite::Connection();
       }},
      {"shorter than a header",
       [](const fs::path& table) {
         makeTable(table);
         fs::resize_file(table, 50);
         return sqlite::Connection();
       }},
      {"a write under way, its journal beside it",
       [](const fs::path& table) {
         return writerThat(table, "BEGIN; INSERT INTO records VALUES ('beta')", "-journal");
       }},
      {"in write-ahead-log mode, the log beside it",
       [](const fs::path& table) {
         return writerThat(table, "PRAGMA journal_mode = WAL; INSERT INTO records VALUES ('beta')",
                           "-wal");
       }},
      {"in write-ahead-log mode, no log at the moment",
       [](const fs::path& table) {
         writerThat(table, "PRAGMA journal_mode = WAL", "");
         EXPECT_FALSE(fs::exists(table.string() + "-wal"));
         return sqlite::Connection();
       }},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const fs::path table = dir.path() / "words1.db";
    const sqlite::Connection held = c.make(table);
    EXPECT_FALSE(readTableStamp(table)) << c.name;
  }
}

}  // namespace
}  // namespace lexivet::host
