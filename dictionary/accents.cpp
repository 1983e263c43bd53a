#include "dictionary/accents.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <vector>

namespace lexivet::dictionary {

namespace {

// Latin, Greek and Cyrillic with their extensions lie below this; above it a letter is its own
// base, which spares the table the scripts whose marks are not slips of a Latin keyboard.
constexpr char32_t kTableEnd = 0x2000;

struct Plain {
  char32_t letter;
  char32_t base;
};
constexpr std::array<Plain, 6> kNoDecomposition = {
    {{U'ł', U'l'}, {U'ø', U'o'}, {U'đ', U'd'}, {U'ħ', U'h'}, {U'ı', U'i'}, {U'ŀ', U'l'}}};

// Made once from ICU's canonical decompositions: a letter followed only by marks.
std::vector<char32_t> makeBases() {
  std::vector<char32_t> bases(kTableEnd);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  for (char32_t c = 0; c < kTableEnd; ++c) {
    bases[c] = c;
    icu::UnicodeString parts;
    if (c < 0xC0 || U_FAILURE(status) || !nfd->getDecomposition(static_cast<UChar32>(c), parts)) {
      continue;
    }
    const UChar32 first = parts.char32At(0);
    bool marksAfter = true;
    for (int32_t i = parts.moveIndex32(0, 1); i < parts.length(); i = parts.moveIndex32(i, 1)) {
      marksAfter = marksAfter && (U_GET_GC_MASK(parts.char32At(i)) & U_GC_M_MASK) != 0;
    }
    if (marksAfter && u_isalpha(first)) bases[c] = static_cast<char32_t>(first);
  }
  for (const Plain& p : kNoDecomposition) bases[p.letter] = p.base;
  return bases;
}

}  // namespace

char32_t baseLetter(char32_t c) {
  if (c < 0xC0 || c >= kTableEnd) return c;
  static const std::vector<char32_t> kBases = makeBases();
  return kBases[c];
}

std::u32string_view spelledOut(char32_t c) {
  switch (c) {
    case U'ß':
      return U"ss";
    case U'æ':
    case U'ä':
      return U"ae";
    case U'œ':
    case U'ö':
    case U'ø':
      return U"oe";
    case U'ü':
      return U"ue";
    case U'å':
      return U"aa";
    default:
      return {};
  }
}

bool accentSlip(char32_t typed, char32_t meant) {
  if (typed == meant) return false;
  if (baseLetter(typed) == baseLetter(meant)) return true;
  const std::u32string_view a = spelledOut(typed);
  const std::u32string_view b = spelledOut(meant);
  return (!a.empty() && a.front() == meant) || (!b.empty() && b.front() == typed);
}

namespace {

// ß, æ and œ have no base letter to leave them as; the others keep one letter.
bool spelledOutEvenWhenPlain(char32_t c) {
  return c == U'ß' || c == U'æ' || c == U'œ';
}

host::Text keyOf(host::TextView word, bool spellOutAll) {
  host::Text key;
  key.reserve(word.size() + 2);
  char32_t one = 0;
  for (const char32_t c : word) key += keyLetters(c, spellOutAll, one);
  return key;
}

}  // namespace

host::TextView keyLetters(char32_t c, bool spellOutAll, char32_t& one) {
  const std::u32string_view spelled = spelledOut(c);
  if (!spelled.empty() && (spellOutAll || spelledOutEvenWhenPlain(c))) return spelled;
  one = baseLetter(c);
  return {&one, 1};
}

host::Text plainKey(host::TextView word) {
  return keyOf(word, false);
}

host::Text spelledOutKey(host::TextView word) {
  return keyOf(word, true);
}

}  // namespace lexivet::dictionary
