// `lexivet-cli check --format` and `--table` as processes: every occurrence with its place, in
// characters after CR LF, tabs and non-ASCII letters, with suggestions, and a table's fields
// record by record.
#include <gtest/gtest.h>

#include <fstream>

#include "check_command_fixture.h"
#include "host/host_path.h"
#include "host/sqlite_handle.h"
#include "host/table_engine.h"

namespace lexivet {
namespace {

class CheckFormats : public testing::CheckCommandFixture {
 protected:
  CheckFormats() : CheckCommandFixture({"the", "hello", "caf\xC3\xA9", "world", "na\xC3\xAFve"}) {}
};

// A tab before the words, a two-byte letter before one, CR LF and a lone CR ending lines.
const std::string kText = "hello wrld\r\n\tthe caf\xC3\xA9 wrld na\xC3\xAFvx\rzed\n";

TEST_F(CheckFormats, EachFormatGivesEveryOccurrenceAtItsLineAndColumn) {
  const std::string f = file("text.txt", kText);
  struct Case {
    std::vector<std::string> options;
    std::string out;
  };
  const Case cases[] = {
      {{}, "wrld\nna\xC3\xAFvx\nzed\n"},  // words, the default, unchanged
      {{"--format", "words"}, "wrld\nna\xC3\xAFvx\nzed\n"},
      {{"--format", "positions"},
       f + ":1:7: wrld\n" + f + ":2:11: wrld\n" + f + ":2:16: na\xC3\xAFvx\n" + f + ":3:1: zed\n"},
      {{"--format", "json"},
       "{\"file\":\"" + f + "\",\"line\":1,\"column\":7,\"word\":\"wrld\"}\n" + "{\"file\":\"" + f +
           "\",\"line\":2,\"column\":11,\"word\":\"wrld\"}\n" + "{\"file\":\"" + f +
           "\",\"line\":2,\"column\":16,\"word\":\"na\xC3\xAFvx\"}\n" + "{\"file\":\"" + f +
           "\",\"line\":3,\"column\":1,\"word\":\"zed\"}\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back(f);
    const auto result = check(args);
    EXPECT_EQ(result.out, c.out) << ::testing::PrintToString(c.options);
    EXPECT_EQ(result.exitCode, 1) << result.err;
  }
  const auto clean = check({"--format", "positions", file("clean.txt", "the\r\nhello")});
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.exitCode, 0) << clean.err;
}

TEST_F(CheckFormats, SuggestionsAreThoseOfSuggest) {
  const std::string f = file("text.txt", "wrld naivx wrld");
  const auto suggested =
      testing::runCli({"suggest", "--most", "2", "--checker", (dir_.path() / "checker").string(),
                       "--private", (dir_.path() / "private").string(), "wrld", "naivx"},
                      dir_.path());
  ASSERT_EQ(suggested.exitCode, 0) << suggested.err;
  EXPECT_EQ(suggested.out, "world\nna\xC3\xAFve\n");

  auto result = check({"--format", "positions", "--suggest", "2", f});
  EXPECT_EQ(result.out, f + ":1:1: wrld -> world\n" + f + ":1:6: naivx -> na\xC3\xAFve\n" + f +
                            ":1:12: wrld -> world\n");
  EXPECT_EQ(result.exitCode, 1) << result.err;
  result = check({"--format", "json", "--suggest", "2", f});
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            "{\"file\":\"" + f +
                "\",\"line\":1,\"column\":1,\"word\":\"wrld\",\"suggestions\":[\"world\"]}");
  // Suggestions go with the formats that give occurrences.
  result = check({"--suggest", "2", f});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("--suggest goes with --format positions or json"), std::string::npos);
}

TEST_F(CheckFormats, SeveralFilesAndStandardInputEachNameTheirOwn) {
  const std::string a = file("a.txt", "wrld");
  const std::string b = file("b.txt", "the\nwrld zed");
  const auto result = check({"--format", "positions", a, "-", b}, file("in.txt", "hello zed"));
  EXPECT_EQ(result.out,
            a + ":1:1: wrld\n<stdin>:1:7: zed\n" + b + ":2:1: wrld\n" + b + ":2:6: zed\n");
  EXPECT_EQ(result.exitCode, 1) << result.err;
}

// A customers table of the host's, made through its table engine.
class CheckTable : public CheckFormats {
 protected:
  CheckTable() {
    host::TableEngine tables(dir_.path(), {});
    const host::Text path = host::hostPathOf(table_);
    EXPECT_TRUE(tables.createTable(path, {"CustomerNo", "Name", "Notes"}, "CustomerNo"));
    host::Cursor cursor;
    EXPECT_TRUE(cursor.open(tables, path));
    EXPECT_TRUE(cursor.edit());
    const std::vector<std::vector<std::string>> rows{
        {"1001", "hello wrld", "the world\r\nzed caf\xC3\xA9 zed"},
        {"1002", "the world", "hello"},  // nothing misspelt
        {"1003", "Zed", ""},
    };
    for (const auto& row : rows) {
      EXPECT_TRUE(cursor.insertrecord());
      EXPECT_TRUE(cursor.setField("CustomerNo", host::text(row[0])));
      EXPECT_TRUE(cursor.setField("Name", host::text(row[1])));
      EXPECT_TRUE(cursor.setField("Notes", host::text(row[2])));
      EXPECT_TRUE(cursor.postrecord());
    }
  }

  std::filesystem::path table_ = dir_.path() / "customers.db";
};

TEST_F(CheckTable, ChecksTheFieldsOfEveryRecordInTableOrder) {
  auto result = check({"--table", table_.string(), "--field", "Name", "--field", "Notes"});
  EXPECT_EQ(result.out,
            "1001:Name:1:7: wrld\n1001:Notes:2:1: zed\n1001:Notes:2:10: zed\n1003:Name:1:1: Zed\n");
  EXPECT_EQ(result.exitCode, 1) << result.err;

  result = check({"--table", table_.string(), "--field", "Notes", "--format", "json"});
  EXPECT_EQ(result.out,
            "{\"key\":\"1001\",\"field\":\"Notes\",\"line\":2,\"column\":1,\"word\":\"zed\"}\n"
            "{\"key\":\"1001\",\"field\":\"Notes\",\"line\":2,\"column\":10,\"word\":\"zed\"}\n");

  result = check({"--table", table_.string(), "--field", "Name", "--format", "words"});
  EXPECT_EQ(result.out, "wrld\nZed\n");

  // Only the records' fields that were asked for: the keys themselves are not checked.
  result = check({"--table", table_.string(), "--field", "name"});
  EXPECT_EQ(result.out, "1001:name:1:7: wrld\n1003:name:1:1: Zed\n");
}

TEST_F(CheckTable, AnUnknownFieldOrTableIsAnError) {
  auto result = check({"--table", table_.string(), "--field", "Name", "--field", "Remarks"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("has no field Remarks"), std::string::npos) << result.err;

  result = check({"--table", (dir_.path() / "missing.db").string(), "--field", "Name"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("cannot open the table"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "missing.db"));

  result = check({"--table", table_.string()});
  EXPECT_EQ(result.exitCode, 2);
}

// Records come in the order they were written, also where an index of the key could give
// another; without a one-field key they are numbered, and bytes that are no UTF-8 read as
// U+FFFD, which ends a word.
TEST_F(CheckFormats, ATableIsReadInItsOwnOrderWhateverItsKey) {
  host::TableEngine tables(dir_.path(), {});
  const std::filesystem::path keyed = dir_.path() / "keyed.db";
  const std::filesystem::path unkeyed = dir_.path() / "unkeyed.db";
  // A field beside the key makes the key's index the narrower one to read the key from.
  ASSERT_TRUE(tables.writeTable(host::hostPathOf(keyed), {"Word", "Notes"},
                                {{U"zed", U"the"}, {U"wrld", U"the"}, {U"hello", U"the"}}, "Word"));
  ASSERT_TRUE(tables.writeTable(host::hostPathOf(unkeyed), {"Notes"},
                                {{U"wrld"}, {U"the"}, {U"hello zed"}}));
  {
    host::sqlite::Connection db;
    ASSERT_TRUE(db.open(unkeyed, false));
    EXPECT_TRUE(
        db.exec("UPDATE records SET Notes = CAST(X'7A6564FF77726C64' AS TEXT) "
                "WHERE rowid = 2"));
  }

  struct Case {
    std::filesystem::path table;
    std::string field;
    std::string out;
  };
  const Case cases[] = {
      {keyed, "Word", "zed:Word:1:1: zed\nwrld:Word:1:1: wrld\n"},
      {unkeyed, "Notes",
       "1:Notes:1:1: wrld\n2:Notes:1:1: zed\n2:Notes:1:5: wrld\n3:Notes:1:7: zed\n"},
  };
  for (const Case& c : cases) {
    const auto result = check({"--table", c.table.string(), "--field", c.field});
    EXPECT_EQ(result.out, c.out) << c.table;
    EXPECT_EQ(result.exitCode, 1) << result.err;
  }
}

// What a record's key, a field's name or a file's name holds never makes a line of its own nor
// ends the output: in the positions format a key or field that could be read as more than itself
// is quoted and escaped as in JSON, and JSON gives bytes that are no UTF-8 as U+FFFD.
TEST_F(CheckFormats, HostileNamesAreWrittenSoThatNoLineCanBeForged) {
  host::TableEngine tables(dir_.path(), {});
  const std::filesystem::path keys = dir_.path() / "keys.db";
  ASSERT_TRUE(tables.writeTable(host::hostPathOf(keys), {"Key", "Notes"},
                                {{U"plain", U"wrld"},
                                 {U"a:b", U"wrld"},
                                 {U"x\n9:Notes:1:1: forged", U"wrld"},
                                 {U"\"q\"", U"wrld"},
                                 {U"esc\x1B[2J\x7F\u009B", U"wrld"},
                                 {U"back\\slash \"mid\"", U"wrld"}},
                                "Key"));
  auto result = check({"--table", keys.string(), "--field", "Notes"});
  EXPECT_EQ(result.out,
            "plain:Notes:1:1: wrld\n"
            "\"a:b\":Notes:1:1: wrld\n"
            "\"x\\n9:Notes:1:1: forged\":Notes:1:1: wrld\n"
            "\"\\\"q\\\"\":Notes:1:1: wrld\n"
            "\"esc\\u001b[2J\\u007f\\u009b\":Notes:1:1: wrld\n"
            "back\\slash \"mid\":Notes:1:1: wrld\n");
  EXPECT_EQ(result.exitCode, 1) << result.err;

  const std::string badName = file("bad\xFF\xFEname.txt", "wrld");
  result = check({"--format", "json", badName});
  EXPECT_EQ(result.out, "{\"file\":\"" +
                            (dir_.path() / "bad\xEF\xBF\xBD\xEF\xBF\xBDname.txt").string() +
                            "\",\"line\":1,\"column\":1,\"word\":\"wrld\"}\n");
  EXPECT_EQ(result.exitCode, 1) << result.err;
}

}  // namespace
}  // namespace lexivet
