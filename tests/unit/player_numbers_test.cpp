/*
 * Runs the player as a process on scenario files written to a temporary directory and checks how
 * it takes the numbers in their lines. One test gives numbers that are not whole or lie outside a
 * command's range, the other gives numbers at the ends of the ranges. Both judge by the exit code
 * and the printed text alone, so the wording of the errors and of the pass and fail counts is
 * fixed here too.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::testing {
namespace {

// Each line is played as the second line of a file of its own; the player must refuse the file
// before it plays anything, naming the file and the line, and exit 2.
TEST(ScenarioPlayer, RefusesNumbersThatAreNotWholeOrOutOfRange) {
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      // A screen's height is any whole number a host may report: no more than 32 bits.
      {"screen 2147483648", "screen: 2147483648 is out of range (-2147483648 to 2147483647)"},
      {"screen -2147483649", "screen: -2147483649 is out of range (-2147483648 to 2147483647)"},
      {"screen 99999999999999999999",
       "screen: 99999999999999999999 is out of range (-2147483648 to 2147483647)"},
      {"click Lexivet f2 -5", "click: -5 is out of range (0 to 1000000)"},
      {"click Lexivet f2 five", "click: \"five\" is not a whole number"},
      {"click Lexivet f2 5.0", "click: \"5.0\" is not a whole number"},
      {"click Lexivet f2 +5", "click: \"+5\" is not a whole number"},
      {"select Lexivet f2 0 1", "select: 0 is out of range (1 to 1000000)"},
      {"select Lexivet f2 1 -1", "select: -1 is out of range (0 to 1000000)"},
      {"select Lexivet f2 1 1000001", "select: 1000001 is out of range (0 to 1000000)"},
      {"expect caret Lexivet f2 -1", "expect caret: -1 is out of range (0 to 1000000)"},
      {"expect beeps 4294967296", "expect beeps: 4294967296 is out of range (0 to 1000000)"},
      {"expect paused -800", "expect paused: -800 is out of range (0 to 1000000)"},
      {"expect geometry Lexivet window 0 0 8100 2000000000",
       "expect geometry: 2000000000 is out of range (0 to 1000000)"},
      {"expect geometry Lexivet window 0 -1 8100 880",
       "expect geometry: -1 is out of range (0 to 1000000)"},
  };
  TempDir dir;
  const auto file = dir.path() / "numbers.scn";
  for (const Case& c : cases) {
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the player reads it. Each case truncates the file of the one before.
    std::ofstream(file, std::ios::binary) << "open checker\n" << c.line << "\nexpect forms\n";
    const CliResult result = runCli({"play", file.string()}, dir.path());
    EXPECT_EQ(result.exitCode, 2) << c.line;
    EXPECT_NE(result.out.find(file.string() + ":2: error: " + c.error + "\n"), std::string::npos)
        << c.line << "\n"
        << result.out;
    // A file that printed an error has failed.
    EXPECT_NE(result.out.find("0 passed, 1 failed"), std::string::npos) << result.out;
  }
}

TEST(ScenarioPlayer, TakesNumbersAtTheEndsOfTheirRanges) {
  TempDir dir;
  const auto file = dir.path() / "ends.scn";
  // The click at 1000000 leaves the caret at 0. The three expect lines, geometry, caret and beeps,
  // are the three passes looked for below.
  std::ofstream(file, std::ios::binary) << "screen 1\nscreen 100000\nscreen -2147483648\n"
                                        << "screen 2147483647\nscreen 0\nopen checker\n"
                                        << "expect geometry Lexivet B11 6700 60 1230 375\n"
                                        << "click Lexivet f2 1000000\nexpect caret Lexivet f2 0\n"
                                        << "select Lexivet f2 1000000 1000000\nexpect beeps 0\n";
  const CliResult result = runCli({"play", file.string()}, dir.path());
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_NE(result.out.find("3 passed, 0 failed"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace lexivet::testing
