// The player as a process: it keeps to its throw-away workspace whatever a scenario names, it
// comes through --verbose on forms that lack what it shows, and a file that printed an error
// never passes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "checker_directory.h"
#include "host/sqlite_handle.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::testing {
namespace {

class PlayerWorkspace : public ::testing::Test {
 protected:
  PlayerWorkspace() {
    std::filesystem::create_directories(temporary_);
    {
      host::sqlite::Connection db;
      EXPECT_TRUE(db.open(victim_, true));
      EXPECT_TRUE(db.exec("CREATE TABLE records (Name TEXT); INSERT INTO records VALUES ('kept')"));
    }
    victimBytes_ = fileContents(victim_);
  }

  // Plays `text`, with the workspace made under a folder of the test's own.
  CliResult play(const std::string& text, std::vector<std::string> options = {}) {
    const auto file = dir_.path() / "hostile.scn";
    std::ofstream(file, std::ios::binary) << text;
    options.insert(options.begin(), "play");
    options.push_back(file.string());
    return finishCli(startCli(options, dir_.path(), {"TMPDIR=" + temporary_.string()}));
  }

  // The files beside the workspaces and beside the victim, the victim and scenario aside.
  std::vector<std::string> strayFiles() const {
    std::vector<std::string> stray;
    for (const auto& folder : {dir_.path(), temporary_}) {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "victim.db" && name != "hostile.scn" && name != "tmp" && name != "checker" &&
            !name.starts_with("cli.")) {
          stray.push_back(entry.path().string());
        }
      }
    }
    return stray;
  }

  TempDir dir_;
  std::filesystem::path temporary_ = dir_.path() / "tmp";
  std::filesystem::path victim_ = dir_.path() / "victim.db";
  std::string victimBytes_;
};

TEST_F(PlayerWorkspace, TablesAreNamedNeverReachedByAPath) {
  const std::string victim = (dir_.path() / "victim").string();
  const std::string lines[] = {
      "table " + victim + " Word",
      "row " + victim + " Injected",
      "table ../evil a",
      "row ../../evil a",
      "table ..\\\\evil a",
      "table :PRIV:evil a",
      "table C:evil a",
      "words ../victim w",
      "drop " + victim,
      "open F over " + victim,
      "open F over :TEAM:customers",
      "expect row " + victim + " kept Name kept",
      "table \"\" a",
  };
  for (const std::string& line : lines) {
    const CliResult result = play("table ok Name\n" + line + "\n");
    EXPECT_EQ(result.exitCode, 2) << line << "\n" << result.out;
    EXPECT_NE(result.out.find("hostile.scn:2: error: "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("is not a table name"), std::string::npos) << result.out;
    EXPECT_EQ(fileContents(victim_), victimBytes_) << line;
    EXPECT_EQ(strayFiles(), std::vector<std::string>{}) << line;
  }
  // A bare name is the workspace's own table.
  const CliResult result =
      play("table customers Name Note\nrow customers Ada x\nexpect row customers Ada Note x\n");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

// A form of the checker's name without the checker's fields, and a checker form file without
// f1: the transcript says what it lacks, and the host's complaints fail the file.
TEST_F(PlayerWorkspace, VerboseComesThroughFormsWithoutTheCheckersFields) {
  CliResult result = play("open Lexivet\n", {"--verbose"});
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_NE(result.out.find("Lexivet: f2 (none), f1 (none)"), std::string::npos) << result.out;

  const std::filesystem::path checker = dir_.path() / "checker";
  makeCheckerDirectory(checker, {"the"});
  const std::filesystem::path formFile = checker / std::string(checker::kCheckerFormFile);
  std::string withoutF1;
  std::istringstream lines(fileContents(formFile));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"f1\"") == std::string::npos) withoutF1 += line + "\n";
  }
  std::ofstream(formFile, std::ios::binary) << withoutF1;
  result = play(
      "open checker\nopen Notes\nfield note \"the wrld\"\nclick Notes note 1\n"
      "click checker b1\n",
      {"--verbose", "--checker", checker.string()});
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 2) << result.out;
  EXPECT_NE(result.out.find("error: attach Lexivet.f1: the form has no such object"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(", f1 (none)"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("0 passed, 1 failed"), std::string::npos) << result.out;
}

TEST_F(PlayerWorkspace, AnErrorTheHostReportsFailsTheFileUnlessTheStatusIsExpected) {
  struct Case {
    std::string text;
    int exitCode;
    std::string out;
  };
  const Case cases[] = {
      {"open F over NoSuch\nfield Name\n", 2, "hostile.scn:1: error: open "},
      {"open F over NoSuch\nfield Name\nexpect status-has NoSuch\n", 0, "1 passed, 0 failed"},
      {"open F over NoSuch\nfield Name\nexpect status \"something else\"\n", 1,
       "0 passed, 1 failed"},
      {"drop words1\nopen checker\n", 2, "no such table (no expect status looks at it)"},
  };
  for (const Case& c : cases) {
    const CliResult result = play(c.text);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.text << result.out;
    EXPECT_NE(result.out.find(c.out), std::string::npos) << c.text << result.out;
    if (c.exitCode != 0) {
      EXPECT_EQ(result.out.find(" 0 failed"), std::string::npos) << result.out;
    }
  }
}

}  // namespace
}  // namespace lexivet::testing
