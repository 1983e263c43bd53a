// Usage errors of every command, as a script sees them: exit 2, nothing on standard output, and
// on standard error one line naming the command and what is wrong and one pointing to its
// help, never the parser's own exit codes or its lines; help and the version exit 0, help also
// beside a mistake.
#include <gtest/gtest.h>

#include <fstream>

#include "checker_directory.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::testing {
namespace {

namespace fs = std::filesystem;

// One refused command line and the two parts of the message it must give. The test loop joins them
// into the full expected text, so a row states only what differs from case to case.
struct Mistake {
  std::vector<std::string> args;
  std::string command;  // as the message names it, after "lexivet-cli"
  // The rest of the first line after "lexivet-cli COMMAND: ", without the newline. It is compared
  // exactly, so a changed word in a message, or a command added to the lists of commands, needs
  // its row changed too.
  std::string what;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Mistake. It prints the arguments alone, which is enough to tell which row failed; the expected
// text shows up in the failed comparison anyway.
void PrintTo(const Mistake& m, std::ostream* out) {
  *out << ::testing::PrintToString(m.args);
}

// Gives each test a folder with one valid checker directory and one valid text file. The rows
// combine these with paths that do not exist, so that a command line has just the mistake it is
// meant to show.
class UsageErrors : public ::testing::Test {
 protected:
  // Both are real because many rows need an argument that passes: "--checker excludes --language"
  // must be reported for a checker that exists, and "--checker: ...: not a directory" needs a file
  // that is there.
  UsageErrors() {
    makeCheckerDirectory(dir_.path() / "checker", {"hello"});
    std::ofstream(file()) << "hello\n";
  }

  // Makes an absolute-or-relative choice unnecessary for the rows: every path they name starts
  // with the temporary folder's own path, and the same string is expected back in the message.
  // Nothing is created here.
  [[nodiscard]] std::string path(const std::string& name) const {
    return (dir_.path() / name).string();
  }
  [[nodiscard]] std::string checker() const { return path("checker"); }
  [[nodiscard]] std::string file() const { return path("notes.txt"); }
  // No test creates this entry. The expected wording depends on what the option or argument wants:
  // "no such directory" for --checker, "no such file" for the LIST of dict build.
  [[nodiscard]] std::string missing() const { return path("missing"); }

  // Runs the tool to its end with both language-related folders redirected into the temporary
  // folder. Neither folder is created, so a language installed on the machine running the tests
  // can't turn a refusal into a success.
  CliResult run(const std::vector<std::string>& args) {
    // No language is installed: what a refusal names is the test's own.
    return finishCli(
        startCli(args, dir_.path(),
                 {"LEXIVET_LANGUAGES_DIR=" + path("languages"), "XDG_DATA_HOME=" + path("data")}));
  }

  TempDir dir_;
};

TEST_F(UsageErrors, EachIsOneLineAndAPointerToTheCommandsHelp) {
  // Begins with "; " because it is appended to another message. The folder it names is the one
  // that run() passes in LEXIVET_LANGUAGES_DIR, so the two must be changed together.
  const std::string noLanguage = "; no language is installed in " + path("languages");
  // The array is built inside the test because its rows use the fixture's paths. Some rows fix how
  // input is named back: "--bogus=3" is reported without its value, a missing value for "-d" is
  // reported as "--language", and "pl_PL.UTF-8" is resolved to pl-PL before it is refused. Options
  // with no command word differ too: "-q" and "-a" are answered as pipe, while "--bogus" is
  // answered by the program itself.
  const Mistake mistakes[] = {
      // The program itself.
      {{},
       "",
       "no command given; the commands are play, dict, check, suggest, languages, pipe and team"},
      {{"bogus"}, "", "unknown command bogus"},
      {{"--bogus", "check"}, "", "unknown option --bogus"},
      {{"check", "--version"}, "check", "unknown option --version"},
      // check
      {{"check", "--bogus", file()}, "check", "unknown option --bogus"},
      {{"check", "--bogus=3"}, "check", "unknown option --bogus"},
      {{"check", "-x"}, "check", "unknown option -x"},
      {{"check", "--format"}, "check", "--format needs a value"},
      {{"check", "--format", "xml"}, "check", "--format: xml is none of words, positions and json"},
      {{"check", "--format", "json", "--suggest", "0"},
       "check",
       "--suggest: 0 is not a whole number from 1 to 100"},
      {{"check", "--format", "json", "--suggest", "3x"},
       "check",
       "--suggest: 3x is not a whole number from 1 to 100"},
      {{"check", "--suggest", "3", file()},
       "check",
       "--suggest goes with --format positions or json"},
      {{"check", "--field", "Notes"}, "check", "--field requires --table"},
      {{"check", "--table", path("t.db")}, "check", "--table and --field go together"},
      {{"check", file(), "--table", path("t.db"), "--field", "Notes"},
       "check",
       "--table checks a table, not files"},
      {{"check", "--checker", missing()},
       "check",
       "--checker: " + missing() + ": no such directory"},
      {{"check", "--checker", file()}, "check", "--checker: " + file() + ": not a directory"},
      {{"check", "--language", "de-DE", "--checker", checker()},
       "check",
       "--checker excludes --language"},
      {{"check", "--language", "xx-XX"}, "check", "unknown language xx-XX" + noLanguage},
      {{"check", "--language", "de"},
       "check",
       "de-DE (German (Germany)) is not installed (its word list comes with the package "
       "hunspell-de-de)" +
           noLanguage},
      // suggest
      {{"suggest"}, "suggest", "no WORD given"},
      {{"suggest", "--most", "0", "teh"},
       "suggest",
       "--most: 0 is not a whole number from 1 to 100"},
      {{"suggest", "teh", "--most"}, "suggest", "--most needs a value"},
      {{"suggest", "--bogus", "teh"}, "suggest", "unknown option --bogus"},
      {{"suggest", "--language", "pl_PL.UTF-8", "teh"},
       "suggest",
       "pl-PL (Polish (Poland)) is not installed (its word list comes with the package wpolish)" +
           noLanguage},
      // dict and its commands
      {{"dict"}, "dict", "no command given; the commands are build, add, remove, list and lookup"},
      {{"dict", "bogus"}, "dict", "unknown command bogus"},
      {{"dict", "--bogus", "list"}, "dict", "unknown option --bogus"},
      {{"dict", "build"}, "dict build", "no word list given (or --language TAG)"},
      {{"dict", "build", file()}, "dict build", "--out is required (or --language TAG)"},
      {{"dict", "build", missing()}, "dict build", "LIST: " + missing() + ": no such file"},
      {{"dict", "build", file(), "--out"}, "dict build", "--out needs a value"},
      {{"dict", "build", file(), "--commonness", missing(), "--out", path("out")},
       "dict build",
       "--commonness: " + missing() + ": no such directory"},
      {{"dict", "build", "--language", "klingon"},
       "dict build",
       "unknown language klingon; known: en-US en-GB en-CA en-AU en-ZA de-DE de-AT de-CH fr-FR "
       "es-ES it-IT pt-PT pt-BR nl-NL sv-SE sv-FI da-DK nb-NO nn-NO pl-PL ca-ES af-ZA an-ES be-BY "
       "bg-BG br-FR bs-BA cs-CZ el-GR eo et-EE eu-ES fo-FO gd-GB gl-ES hr-HR hu-HU id-ID is-IS "
       "lt-LT lv-LV oc-FR ro-RO ru-RU sk-SK sl-SI sr-RS sr-Latn-RS sw-TZ tl tr-TR uk-UA uz-UZ "
       "vi-VN"},
      {{"dict", "add"}, "dict add", "no WORD given"},
      {{"dict", "add", "--checker"}, "dict add", "--checker needs a value"},
      {{"dict", "add", "--language", "de-DE", "word"}, "dict add", "unknown option --language"},
      {{"dict", "remove", "--bogus", "word"}, "dict remove", "unknown option --bogus"},
      {{"dict", "remove"}, "dict remove", "no WORD given"},
      {{"dict", "list", "word"}, "dict list", "unexpected argument word"},
      {{"dict", "list", "--private"}, "dict list", "--private needs a value"},
      {{"dict", "lookup"}, "dict lookup", "no WORD given"},
      {{"dict", "lookup", "word", "--language"}, "dict lookup", "--language needs a value"},
      {{"dict", "lookup", "--language", "XX_yy", "word"},
       "dict lookup",
       "unknown language XX_yy" + noLanguage},
      // languages
      {{"languages", "de-DE"}, "languages", "unexpected argument de-DE"},
      {{"languages", "--bogus"}, "languages", "unknown option --bogus"},
      // pipe, also as an editor starts it
      {{"-a", "--bogus"}, "pipe", "unknown option --bogus"},
      {{"-q"}, "pipe", "unknown option -q"},
      {{"pipe", "-d"}, "pipe", "--language needs a value"},
      {{"-a", "-d", "klingon"}, "pipe", "unknown language klingon" + noLanguage},
      {{"pipe", "--checker", checker(), "-d", "de"}, "pipe", "--checker excludes --language"},
      {{"pipe", "--encoding"}, "pipe", "--encoding needs a value"},
      // play
      {{"play"}, "play", "no FILE given"},
      {{"play", missing()}, "play", "FILE: " + missing() + ": no such file"},
      {{"play", checker()}, "play", "FILE: " + checker() + ": a directory, not a file"},
      {{"play", "--dictionaries", missing(), file()},
       "play",
       "--dictionaries: " + missing() + ": no such directory"},
      {{"play", "--checker", checker(), "--dictionaries", checker(), file()},
       "play",
       "--dictionaries excludes --checker"},
      {{"play", "--language", "xx", file()}, "play", "unknown language xx" + noLanguage},
      {{"play", "--team"}, "play", "--team needs a value"},
  };
  // The checks in the loop are EXPECT, not ASSERT, so one wrong message doesn't hide the results
  // of the rows after it.
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE(::testing::PrintToString(mistake));
    const CliResult r = run(mistake.args);
    // An empty command must not leave a trailing blank: it gives "lexivet-cli", while "dict build"
    // gives "lexivet-cli dict build". The same string starts the message and forms the help
    // pointer, so a subcommand must point to its own help and not to that of dict.
    const std::string command =
        "lexivet-cli" + (mistake.command.empty() ? "" : " " + mistake.command);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    // Comparing the whole of standard error also rules out extra lines. For {"check", "-x"} it
    // must be "lexivet-cli check: unknown option -x", a newline, "Run 'lexivet-cli check --help'
    // for usage." and a final newline.
    EXPECT_EQ(r.err, command + ": " + mistake.what + "\nRun '" + command + " --help' for usage.\n");
  }
}

TEST_F(UsageErrors, HelpAndTheVersionExitZeroEvenBesideAMistake) {
  // Several of these would be refused without the help option: dict build has no word list, play
  // names a file that does not exist, xml is no format and 0 is below the range of --most. Help
  // has to win wherever it stands, also before a later argument as in the last row.
  const std::vector<std::string> asks[] = {
      {"--help"},
      {"--version"},
      {"check", "--help"},
      {"dict", "build", "-h"},
      {"languages", "--help"},
      {"play", missing(), "--help"},
      {"check", "--format", "xml", "--help"},
      {"suggest", "--most", "0", "-h", "teh"},
  };
  for (const auto& args : asks) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliResult r = run(args);
    EXPECT_EQ(r.exitCode, 0);
    // Only that something is printed is checked, so the help text can be reworded without touching
    // this test.
    EXPECT_NE(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
}  // namespace lexivet::testing
