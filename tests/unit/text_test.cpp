#include "host/text.h"

#include <gtest/gtest.h>

namespace lexivet::host {
namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  // One character of each UTF-8 length, one to four bytes: ten bytes decode to four code points.
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  const auto decoded = fromUtf8(utf8);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), 4u);
  EXPECT_EQ(toUtf8(*decoded), utf8);
}

TEST(Utf8, IllFormedInputSaysWhere) {
  struct Case {
    std::string input;
    std::size_t line, column;
  };
  // Lines and columns count from one and point at the start of the bad sequence, not at the byte
  // that broke it: after "th" that is column 3.
  const Case cases[] = {
      {"\xFF", 1, 1},
      {"ab\xC3", 1, 3},                    // truncated sequence at the end
      {"one\ntwo\nth\xE2\x28\xA1", 3, 3},  // bad continuation on line 3
      {"\xED\xA0\x80", 1, 1},              // an encoded surrogate
  };
  for (const Case& c : cases) {
    Utf8Error error;
    EXPECT_FALSE(fromUtf8(c.input, &error)) << c.input;
    EXPECT_EQ(error.line, c.line) << c.input;
    EXPECT_EQ(error.column, c.column) << c.input;
  }
}

TEST(CaseMapping, MapsWholeWords) {
  EXPECT_EQ(lower(U"HeLLo"), U"hello");
  EXPECT_EQ(lower(U"ΟΔΌΣ"), U"οδός");  // the final sigma, known only from the whole word
  // The result can be longer than the input: six letters become seven.
  EXPECT_EQ(upper(U"straße"), U"STRASSE");
  EXPECT_EQ(upper(U"éa"), U"ÉA");
  EXPECT_EQ(capitalFirst(U"paris"), U"Paris");
  EXPECT_EQ(capitalFirst(U"ǆungla"), U"ǅungla");  // title case, not capitals
  EXPECT_EQ(capitalised(U"AMERICA'S"), U"America's");
  EXPECT_EQ(capitalised(U"ΟΔΌΣ"), U"Οδός");
  EXPECT_TRUE(isAllCapitals(U"PARIS"));
  EXPECT_TRUE(isAllCapitals(U"STRASSE"));
  EXPECT_FALSE(isAllCapitals(U"pARIS"));
  // Text without letters does not count as capitals.
  EXPECT_FALSE(isAllCapitals(U"42"));
}

TEST(Normalization, ComposesAsNfc) {
  EXPECT_EQ(nfc(U"cafe\u0301"), U"caf\u00E9");
  EXPECT_EQ(nfc(U"caf\u00E9"), U"caf\u00E9");
  EXPECT_EQ(nfcUtf8("cafe\xCC\x81"), "caf\xC3\xA9");
  EXPECT_TRUE(surelyNfc("caf\xC3\xA9"));
  EXPECT_FALSE(surelyNfc("cafe\xCC\x81"));
  // Above U+0300 ICU decides: the ohm sign becomes omega, a Hangul syllable stays one.
  EXPECT_TRUE(isNfc("caf\xC3\xA9 \xCE\xA9 \xEA\xB0\x80 \xE2\x80\x99"));
  EXPECT_FALSE(isNfc("cafe\xCC\x81"));
  EXPECT_FALSE(isNfc("\xE2\x84\xA6"));
  EXPECT_FALSE(isNfc("\xE1\x84\x80\xE1\x85\xA1"));
}

TEST(OemCode, UsesCodePage437) {
  EXPECT_EQ(oemCode(U'A'), 65);
  EXPECT_EQ(oemCode(U'\''), 39);
  EXPECT_EQ(oemCode(U'é'), 130);
  EXPECT_EQ(oemCode(U'Ç'), 128);
  EXPECT_EQ(oemCode(U'€'), 0);  // not in the code page
}

TEST(Breakapart, KeepsEmptyPieces) {
  EXPECT_EQ(breakapart(U"\\tmp\\\\x", U"\\"), (std::vector<Text>{U"", U"tmp", U"", U"x"}));
  EXPECT_EQ(breakapart(U"", U"\\"), (std::vector<Text>{U""}));
  // The second argument is a set of delimiters: as one string, " ," occurs nowhere in this text.
  EXPECT_EQ(breakapart(U"a b,c", U" ,"), (std::vector<Text>{U"a", U"b", U"c"}));
}

TEST(SearchAndSubStr, CountCodePointsFromOne) {
  EXPECT_EQ(search(U"my adress", U"adress"), 4u);
  EXPECT_EQ(search(U"é adress", U"adress"), 3u);
  EXPECT_EQ(search(U"abc", U"x"), 0u);
  // The search starts at 2 and so passes the match at 1, but the result still counts from the
  // start of the text.
  EXPECT_EQ(search(U"abab", U"ab", 2), 3u);
  // A length past the end is cut to what is there: the ninth character is the last.
  EXPECT_EQ(subStr(U"my adress", 9, 17), U"s");
  EXPECT_EQ(subStr(U"abc", 4, 1), U"");
}

}  // namespace
}  // namespace lexivet::host
