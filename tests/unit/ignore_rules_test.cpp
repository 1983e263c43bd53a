// The ignore rules: which words of a text each passes over, the same whether the text is at
// hand (the checker) or streams in cut anywhere (the command-line check).
#include <gtest/gtest.h>

#include <set>

#include "dictionary/ignore_rules.h"
#include "dictionary/ignoring_stream.h"
#include "dictionary/text_stream_checker.h"

namespace lexivet::dictionary {
namespace {

// The words of `text` left once the rules have passed over theirs, in text order.
std::vector<std::string> wordsLeft(const IgnoreRules& rules, const std::string& text) {
  const host::Text blanked = withoutIgnoredWords(rules, host::text(text));
  std::vector<std::string> words;
  for (const WordSpan& w : cutWords(blanked)) {
    words.push_back(host::toUtf8(blanked.substr(w.start, w.length)));
  }
  return words;
}

constexpr IgnoreRules kUppercase{.uppercase = true};
constexpr IgnoreRules kNumbers{.numbers = true};
constexpr IgnoreRules kAddresses{.addresses = true};

struct Case {
  IgnoreRules rules;
  std::string text;
  std::vector<std::string> left;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      // Off, nothing is passed over.
      {{},
       "NASA R2D2 3rd https://example.org",
       {"NASA", "R", "D", "rd", "https", "example", "org"}},
      {kUppercase, "NASA and Nasa, \xC3\x89T\xC3\x89 I", {"and", "Nasa"}},
      // A word with a small letter, or an apostrophe's s, is no word in capitals.
      {kUppercase, "NASA's DON'T iPHONE", {"NASA's", "iPHONE"}},
      // The digits the words run into, on either side, and no further than the next break.
      {kNumbers, "R2D2 3rd 42nd x1 the 7 dwarfs", {"the", "dwarfs"}},
      {kNumbers,
       "page-2 (4th) abc,5 r\xC3\xA9sum\xC3\xA9"
       "9",
       {"page", "abc"}},
      // Digits of another script count as digits.
      {kNumbers, "x\xD9\xA3y kept", {"kept"}},
      {kAddresses,
       "see https://example.org/recieve-page, or (www.exmple.com) now",
       {"see", "or", "now"}},
      {kAddresses, "mail someone@exmple.org or \"mailto:x@y.z\".", {"mail", "or"}},
      {kAddresses,
       "in /usr/shre ~/notes ./bild ../up C:\\Dta\\fle \\\\srv\\shr and",
       {"in", "and"}},
      // Not addresses: a slash between words, an @ alone, a colon after a word.
      {kAddresses, "and/or a @ b note: x@y", {"and", "or", "a", "b", "note", "x", "y"}},
      // The rules together.
      {{.uppercase = true, .numbers = true, .addresses = true},
       "NASA sent R2D2 to http://x.org today",
       {"sent", "to", "today"}},
  };
  return kCases;
}

TEST(IgnoreRules, PassOverTheWordsOfTheirKindAndNoOthers) {
  for (const Case& c : cases()) EXPECT_EQ(wordsLeft(c.rules, c.text), c.left) << c.text;
}

TEST(IgnoreRules, KeepEveryOtherWordInItsPlace) {
  const host::Text text = host::text("R2D2 \xC3\xA9t\xC3\xA9 NASA");
  const host::Text blanked = withoutIgnoredWords({.uppercase = true, .numbers = true}, text);
  EXPECT_EQ(blanked, host::text(" 2 2 \xC3\xA9t\xC3\xA9     "));
}

// The command-line check hands on what the checker would flag, wherever its chunks are cut.
TEST(IgnoringStream, PassesOverTheSameWordsWhereverTheStreamIsCut) {
  for (const Case& c : cases()) {
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      std::vector<std::string> handedOn;
      TextStreamChecker checker([](const host::Text&) { return false; },
                                [&](const host::Text& w) { handedOn.push_back(host::toUtf8(w)); });
      IgnoringStream stream(c.rules, checker);
      stream.beginStream();
      ASSERT_TRUE(stream.feed(std::string_view(c.text).substr(0, cut)));
      ASSERT_TRUE(stream.feed(std::string_view(c.text).substr(cut)));
      ASSERT_TRUE(stream.endStream());
      // Each word once, in the order of its first occurrence.
      std::vector<std::string> distinct;
      std::set<std::string> seen;
      for (const std::string& w : c.left) {
        if (seen.insert(w).second) distinct.push_back(w);
      }
      EXPECT_EQ(handedOn, distinct) << c.text << " cut at " << cut;
    }
  }
}

TEST(IgnoringStream, TextThatIsNoUtf8IsStillReportedWhereItIs) {
  TextStreamChecker checker([](const host::Text&) { return false; }, [](const host::Text&) {});
  IgnoringStream stream(kNumbers, checker);
  stream.beginStream();
  EXPECT_FALSE(stream.feed("R2D2 \xC3\xA9t\xC3\xA9\nab \xFF cd "));
  EXPECT_EQ(checker.where().line, 2u);
  EXPECT_EQ(checker.where().column, 4u);
}

}  // namespace
}  // namespace lexivet::dictionary
