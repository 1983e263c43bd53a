// `lexivet-cli check`: the stream checker's tokens, order and UTF-8 errors in process, then the
// command itself as a process, for its lookups, output and exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "check/word_list.h"
#include "check_command_fixture.h"
#include "checker_directory.h"
#include "dictionary/text_stream_checker.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

// The unlisted words of `chunks`, one stream, as the stream checker hands them on.
struct StreamRun {
  explicit StreamRun(std::set<host::Text> listed)
      : listed_(std::move(listed)),
        checker_([this](const host::Text& w) { return listed_.contains(w); },
                 [this](const host::Text& w) { unlisted.push_back(host::toUtf8(w)); }) {}

  bool stream(const std::vector<std::string_view>& chunks) {
    checker_.beginStream();
    for (std::string_view chunk : chunks) {
      if (!checker_.feed(chunk)) return false;
    }
    return checker_.endStream();
  }

  std::set<host::Text> listed_;
  std::vector<std::string> unlisted;
  TextStreamChecker checker_;
};

TEST(TextStreamChecker, CutsAtTheDelimitersAndKeepsTheOrderOfFirstOccurrence) {
  struct Case {
    std::string text;
    std::vector<std::string> unlisted;
  };
  const Case cases[] = {
      {"the fox", {"fox"}},
      {"fox the fox Fox FOX", {"fox", "Fox", "FOX"}},  // case variants are distinct words
      {"b a b c a", {"b", "a", "c"}},
      // Each delimiter ends a word: blanks, digits and the punctuation of the word list.
      {"a\tb\nc\rd e!f\"g#h$i%j&k(l)m*n+o,p-q.r/s:t;u<v=w>x@y[z]A{B|C}D0E9F?G",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
        "r", "s", "t", "u", "v", "w", "x", "y", "z", "A", "B", "C", "D", "E", "F", "G"}},
      // These belong to words, as do letters and marks from 128 up.
      {"don't a\\b a^b a_b a`b a~b caf\xC3\xA9 na\xC3\xAFve",
       {"don't", "a\\b", "a^b", "a_b", "a`b", "a~b", "caf\xC3\xA9", "na\xC3\xAFve"}},
      // Quotation marks are not apostrophes; a byte-order mark starts no word.
      {"\xEF\xBB\xBF'About' students' \xE2\x80\x9CHi\xE2\x80\x9D", {"About", "students", "Hi"}},
      // Blank tokens (a form feed, a no-break space between delimiters) are never looked up.
      {"x \f \xC2\xA0 y", {"x", "y"}},
      // Control characters end words; format characters alone are no word.
      {"hello\fworld a\x1B[2Jb\x7F\x01_c", {"hello", "world", "a", "Jb", "_c"}},
      {"\xE2\x80\x8B \xE2\x81\xA0 \xC2\xAD\xEF\xBB\xBF q\xC2\xADr", {"q\xC2\xADr"}},
      {"", {}},
      {"  ,,  123 ", {}},
  };
  for (const Case& c : cases) {
    StreamRun run({U"the"});
    ASSERT_TRUE(run.stream({c.text})) << c.text;
    EXPECT_EQ(run.unlisted, c.unlisted) << c.text;
  }
}

TEST(TextStreamChecker, GivesTheWordListsTokensWhereverTheChunksAreCut) {
  // The same words as the check run's word list, for every place a chunk boundary can fall,
  // including inside two-, three- and four-byte characters.
  const std::string text =
      "Ünïcode wörds, \xE2\x82\xAC"
      "5 and \xF0\x9F\x98\x80 smiles; Ünïcode\n";
  std::vector<std::string> expected;
  for (const host::Text& w : check::distinctTokens(host::text(text))) {
    expected.push_back(host::toUtf8(w));
  }
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    StreamRun run({});
    ASSERT_TRUE(
        run.stream({std::string_view(text).substr(0, cut), std::string_view(text).substr(cut)}))
        << cut;
    EXPECT_EQ(run.unlisted, expected) << "cut at byte " << cut;
  }
}

TEST(TextStreamChecker, NamesTheLineAndColumnOfInvalidUtf8) {
  struct Case {
    std::vector<std::string_view> chunks;
    std::size_t line;
    std::size_t column;
  };
  const Case cases[] = {
      {{"ab\xFF"}, 1, 3},
      {{"one\ntwo th\xC3(ree"}, 2, 7},           // a lead byte without its continuation
      {{"\xC0\xAF"}, 1, 1},                      // an overlong form
      {{"ok \xED\xA0\x80"}, 1, 4},               // a surrogate
      {{"\xE2\x82\xAC\xE2\x82\xAC\x80"}, 1, 3},  // a stray continuation byte, after two
      {{"a\nb\n", "c\xFF"}, 3, 2},               // counted on across chunks
      {{"end \xE2\x82"}, 1, 5},                  // cut off by the end of the stream
      {{"x\xE2", "\x82", "y"}, 1, 2},            // a character cut twice, then broken
  };
  for (const Case& c : cases) {
    StreamRun run({});
    EXPECT_FALSE(run.stream(c.chunks));
    EXPECT_EQ(run.checker_.where().line, c.line) << c.chunks.front();
    EXPECT_EQ(run.checker_.where().column, c.column) << c.chunks.front();
  }
}

TEST(TextStreamChecker, EachStreamEndsItsLastWordAndWordsAreHandedOnOnce) {
  StreamRun run({});
  ASSERT_TRUE(run.stream({"ab"}));
  ASSERT_TRUE(run.stream({"cd ab"}));  // "ab" does not run on into "abcd"; seen already
  EXPECT_EQ(run.unlisted, (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(run.checker_.unlistedCount(), 2u);
}

TEST(TextStreamChecker, AWordTooLongForAnyListIsHandedOnOnceByItsFirstCharacters) {
  // 2 MB of one character, fed in blocks as the command reads a file.
  const std::string block(1 << 16, 'a');
  const std::vector<std::string_view> huge(32, block);
  const std::string kept(kLongestWordKept, 'a');
  const std::string shown = kept + "\xE2\x80\xA6";
  struct Case {
    std::string name;
    std::vector<std::string_view> chunks;
    std::vector<std::string> unlisted;
  };
  const std::string justOver = kept + "a";
  const std::string sameStart = " " + kept + "b ";
  const std::string otherStart = " b" + kept + " ";
  std::string softHyphens;
  for (int i = 0; i < 2000; ++i) softHyphens += "\xC2\xAD";
  const std::string softHyphensThenLetter = softHyphens + "x";
  const std::string quoted = kept + "aa' ";
  auto join = [](std::vector<std::string_view> a, const std::vector<std::string_view>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"a huge word", huge, {shown}},
      // Only the kept characters are remembered: words alike in them are one word.
      {"two words alike in their start", join(join(huge, {sameStart}), huge), {shown}},
      {"two words unlike in their start",
       join(join(huge, {otherStart}), huge),
       {shown, "b" + kept.substr(1) + "\xE2\x80\xA6"}},
      {"as long as is kept", {kept}, {kept}},
      // Flagged without a lookup, though the list holds it.
      {"one character more", {justOver}, {shown}},
      {"a quotation mark after it", {quoted}, {shown}},
      {"format characters alone", {softHyphens}, {}},
      {"format characters, then a letter",
       {softHyphensThenLetter},
       {softHyphens.substr(0, 2 * kLongestWordKept) + "\xE2\x80\xA6"}},
  };
  for (const Case& c : cases) {
    StreamRun run({host::text(justOver)});
    ASSERT_TRUE(run.stream(c.chunks)) << c.name;
    EXPECT_EQ(run.unlisted, c.unlisted) << c.name;
    EXPECT_EQ(run.checker_.unlistedCount(), c.unlisted.size()) << c.name;
  }
}

// The command as a process, over a small checker directory of its own.
class CheckCommand : public testing::CheckCommandFixture {
 protected:
  CheckCommand()
      : CheckCommandFixture(
            {"the", "hello", "Paris", "don't", "caf\xC3\xA9", "internationalization", "a"}) {}
};

TEST_F(CheckCommand, ListsUnlistedWordsOnceAsTheCheckLoopLooksThemUp) {
  struct Case {
    std::string text;
    std::string out;
    int exitCode;
  };
  const Case cases[] = {
      {"the hello Paris don't caf\xC3\xA9", "", 0},
      {"", "", 0},
      // As written, else in lower case: capitals find a lower-case entry, never the reverse.
      {"Hello HELLO hElLo The", "", 0},
      // A name in capitals is the name; mixed case is not.
      {"paris PARIS Paris pARIS", "paris\npARIS\n", 1},
      {"Don't DON'T CAF\xC3\x89", "", 0},
      // Prose as people write it: punctuation, curly quotes, dashes, no-break spaces, and an
      // accent typed as a combining mark.
      {"Paris? \xE2\x80\x9Chello\xE2\x80\x9D the\xE2\x80\x94"
       "don\xE2\x80\x99t "
       "'hello' the\xC2\xA0hello cafe\xCC\x81",
       "", 0},
      // 16 to 30 characters are looked up in words2; longer ones are always flagged.
      {"Internationalization internationalizationxxxxxxxxxxx", "internationalizationxxxxxxxxxxx\n",
       1},
      {"zed, the yak; zed-yak! 42nd Zed", "zed\nyak\nnd\nZed\n", 1},
  };
  for (const Case& c : cases) {
    const auto result = check({file("text.txt", c.text)});
    EXPECT_EQ(result.out, c.out) << c.text;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.text << "\n" << result.err;
  }
}

TEST_F(CheckCommand, TheIgnoreOptionsPassOverTheirWordsAndKeepTheOthersPlaces) {
  const std::string text = file("text.txt",
                                "NASA sent R2D2\nthe 3rd to https://exmple.org/pge, "
                                "a@exmple.org\nhello wrld ~/nots\n");
  struct Case {
    std::vector<std::string> flags;
    std::string out;
  };
  const Case cases[] = {
      {{},
       "1:1: NASA\n1:6: sent\n1:11: R\n1:13: D\n2:6: rd\n2:9: to\n"
       "2:12: https\n2:20: exmple\n2:27: org\n2:31: pge\n2:38: exmple\n"
       "2:45: org\n3:7: wrld\n3:12: ~\n3:14: nots\n"},
      // A capital letter alone is a word in capitals too.
      {{"--ignore-uppercase"},
       "1:6: sent\n2:6: rd\n2:9: to\n2:12: https\n"
       "2:20: exmple\n2:27: org\n2:31: pge\n2:38: exmple\n2:45: org\n"
       "3:7: wrld\n3:12: ~\n3:14: nots\n"},
      {{"--ignore-numbers"},
       "1:1: NASA\n1:6: sent\n2:9: to\n2:12: https\n2:20: exmple\n2:27: org\n"
       "2:31: pge\n2:38: exmple\n2:45: org\n3:7: wrld\n3:12: ~\n3:14: nots\n"},
      {{"--ignore-addresses"},
       "1:1: NASA\n1:6: sent\n1:11: R\n1:13: D\n2:6: rd\n2:9: to\n3:7: wrld\n"},
      {{"--ignore-uppercase", "--ignore-numbers", "--ignore-addresses"},
       "1:6: sent\n2:9: to\n3:7: wrld\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.flags;
    args.insert(args.end(), {"--format", "positions", text});
    const auto result = check(args);
    std::string out;
    // The places without the file's name before each.
    for (std::size_t at = 0; (at = result.out.find(text + ":", at)) != std::string::npos;) {
      const std::size_t end = result.out.find('\n', at);
      out += result.out.substr(at + text.size() + 1, end + 1 - at - text.size() - 1);
      at = end;
    }
    EXPECT_EQ(out, c.out) << ::testing::PrintToString(c.flags) << "\n" << result.err;
    EXPECT_EQ(result.exitCode, 1);
  }
}

TEST_F(CheckCommand, ReadsStandardInputWhenGivenNoFileOrADash) {
  const std::string text = file("in.txt", "hello wrld\nwrld agin\n");
  const std::string other = file("other.txt", "agin more");
  auto result = check({}, text);
  EXPECT_EQ(result.out, "wrld\nagin\n");
  EXPECT_EQ(result.exitCode, 1);
  // "-" among files: standard input in its place, words already listed not repeated.
  result = check({other, "-"}, text);
  EXPECT_EQ(result.out, "agin\nmore\nwrld\n");
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(CheckCommand, AnUnreadableFileIsAnErrorThatDoesNotStopTheOthers) {
  const std::string missing = (dir_.path() / "missing.txt").string();
  const std::string good = file("good.txt", "hello wrld");
  auto result = check({missing, good});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "wrld\n");
  EXPECT_NE(result.err.find("cannot read " + missing + ": No such file or directory"),
            std::string::npos)
      << result.err;

  result = check({dir_.path().string()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("cannot read " + dir_.path().string()), std::string::npos)
      << result.err;
}

TEST_F(CheckCommand, InvalidUtf8IsAnErrorWithItsLineAndColumn) {
  const std::string bad = file("bad.txt", "hello wrld\nthe \xFF\xFE more\n");
  auto result = check({bad});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "wrld\n");  // what came before the fault was checked
  EXPECT_NE(result.err.find(bad + ":2:5: not valid UTF-8"), std::string::npos) << result.err;

  result = check({}, bad);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("standard input:2:5: not valid UTF-8"), std::string::npos)
      << result.err;
}

TEST_F(CheckCommand, ACheckerDirectoryWithoutDictionariesIsAnError) {
  std::filesystem::remove(dir_.path() / "checker" / "words2.db");
  const auto result = check({file("text.txt", "hello")});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("cannot open the dictionaries"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

// A page of a novel as a word processor gives it (curly quotes, dashes, no-break spaces, a
// line in capitals), on the dictionaries that ship: every word flagged is one that the word
// list does not hold in any case.
TEST(CheckProse, FlagsNoListedWordOfAPageOfANovel) {
  testing::TempDir scratch;
  const auto result = testing::runCli(
      {"check", "--checker", LEXIVET_SHIPPED_CHECKER, "--private",
       (scratch.path() / "private").string(), LEXIVET_PROSE_DIR "/pride_and_prejudice.txt"},
      scratch.path());
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out,
            // In the order they stand: names the list does not have (Longbourn, Netherfield,
            // Bennet, Bingley, Meryton, Pemberley), italics written with underscores (which
            // belong to words), British spellings (endeavour, favourite), French (Vingt-un).
            "Longbourn\nNetherfield\nBennet\xE2\x80\x99s\nBingley\n"
            "_them_\n_did_\n_her_\n_begin_\n_more_\n"
            "endeavour\nMeryton\n_dined_\nVingt\nun\nfavourite\nPEMBERLEY\n");
}

}  // namespace
}  // namespace lexivet::dictionary
