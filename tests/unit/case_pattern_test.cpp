#include <gtest/gtest.h>

#include "dictionary/case_pattern.h"

namespace lexivet::dictionary {
namespace {

TEST(CasePattern, TheCorrectionTakesTheCaseOfEachOccurrence) {
  struct Case {
    std::u32string_view occurrence;
    std::u32string_view corrected;
    std::u32string_view correction;
    std::u32string_view expected;
  };
  const Case cases[] = {
      {U"recieve", U"recieve", U"receive", U"receive"},
      {U"Recieve", U"recieve", U"receive", U"Receive"},
      {U"RECIEVE", U"recieve", U"receive", U"RECEIVE"},
      {U"recieve", U"RECIEVE", U"RECEIVE", U"receive"},
      {U"Recieve", U"RECIEVE", U"RECEIVE", U"Receive"},
      {U"recieve", U"Recieve", U"Receive", U"receive"},
      // A correction with capitals of its own keeps them where the case says nothing else.
      {U"Mcdonald", U"mcdonald", U"McDonald", U"McDonald"},
      {U"MCDONALD", U"mcdonald", U"McDonald", U"MCDONALD"},
      {U"McDonnald", U"mcdonnald", U"McDonald", U"McDonald"},
      // ICU's mapping: ß in capitals is SS, the final sigma lowers as one.
      {U"STRASE", U"strase", U"straße", U"STRASSE"},
      {U"Οδοσ", U"οδοσ", U"οδός", U"Οδός"},
      {U"Ä", U"ä", U"ö", U"Ö"},
      // The change-to field left as the word was: every occurrence is passed over as it is.
      {U"Recieve", U"recieve", U"recieve", U"Recieve"},
      {U"RECIEVE", U"RECIEVE", U"receive", U"receive"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::toUtf8(inCaseOf(c.occurrence, c.corrected, c.correction)),
              host::toUtf8(c.expected))
        << host::toUtf8(c.occurrence) << " after " << host::toUtf8(c.corrected) << " -> "
        << host::toUtf8(c.correction);
  }
}

}  // namespace
}  // namespace lexivet::dictionary
