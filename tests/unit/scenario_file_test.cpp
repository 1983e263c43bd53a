/*
 * Checks how scenario text is parsed: splitArguments turns one line into words or a reason for
 * refusing it, and parseScenario turns a whole text into commands with their line numbers, or sets
 * an error.
 */
#include "app/scenario/scenario_file.h"

#include <gtest/gtest.h>

namespace lexivet::scenario {
namespace {

TEST(ScenarioArguments, SplitAtBlanksWithQuotesAndEscapes) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  // The raw strings hand their backslashes to the splitter undecoded; a quoted "" must still count
  // as a word.
  const Case cases[] = {
      {"click Notes note 3", {"click", "Notes", "note", "3"}},
      {"  type   \"two words\"  ", {"type", "two words"}},
      {R"(expect value Notes note "say \"hi\"\\")",
       {"expect", "value", "Notes", "note", "say \"hi\"\\"}},
      {R"(field note "a\r\nb\tc")", {"field", "note", "a\r\nb\tc"}},
      {R"(expect status "")", {"expect", "status", ""}},
  };
  for (const Case& c : cases) {
    const auto words = splitArguments(c.line);
    ASSERT_TRUE(words) << c.line << ": " << words.why();
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

TEST(ScenarioArguments, MalformedLinesAreRefused) {
  // In order: a quote left open, an unknown escape, and text directly after a closing quote.
  for (const std::string line : {R"(type "open)", R"(type "a\q")", R"(type "a"b)"}) {
    const auto words = splitArguments(line);
    EXPECT_FALSE(words) << line;
    EXPECT_FALSE(words.why().empty()) << line;
  }
}

TEST(ScenarioFile, SkipsBlankAndCommentLinesKeepingLineNumbers) {
  std::optional<ParseError> error;
  const auto commands =
      parseScenario("# set-up\n\n  open checker\n\t# again\nexpect forms Lexivet\n", error);
  ASSERT_FALSE(error);
  ASSERT_EQ(commands.size(), 2u);
  // Counted from 1, skipped lines included: the comment and the blank are 1 and 2.
  EXPECT_EQ(commands[0].line, 3u);
  EXPECT_EQ(commands[1].line, 5u);
}

TEST(ScenarioFile, NamesTheLineOfAMalformedCommand) {
  std::optional<ParseError> error;
  const auto commands = parseScenario("open checker\ntype \"unfinished\n", error);
  // The valid first line yields no command either.
  EXPECT_TRUE(commands.empty());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 2u);
}

}  // namespace
}  // namespace lexivet::scenario
