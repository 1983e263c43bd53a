// A table kept in key order (WITHOUT ROWID, as dict build writes the dictionaries) behaves to a
// cursor as a table whose rows stand in the order of their keys, each named by its number
// there: checked against a sorted list of the rows, with its index file and without, and after
// writes through a cursor, which number the rows after them anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "host/host_path.h"
#include "host/key_index_file.h"
#include "host/sqlite_handle.h"
#include "host/table_batch.h"
#include "host/table_engine.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

namespace fs = std::filesystem;

using Model = std::vector<std::pair<Text, Text>>;  // (Word, Level), sorted by Word

// Puts a row where its key sorts.
void put(Model& model, std::pair<Text, Text> row) {
  model.insert(std::lower_bound(model.begin(), model.end(), row), std::move(row));
}

Model randomRows(std::size_t count) {
  std::mt19937 random(5);
  const Text letters = U"abkz\u00e9\u0142";
  std::uniform_int_distribution<std::size_t> length(1, 6);
  std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
  std::set<Text> words;
  while (words.size() < count) {
    Text w;
    for (std::size_t n = length(random); n > 0; --n) w.push_back(letters[letter(random)]);
    words.insert(w);
  }
  Model rows;
  for (const Text& w : words) rows.emplace_back(w, text(std::to_string(w.size() % 3)));
  return rows;
}

class KeyOrderedTable : public ::testing::TestWithParam<bool> {
 protected:
  KeyOrderedTable()
      : tables_(dir_.path() / "private", [this](const Failure& f) { failures_.push_back(f); }) {}

  // The rows written in an order of their own, kept in key order; with its index file when the
  // test's parameter says so.
  Text table(const Model& rows) {
    std::vector<std::vector<Text>> shuffled;
    for (const auto& [word, level] : rows) shuffled.push_back({word, level});
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(9));
    const Text path = hostPathOf(dir_.path() / "commonness.db");
    EXPECT_TRUE(
        tables_.writeTable(path, {"Word", "Level"}, shuffled, "Word", "create", RowOrder::Key));
    if (GetParam()) {
      EXPECT_TRUE(tables_.writeKeyIndex(path, "create"));
    }
    return path;
  }

  // Everything a cursor can see of the rows agrees with the model.
  void expectRowsOf(Cursor& cursor, const Model& model) {
    tables_.beginAction();
    ASSERT_EQ(cursor.recordCount(), model.size());
    // Forwards, backwards and by number.
    std::size_t n = 0;
    for (bool on = cursor.home(); on; on = cursor.next(), ++n) {
      ASSERT_LT(n, model.size());
      EXPECT_EQ(cursor.field("Word"), model[n].first);
      EXPECT_EQ(cursor.field("Level"), model[n].second);
      EXPECT_EQ(cursor.recordNumber(), n + 1);
    }
    EXPECT_EQ(n, model.size());
    for (bool on = cursor.last(); on; on = cursor.prior()) {
      ASSERT_GT(n, 0u);
      EXPECT_EQ(cursor.field("Word"), model[--n].first);
    }
    EXPECT_EQ(n, 0u);
    for (std::size_t i = 0; i < model.size(); i += 7) {
      ASSERT_TRUE(cursor.moveToRecordNumber(i + 1));
      EXPECT_EQ(cursor.field("Word"), model[i].first);
      // A key search stands on the row, its other fields read.
      ASSERT_TRUE(cursor.qlocate(model[i].first));
      EXPECT_EQ(cursor.recordNumber(), i + 1);
      EXPECT_EQ(cursor.field("Level"), model[i].second);
      EXPECT_FALSE(cursor.qlocate(model[i].first + U"qqqqqqqq"));
    }
    EXPECT_FALSE(cursor.moveToRecordNumber(model.size() + 1));
    // locatenext lands on each match in table order, by the key and by another field.
    ASSERT_TRUE(cursor.home());
    for (const auto& [word, level] : model) {
      if (level != U"2") continue;
      ASSERT_TRUE(cursor.locatenext("Level", U"2"));
      EXPECT_EQ(cursor.field("Word"), word);
    }
    EXPECT_FALSE(cursor.locatenext("Level", U"2"));
    ASSERT_TRUE(cursor.home());
    EXPECT_TRUE(cursor.locatenext("Word", model.back().first));
    EXPECT_EQ(cursor.recordNumber(), model.size());
    // A batch read goes in table order too.
    std::vector<Text> scanned;
    EXPECT_TRUE(scanFields(
        tables_, hostPathOf(dir_.path() / "commonness.db"), {"Word"},
        [&](const std::vector<std::string_view>& row) { scanned.push_back(text(row[0])); }));
    ASSERT_EQ(scanned.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) EXPECT_EQ(scanned[i], model[i].first);
  }

  testing::TempDir dir_;
  TableEngine tables_;
  std::vector<Failure> failures_;
};

TEST_P(KeyOrderedTable, ShowsItsRowsInKeyOrderNumberedFromOne) {
  const Model model = randomRows(300);
  Cursor cursor;
  const Text path = table(model);
  ASSERT_TRUE(cursor.open(tables_, path));
  EXPECT_EQ(tables_.keyIndexUse(path), GetParam() ? IndexUse::Used : IndexUse::Missing);
  EXPECT_EQ(cursor.keyFields(), std::vector<std::string>{"Word"});
  expectRowsOf(cursor, model);
  EXPECT_TRUE(failures_.empty());
}

TEST_P(KeyOrderedTable, WritesThroughACursorNumberTheRowsAfterThemAnew) {
  Model model = randomRows(120);
  Cursor reader, writer;
  const Text path = table(model);
  ASSERT_TRUE(reader.open(tables_, path));
  ASSERT_TRUE(writer.open(tables_, path));
  ASSERT_TRUE(writer.edit());
  // A new key in the middle; the cursor stands on it, at its number.
  ASSERT_TRUE(writer.insertrecord());
  ASSERT_TRUE(writer.setField("Word", U"bq"));
  ASSERT_TRUE(writer.setField("Level", U"7"));
  ASSERT_TRUE(writer.postrecord());
  put(model, {U"bq", U"7"});
  EXPECT_EQ(writer.field("Word"), Text(U"bq"));
  expectRowsOf(reader, model);
  // Another field changed, then a key renamed, then a row deleted.
  ASSERT_TRUE(writer.qlocate(model[3].first));
  ASSERT_TRUE(writer.setField("Level", U"9"));
  ASSERT_TRUE(writer.postrecord());
  model[3].second = Text(U"9");
  expectRowsOf(reader, model);
  ASSERT_TRUE(writer.qlocate(model[5].first));
  ASSERT_TRUE(writer.setField("Word", U"zzzzzzz"));
  ASSERT_TRUE(writer.postrecord());
  const Text level = model[5].second;
  model.erase(model.begin() + 5);
  put(model, {U"zzzzzzz", level});
  expectRowsOf(reader, model);
  ASSERT_TRUE(writer.qlocate(model[0].first));
  ASSERT_TRUE(writer.deleterecord());
  model.erase(model.begin());
  expectRowsOf(reader, model);
  EXPECT_TRUE(failures_.empty());
}

TEST_P(KeyOrderedTable, ARowAnotherProgramAddsIsNumberedFromTheNextAction) {
  Model model = randomRows(60);
  Cursor reader;
  const Text path = table(model);
  ASSERT_TRUE(reader.open(tables_, path));
  expectRowsOf(reader, model);
  {
    sqlite::Connection other;
    ASSERT_TRUE(other.open(dir_.path() / "commonness.db", false));
    ASSERT_TRUE(other.exec("INSERT INTO records VALUES ('aq', '5')"));
  }
  model.insert(std::lower_bound(model.begin(), model.end(), std::pair<Text, Text>{U"aq", U""}),
               {U"aq", U"5"});
  expectRowsOf(reader, model);
}

INSTANTIATE_TEST_SUITE_P(IndexFile, KeyOrderedTable, ::testing::Bool(),
                         [](const auto& index) { return index.param ? "Indexed" : "FromItsRows"; });

// A table without rowids that is kept in another order than its one key's bytes cannot be
// named by numbers that way: it is refused as it opens, never misread.
TEST(KeyOrderedTables, OneKeptInAnotherOrderIsRefused) {
  testing::TempDir dir;
  TableEngine tables(dir.path(), {});
  for (const char* schema :
       {"CREATE TABLE records (Word TEXT COLLATE NOCASE PRIMARY KEY) WITHOUT ROWID",
        "CREATE TABLE records (Word TEXT, Level TEXT, PRIMARY KEY (Word, Level)) WITHOUT ROWID"}) {
    SCOPED_TRACE(schema);
    const fs::path file = dir.path() / "other.db";
    fs::remove(file);
    {
      sqlite::Connection db;
      ASSERT_TRUE(db.open(file, true));
      ASSERT_TRUE(db.exec(schema));
    }
    Cursor cursor;
    EXPECT_FALSE(cursor.open(tables, hostPathOf(file)));
  }
}

}  // namespace
}  // namespace lexivet::host
