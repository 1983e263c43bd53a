// `lexivet-cli pipe` (and `lexivet-cli -a`, `-l`, `-vv`) as a process, over a small checker
// directory: the Ispell pipe protocol's answers, offsets, commands, encodings and list mode, the
// dictionary names editors pass, and a word added meanwhile by another program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "checker_directory.h"
#include "dictionary/ispell_names.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::cli {
namespace {

namespace fs = std::filesystem;

const std::string kBanner =
    "@(#) International Ispell Version 3.1.20 (but really Lexivet " LEXIVET_VERSION ")\n";

class PipeCommand : public ::testing::Test {
 protected:
  PipeCommand() {
    testing::makeCheckerDirectory(checker(),
                                  {"hello", "world", "word", "the", "caf\xC3\xA9", "Paris"});
  }

  // The pipe (or `lexivet-cli ARGS` when `args` begins with an Ispell option) with `input`.
  testing::CliResult run(const std::string& input, std::vector<std::string> args = {"pipe"}) {
    args.insert(args.end(), {"--checker", checker().string(), "--private", privateDir().string()});
    std::ofstream(dir_.path() / "input", std::ios::binary) << input;
    return testing::runCli(args, dir_.path(), dir_.path() / "input");
  }

  // What the pipe answers to `input` after its banner; empty when it gave no banner.
  std::string answers(const std::string& input, std::vector<std::string> args = {"pipe"}) {
    const testing::CliResult r = run(input, std::move(args));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (!r.out.starts_with(kBanner)) return "no banner: " + r.out;
    return r.out.substr(kBanner.size());
  }

  testing::CliResult dict(const std::vector<std::string>& more) {
    std::vector<std::string> args{"dict"};
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), {"--checker", checker().string(), "--private", privateDir().string()});
    return testing::runCli(args, dir_.path());
  }

  [[nodiscard]] fs::path checker() const { return dir_.path() / "checker"; }
  [[nodiscard]] fs::path privateDir() const { return dir_.path() / "private"; }

  testing::TempDir dir_;
};

TEST_F(PipeCommand, AnswersEachWordAndEndsEachLineWithAnEmptyOne) {
  struct Case {
    std::string input;
    std::string answers;
  };
  const Case cases[] = {
      // * for a listed word, & with the count and the suggestions, # when none is near; the
      // offset counts from 0.
      {"hello wrold\n", "*\n& wrold 2 6: world, word\n\n"},
      {"teh xqzv\n", "& teh 1 0: the\n# xqzv 4\n\n"},
      // Two words run together: the suggestion holds both, the comma still ends it.
      {"helloworld wrold\n", "& helloworld 1 0: hello world\n& wrold 2 11: world, word\n\n"},
      // Cut and judged as the check does: case variants, names in capitals, apostrophes.
      {"Hello HELLO PARIS paris 'world'\n", "*\n*\n*\n& paris 1 18: Paris\n*\n\n"},
      // Offsets count characters, not bytes.
      {"caf\xC3\xA9 wrold\n", "*\n& wrold 2 5: world, word\n\n"},
      // ^ lets a line begin with anything, and counts in the offsets as the client sent it.
      {"^hello wrold\n", "*\n& wrold 2 7: world, word\n\n"},
      {"^*hello\n", "*\n\n"},
      // A line with no word, and a last line without its line break.
      {"\n, 42 !\n", "\n\n"},
      {"hello", "*\n\n"},
      {"hello\r\n", "*\n\n"},
      // Terse mode leaves the * answers out.
      {"!\nhello wrold\n%\nhello\n", "& wrold 2 6: world, word\n\n*\n\n"},
      // TeX mode passes commands over.
      {"+\n\\emph{wrold}\n-\n\\emph\n", "& wrold 2 6: world, word\n\n# \\emph 0\n\n"},
      // Commands that change nothing answer nothing.
      {"#\n~tex\n$$ra wrold,world\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(answers(c.input), c.answers) << c.input;
}

TEST_F(PipeCommand, AnswersALatin1LineInLatin1AndANamedEncodingAsNamed) {
  // Not UTF-8: read as ISO-8859-1, as Emacs sends it for its Latin-1 dictionaries, and answered
  // in it, suggestions included.
  EXPECT_EQ(answers("caf\xE9 wrold\ncafe \xE9t\xE9\ncaf\xC3\xA9\n"),
            "*\n& wrold 2 5: world, word\n\n& cafe 1 0: caf\xE9\n# \xE9t\xE9 5\n\n*\n\n");
  // Named, the encoding holds for every line: a byte that is not UTF-8 ends a word there.
  EXPECT_EQ(answers("caf\xE9s\n", {"pipe", "--encoding=utf-8"}),
            "& caf 1 0: caf\xC3\xA9\n# s 4\n\n");
  EXPECT_EQ(answers("caf\xE9\n", {"pipe", "-i", "ISO-8859-1"}), "*\n\n");
  const testing::CliResult r = run("hello\n", {"pipe", "--encoding=klingon"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "lexivet-cli pipe: unknown encoding klingon\n");
}

TEST_F(PipeCommand, AddsAcceptsAndRefusesWordsByCommand) {
  EXPECT_EQ(answers("*Zorg\nZorg zorg ZORG\n&MiXeD\nmixed Mixed\n@Qux\nQux QUX qux\n"),
            "*\n& zorg 2 5: Zorg, word\n*\n\n*\n*\n\n*\n*\n# qux 8\n\n");
  // * and & are in the custom dictionary for good, @ only for the pipe's session.
  EXPECT_EQ(dict({"list"}).out, "Zorg\nmixed\n");
  EXPECT_EQ(answers("Qux Zorg\n"), "# Qux 0\n*\n\n");
  EXPECT_EQ(dict({"lookup", "Zorg"}).out, "FOUND:  Zorg\n");

  // A word the check could never look up is told on standard error, and the pipe goes on.
  const testing::CliResult r = run("*two words\n*Zorg\nhello\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, kBanner + "*\n\n");
  EXPECT_EQ(r.err,
            "lexivet-cli pipe: \"two words\" is not added: it holds ' ', which ends a word\n");
}

TEST_F(PipeCommand, SuggestsWhatTheSuggestCommandSuggests) {
  const testing::CliResult suggested =
      testing::runCli({"suggest", "--most", "10", "--checker", checker().string(), "--private",
                       privateDir().string(), "wrold"},
                      dir_.path());
  const std::string expected = suggested.out.substr(0, suggested.out.size() - 1);
  EXPECT_EQ(answers("wrold\n"), "& wrold 2 0: " + expected + "\n\n");
}

TEST_F(PipeCommand, ListModeGivesEveryOccurrenceInOrder) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"pipe", "-l"}, std::vector<std::string>{"-l"}}) {
    const testing::CliResult r = run("wrold hello teh\nteh wrold\n\xE9t\xE9 caf\xE9", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "wrold\nteh\nteh\nwrold\n\xE9t\xE9\n");
  }
}

TEST_F(PipeCommand, IsStartedAsEditorsStartAnIspell) {
  // lexivet-cli -a is the pipe; -v and -vv print the version line alone, which Emacs reads.
  EXPECT_EQ(answers("hello wrold\n", {"-a", "-m", "-B"}), "*\n& wrold 2 6: world, word\n\n");
  for (const char* version : {"-v", "-vv"}) {
    const testing::CliResult r = run("", {version});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
  }
  // Ispell's options that make no difference here are taken.
  EXPECT_EQ(answers("hello\n", {"-a", "-C", "-S", "-p", "/nowhere/words", "-Tlatin1", "-W3"}),
            "*\n\n");
}

TEST_F(PipeCommand, SeesTheWordsThatAnotherProgramAddsMeanwhile) {
  const fs::path fifo = dir_.path() / "lines";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto pipe = testing::startCli(
      {"pipe", "--checker", checker().string(), "--private", privateDir().string()}, dir_.path(),
      {}, {.input = fifo}, "pipe");
  const int lines = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(lines, 0);
  const auto answered = [&](std::size_t size) {
    for (int i = 0; i < 500 && testing::fileContents(pipe.outFile()).size() < size; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return testing::fileContents(pipe.outFile());
  };
  ASSERT_EQ(write(lines, "Xqzv\n", 5), 5);
  ASSERT_EQ(answered(kBanner.size() + 9), kBanner + "# Xqzv 0\n\n");
  // No custom.db was there when the pipe started: the add makes it.
  ASSERT_EQ(dict({"add", "Xqzv"}).exitCode, 0);
  ASSERT_EQ(write(lines, "Xqzv Yqzv\n", 10), 10);
  ASSERT_EQ(answered(kBanner.size() + 18), kBanner + "# Xqzv 0\n\n*\n# Yqzv 5\n\n");
  // And one added to the custom dictionary that the pipe has open.
  ASSERT_EQ(dict({"add", "Yqzv"}).exitCode, 0);
  ASSERT_EQ(write(lines, "Yqzv\n", 5), 5);
  close(lines);
  const testing::CliResult r = testing::finishCli(pipe);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + "# Xqzv 0\n\n*\n# Yqzv 5\n\n*\n\n");
}

// An installed language of its own, for the names the editors give.
void makeLanguage(const fs::path& folder, const std::string& tag, const std::string& word) {
  testing::makeCheckerDirectory(folder / tag, {word});
  std::ofstream(folder / tag / "language.json")
      << R"({"tag": ")" << tag << R"(", "name": ")" << tag
      << R"(", "keyboard": "qwerty", "englishSounds": false, "letters": "", "elisions": []})";
}

TEST_F(PipeCommand, TakesTheDictionaryNamesThatEditorsPass) {
  const fs::path languages = dir_.path() / "languages";
  makeLanguage(languages, "de-DE",
               "Stra\xC3\x9F"
               "e");
  makeLanguage(languages, "en-GB", "colour");
  const std::vector<std::string> environment{"LEXIVET_LANGUAGES_DIR=" + languages.string()};
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"-a", "-d", "deutsch8"},
       "Stra\xDF"
       "e\n"},
      {{"-a", "-d", "de_DE"},
       "Stra\xC3\x9F"
       "e\n"},
      {{"-a", "--lang=german"},
       "Stra\xC3\x9F"
       "e\n"},
      {{"pipe", "-d", "british"}, "colour\n"},
      {{"-l", "-d", "en-GB"}, "colour\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_.path() / "input", std::ios::binary) << c.line;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--private", privateDir().string()});
    const testing::CliResult r = testing::finishCli(
        testing::startCli(args, dir_.path(), environment, {.input = dir_.path() / "input"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string expected = c.args.front() == "-l" ? "" : kBanner + "*\n\n";
    EXPECT_EQ(r.out, expected) << c.args[2];
  }
  const testing::CliResult r = testing::finishCli(testing::startCli(
      {"-a", "-d", "klingon", "--private", privateDir().string()}, dir_.path(), environment));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("unknown language klingon; installed: de-DE en-GB"), std::string::npos)
      << r.err;
}

TEST(IspellNames, BringsEditorsDictionaryNamesToTags) {
  const std::pair<std::string, std::string> cases[] = {
      {"american", "en-US"},
      {"English", "en-US"},
      {"british", "en-GB"},
      {"deutsch8", "de-DE"},
      {"german", "de-DE"},
      {"francais", "fr-FR"},
      {"svenska", "sv-SE"},
      {"norsk", "nb-NO"},
      {"castellano8", "es-ES"},
      // Other names are the installed languages' to resolve.
      {"de_DE", "de_DE"},
      {"fr", "fr"},
      {"klingon", "klingon"}};
  for (const auto& [name, tag] : cases) EXPECT_EQ(dictionary::tagOfDictionaryName(name), tag);
}

}  // namespace
}  // namespace lexivet::cli
