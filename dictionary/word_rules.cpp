#include "dictionary/word_rules.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace lexivet::dictionary {

namespace {

constexpr char32_t kRightSingleQuotationMark = 0x2019;
constexpr char32_t kModifierLetterApostrophe = 0x02BC;
constexpr char32_t kSoftHyphen = 0x00AD;
constexpr char32_t kZeroWidthSpace = 0x200B;

bool isApostrophe(char32_t c) {
  return c == U'\'' || c == kRightSingleQuotationMark || c == kModifierLetterApostrophe;
}

}  // namespace

CharClass detail::classOfWide(char32_t c) {
  if (isApostrophe(c)) return CharClass::Apostrophe;
  // A format character, but a space: it is there to let a line break between words.
  if (c == kZeroWidthSpace) return CharClass::Break;
  const auto category = U_GET_GC_MASK(static_cast<UChar32>(c));
  // Format characters stay inside the words they are typed in: a soft hyphen, the joiners that
  // Persian and the Indic scripts need.
  return (category & (U_GC_L_MASK | U_GC_M_MASK | U_GC_CF_MASK)) != 0 ? CharClass::Word
                                                                      : CharClass::Break;
}

bool detail::isFormatCharacter(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_FORMAT_CHAR;
}

bool isWord(host::TextView token) {
  return std::ranges::any_of(token, shows);
}

std::vector<WordSpan> cutWords(host::TextView text) {
  std::vector<WordSpan> words;
  const auto keep = [&](WordSpan w) {
    if (isWord(text.substr(w.start, w.length))) words.push_back(w);
  };
  WordCutter cutter;
  for (std::size_t at = 0; at < text.size(); ++at) cutter.feed(text[at], at, keep);
  cutter.finish(keep);
  return words;
}

std::optional<WordSpan> findWord(host::TextView text, host::TextView word, std::size_t from) {
  if (word.empty()) return std::nullopt;
  const host::Text wanted = host::nfc(word);
  for (const WordSpan& w : cutWords(text)) {
    if (w.start < from) continue;
    const host::TextView candidate = text.substr(w.start, w.length);
    if (candidate == wanted || host::nfc(candidate) == wanted) return w;
  }
  return std::nullopt;
}

bool isLookupForm(host::TextView word) {
  // Below the soft hyphen there is no apostrophe but the ASCII one, and text is in NFC.
  for (char32_t c : word) {
    if (c >= kSoftHyphen) return false;
  }
  return true;
}

host::Text lookupForm(host::TextView word) {
  host::Text out = host::nfc(word);
  // A soft hyphen only shows where the word may break.
  std::erase(out, kSoftHyphen);
  for (char32_t& c : out) {
    if (isApostrophe(c)) c = U'\'';
  }
  return out;
}

}  // namespace lexivet::dictionary
