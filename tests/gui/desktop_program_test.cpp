// The desktop program as a process started where there is no display: what needs none (help,
// the version, a mistake in the arguments) is answered before Qt starts, a failed write of its
// output is an error, and a start with no display to show the windows on is told in one line
// with exit 2 rather than Qt's abort.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>

#include "tests/unit/run_process.h"
#include "tests/unit/temp_dir.h"

namespace lexivet::testing {
namespace {

// The exit code stays -1 when the wait fails or a signal ends the process, so an abort can match
// neither the 0 nor the 2 that the tests expect.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class DesktopProgram : public ::testing::Test {
 protected:
  [[nodiscard]] std::string path(const std::string& name) const {
    return (dir_.path() / name).string();
  }

  Outcome run(const std::vector<std::string>& args, const ProcessStreams& streams = {},
              std::vector<std::string> environment = {}) {
    // Added to whatever the test passes. The empty values blank out the display settings of the
    // session the tests run in, and the two directories lie in dir_, so that languages and data
    // installed for the user play no part.
    environment.insert(environment.end(), {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=",
                                           "LEXIVET_LANGUAGES_DIR=" + path("languages"),
                                           "XDG_DATA_HOME=" + path("data")});
    ChildProcess process = startProcess(LEXIVET_DESKTOP, args, dir_.path(), environment, streams);
    Outcome outcome;
    if (process.wait() && WIFEXITED(process.status()))
      outcome.exitCode = WEXITSTATUS(process.status());
    // Read only after the wait, when the process has written all it will.
    outcome.out = fileContents(process.outFile());
    outcome.err = fileContents(process.errFile());
    return outcome;
  }

  TempDir dir_;
};

TEST_F(DesktopProgram, AMistakeInItsArgumentsIsToldBeforeQtStarts) {
  const std::string usage = "\nRun 'lexivet --help' for usage.\n";
  // The second and third entries belong together: -platform with one hyphen passes, and the error
  // is about --bogus, while --platform with two is itself unknown. In the entry with --checker and
  // --language, path("") is the temporary directory itself, which exists, so the clash of the two
  // options is what gets reported.
  const std::pair<std::vector<std::string>, std::string> mistakes[] = {
      {{"--bogus"}, "lexivet: unknown option --bogus"},
      {{"-platform", "offscreen", "--bogus"}, "lexivet: unknown option --bogus"},
      {{"--platform=offscreen"}, "lexivet: unknown option --platform"},
      {{"--full-height", "tall"},
       "lexivet: --full-height: tall is not a whole number from 1 to 1000000"},
      {{"--checker"}, "lexivet: --checker needs a value"},
      {{path("missing")}, "lexivet: WORKSPACE: " + path("missing") + ": no such directory"},
      {{"--language", "de-DE", "--checker", path("")}, "lexivet: --checker excludes --language"},
      {{"--language", "Klingon"},
       "lexivet: unknown language Klingon; no language is installed in " + path("languages")},
  };
  for (const auto& [args, message] : mistakes) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome r = run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, message + usage);
    EXPECT_EQ(r.out, "");
  }
  // LEXIVET_LANGUAGE is no argument: told without the pointer to the help.
  const Outcome r = run({}, {}, {"LEXIVET_LANGUAGE=de"});
  EXPECT_EQ(r.exitCode, 2);
  // The short "de" is told as de-DE: it is matched to a known language before that language is
  // found to be not installed.
  EXPECT_EQ(r.err,
            "lexivet: LEXIVET_LANGUAGE: de-DE (German (Germany)) is not installed (its word list "
            "comes with the package hunspell-de-de); no language is installed in " +
                path("languages") + "\n");
}

TEST_F(DesktopProgram, HelpAndTheVersionAreAnErrorWhenTheyCannotBeWritten) {
  for (const char* asked : {"--version", "--help"}) {
    SCOPED_TRACE(asked);
    // The plain run comes first, to show that the same request succeeds when its output can be
    // written.
    Outcome r = run({asked});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out, "");
    EXPECT_EQ(r.err, "");
    // Every write to /dev/full fails with "No space left on device"; the closed descriptor below
    // gives "Bad file descriptor" instead.
    r = run({asked}, {.output = "/dev/full"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "lexivet: cannot write standard output: No space left on device\n");
    r = run({asked}, {.outputClosed = true});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "lexivet: cannot write standard output: Bad file descriptor\n");
  }
}

TEST_F(DesktopProgram, NoDisplayIsToldInOneLine) {
  const Outcome r = run({"--private", path("private")});
  EXPECT_EQ(r.exitCode, 2);
  // Only the two ends are fixed; the reason between them is left open. The count of line breaks
  // below then rules out any further lines on standard error.
  EXPECT_TRUE(r.err.starts_with("lexivet: cannot show its windows: ")) << r.err;
  EXPECT_TRUE(r.err.ends_with(
      " (neither DISPLAY nor WAYLAND_DISPLAY is set; lexivet-cli needs no display)\n"))
      << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(DesktopProgram, QtsOwnOptionsStillReachQt) {
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // The environment names no platform and no display, so a window can be painted only if
  // "-platform offscreen" gets through to Qt. The variable holds the present time in microseconds
  // since the epoch; with it set, the run reports its first paint and ends by itself.
  const Outcome r = run({"-platform", "offscreen", "-style=fusion", "--private", path("private")},
                        {}, {"LEXIVET_FIRST_PAINT_SINCE=" + std::to_string(now.count())});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("first paint ")) << r.out;
}

}  // namespace
}  // namespace lexivet::testing
