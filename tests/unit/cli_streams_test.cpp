// The tools' standard streams as a process sees them: a write that fails (a full disk, a closed
// descriptor) and a closed standard input are errors with a message, never a quiet success.
#include <gtest/gtest.h>

#include <fstream>

#include "checker_directory.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::testing {
namespace {

namespace fs = std::filesystem;

class StandardStreams : public ::testing::Test {
 protected:
  StandardStreams() {
    makeCheckerDirectory(dir_.path() / "checker", {"hello", "the", "tea"});
    EXPECT_EQ(runCli(tool({"dict", "add", "Lexivet"}), dir_.path()).exitCode, 0);
  }

  // `args` with the test's checker and private directories after the command's words.
  std::vector<std::string> tool(std::vector<std::string> args) const {
    for (const char* folder : {"checker", "private"}) {
      args.push_back(std::string("--") + folder);
      args.push_back((dir_.path() / folder).string());
    }
    return args;
  }

  std::string file(const std::string& name, const std::string& bytes) const {
    const fs::path path = dir_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  TempDir dir_;
};

// More unlisted words than one buffer of output holds, so that a write fails mid-run.
std::string manyDistinctWords() {
  std::string text;
  for (int n = 0; n < 20000; ++n) {
    std::string word = "w";
    for (int rest = n; rest > 0; rest /= 26) word += static_cast<char>('a' + rest % 26);
    text += word + "\n";
  }
  return text;
}

TEST_F(StandardStreams, AFailedWriteIsReportedWithItsCauseAndExitTwo) {
  const std::string text = file("text.txt", "hello wrld teh\n");
  const std::string many = file("many.txt", manyDistinctWords());
  const std::string list = file("list.txt", "alpha\nbeta\n");
  const std::string scenario = file("empty.scn", "");
  struct Case {
    std::string command;  // as the message names it
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"check", tool({"check", text})},
      {"check", tool({"check", many})},
      {"dict add", tool({"dict", "add", "zebra"})},
      {"dict remove", tool({"dict", "remove", "zebra"})},
      {"dict list", tool({"dict", "list"})},
      {"dict lookup", tool({"dict", "lookup", "hello", "helo"})},
      {"dict build", {"dict", "build", list, "--out", (dir_.path() / "built").string()}},
      {"suggest", tool({"suggest", "teh"})},
      {"play", {"play", scenario}},
  };
  struct Output {
    CliStreams streams;
    std::string why;
  };
  const Output outputs[] = {
      {{.output = "/dev/full"}, "No space left on device"},
      {{.outputClosed = true}, "Bad file descriptor"},
  };
  for (const Output& output : outputs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.args.front() + " " + c.args[1] + ", " + output.why);
      const CliResult r = runCliWith(c.args, dir_.path(), output.streams);
      EXPECT_EQ(r.exitCode, 2);
      EXPECT_EQ(r.err, "lexivet-cli " + c.command +
                           ": cannot write standard output: " + output.why + "\n");
    }
  }
}

TEST_F(StandardStreams, ClosedStandardInputIsAnErrorNotAnEmptyText) {
  const std::string text = file("text.txt", "hello wrld\n");
  struct Case {
    std::vector<std::string> files;
    std::string out;
    int exitCode;
  };
  const Case cases[] = {
      {{}, "", 2},
      {{"-"}, "", 2},
      // The file opened while descriptor 0 is free is still a file, not standard input.
      {{text, "-"}, "wrld\n", 2},
      {{text}, "wrld\n", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"check"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    SCOPED_TRACE(::testing::PrintToString(c.files));
    const CliResult r = runCliWith(tool(args), dir_.path(), {.inputClosed = true});
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err, c.exitCode == 2
                         ? "lexivet-cli check: cannot read standard input: Bad file descriptor\n"
                         : "");
  }
}

}  // namespace
}  // namespace lexivet::testing
