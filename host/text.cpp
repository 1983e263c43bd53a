/*
 * Converts between UTF-8 and one-element-per-code-point text, and does the case mapping,
 * normalising, comparing and splitting that rest on that form. Work that needs Unicode's tables
 * goes through ICU's UTF-16 strings: unicodeString carries a text in and fromUnicodeString carries
 * it out. Cheap tests, isAscii and the two surelyNfc, come first and keep ordinary text away from
 * ICU. The functions keep no state between calls except the code page table that oemCode builds
 * once.
 */
#include "host/text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace lexivet::host {

std::string toUtf8(TextView text) {
  std::string out;
  toUtf8(text, out);
  return out;
}

// The ASCII prefix is written by index into a string sized for the whole text, then the string is
// cut back to that prefix and the rest is appended a character at a time.
void toUtf8(TextView text, std::string& out) {
  // ASCII, as most words are, a byte a character without a call into ICU's encoder.
  out.resize(text.size());
  std::size_t ascii = 0;
  for (; ascii < text.size() && text[ascii] < 0x80; ++ascii) {
    out[ascii] = static_cast<char>(text[ascii]);
  }
  out.resize(ascii);
  for (char32_t c : text.substr(ascii)) {
    std::array<uint8_t, U8_MAX_LENGTH> buffer{};
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer.data(), length, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    // A surrogate or a value above U+10FFFF has no UTF-8 form; the bytes of U+FFFD stand in for
    // it, so encoding doesn't fail.
    if (error) {
      out += "\xEF\xBF\xBD";
      continue;
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
  }
}

std::optional<Text> fromUtf8(std::string_view utf8, Utf8Error* error) {
  Text out;
  out.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      if (error != nullptr) *error = Utf8Error{line, column};
      return std::nullopt;
    }
    out.push_back(static_cast<char32_t>(c));
    if (c == U'\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return out;
}

bool isWellFormedUtf8(std::string_view utf8) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

Text text(std::string_view utf8) {
  Text out;
  text(utf8, out);
  return out;
}

void text(std::string_view utf8, Text& out) {
  out.clear();
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, i, length, c);
    out.push_back(static_cast<char32_t>(c));
  }
}

namespace {

bool isAscii(TextView text) {
  for (char32_t c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// The cast relies on char32_t and UChar32 both being 32 bits wide. Characters above U+FFFF become
// two units in the result, so its length() is no code-point count.
icu::UnicodeString unicodeString(TextView text) {
  return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                       static_cast<int32_t>(text.size()));
}

// Sized by countChar32, not by length(), so that a surrogate pair takes one element. The buffer
// has no room for a terminator, which ICU reports only as a warning.
Text fromUnicodeString(const icu::UnicodeString& s) {
  Text out(static_cast<std::size_t>(s.countChar32()), U'\0');
  UErrorCode status = U_ZERO_ERROR;
  s.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), status);
  return out;
}

}  // namespace

Text lower(TextView text) {
  Text out;
  lower(text, out);
  return out;
}

// The root locale keeps the result independent of the machine's language: "I" gives "i" under a
// Turkish locale too. ICU gets the whole text, since a letter's lower case can depend on its
// neighbours.
void lower(TextView text, Text& out) {
  if (isAscii(text)) {
    out.assign(text);
    for (char32_t& c : out) {
      if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    }
    return;
  }
  out = fromUnicodeString(unicodeString(text).toLower(icu::Locale::getRoot()));
}

Text upper(TextView text) {
  Text out(text);
  if (isAscii(text)) {
    for (char32_t& c : out) {
      if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
    }
    return out;
  }
  return fromUnicodeString(unicodeString(text).toUpper(icu::Locale::getRoot()));
}

// Title case is not always upper case: "ß" gives "Ss" here but "SS" from upper, and the result may
// be longer than the text. Only the first code point goes to ICU, so the rest cannot change.
Text capitalFirst(TextView text) {
  if (text.empty()) return {};
  const Text first(text.substr(0, 1));
  Text title = isAscii(first) ? upper(first)
                              : fromUnicodeString(unicodeString(first).toTitle(
                                    nullptr, icu::Locale::getRoot(),
                                    U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT));
  return title + Text(text.substr(1));
}

// Lowering comes first, over the whole text, so that a final sigma is seen in its place; the other
// order would undo the capital.
Text capitalised(TextView text) {
  return capitalFirst(lower(text));
}

bool isAllCapitals(TextView text) {
  if (isAscii(text)) {
    bool capital = false;
    for (char32_t c : text) {
      if (c >= U'a' && c <= U'z') return false;
      capital = capital || (c >= U'A' && c <= U'Z');
    }
    return capital;
  }
  // Unchanged by upper means no small letter is left; changed by lower means there is at least one
  // capital, so digits alone don't count. "STRAßE" is refused because upper turns it into
  // "STRASSE".
  return upper(text) == text && lower(text) != text;
}

// False means only "not known": "ế" (U+1EBF) is in NFC and still gives false, so callers go on to
// ask ICU.
bool surelyNfc(TextView text) {
  // Below U+0300 every character is in NFC and none combines with another.
  for (char32_t c : text) {
    if (c >= 0x300) return false;
  }
  return true;
}

// Falls back to the text as it came whenever ICU reports a failure, so a caller gets a usable text
// either way.
Text nfc(TextView text) {
  if (surelyNfc(text)) return Text(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return Text(text);
  const icu::UnicodeString s = unicodeString(text);
  if (normalizer->isNormalized(s, status)) return Text(text);
  status = U_ZERO_ERROR;
  const icu::UnicodeString normal = normalizer->normalize(s, status);
  return U_FAILURE(status) ? Text(text) : fromUnicodeString(normal);
}

// The mask finds a byte with its top bit set in whatever byte order the word was loaded. The
// second loop starts again at the block that stopped the first and takes the rest bytewise;
// continuation bytes, 0x80 to 0xBF, pass it.
bool surelyNfc(std::string_view utf8) {
  // ASCII, eight bytes at a time, is the common case.
  std::size_t at = 0;
  for (; at + 8 <= utf8.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, utf8.data() + at, 8);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  // "\xCC\x80" is U+0300: bytes below 0xCC start only characters below it.
  for (; at < utf8.size(); ++at) {
    if (static_cast<unsigned char>(utf8[at]) >= 0xCC) return false;
  }
  return true;
}

bool isNfc(std::string_view utf8) {
  if (surelyNfc(utf8)) return true;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return true;  // as nfc leaves a text it cannot normalise
  const bool normal = normalizer->isNormalizedUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())), status);
  return U_FAILURE(status) || normal;
}

std::string nfcUtf8(std::string_view utf8) {
  return surelyNfc(utf8) ? std::string(utf8) : toUtf8(nfc(text(utf8)));
}

bool isBlank(TextView text) {
  for (char32_t c : text) {
    // ASCII white space is tab to carriage return and the space; the rest of ASCII is none.
    if (c < 0x80) {
      if (c == U' ' || (c >= U'\t' && c <= U'\r')) continue;
      return false;
    }
    if (!u_isUWhiteSpace(static_cast<UChar32>(c))) return false;
  }
  return true;
}

std::string lowerAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Folds but does not normalise: "Straße" equals "STRASSE", while "é" and "e" with a combining
// accent stay different. Use caseFolded where these must match.
bool equalsIgnoringCase(TextView a, TextView b) {
  if (a == b) return true;
  auto fold = [](TextView t) {
    icu::UnicodeString s = unicodeString(t);
    s.foldCase();
    return s;
  };
  return fold(a) == fold(b);
}

Text caseFolded(TextView text) {
  icu::UnicodeString s = unicodeString(nfc(text));
  s.foldCase();
  // Folding can take a composed character apart: "ǰ" folds to "j" and a combining caron, which
  // this second pass joins again.
  return nfc(fromUnicodeString(s));
}

namespace {

// Code page 437's upper half, decoded once through ICU's converter.
std::array<char32_t, 128> oemUpperHalf() {
  std::array<char32_t, 128> table{};
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("ibm-437", &status);
  if (U_FAILURE(status)) return table;
  for (int code = 128; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    std::array<UChar, 4> unit{};
    // ICU functions do nothing when handed a failed status, so one bad byte would otherwise blank
    // all the entries after it.
    status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter, unit.data(), unit.size(), &byte, 1, &status);
    if (U_SUCCESS(status) && n == 1) table[static_cast<std::size_t>(code - 128)] = unit[0];
  }
  ucnv_close(converter);
  return table;
}

}  // namespace

// Codes below 128 are returned as they are; others are found by position in the table: "é" is at
// index 2, so its code is 130. Unfilled entries cannot match, since c is at least 128 by then.
int oemCode(char32_t c) {
  if (c < 128) return static_cast<int>(c);
  static const std::array<char32_t, 128> table = oemUpperHalf();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == c) return static_cast<int>(i + 128);
  }
  return 0;
}

// The mark categories are asked for separately because a combining accent such as U+0301 is not
// alphabetic; without them a decomposed "é" would break a word in two.
bool isLetterOrDigit(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  return u_hasBinaryProperty(cp, UCHAR_ALPHABETIC) || u_isdigit(cp) ||
         (U_GET_GC_MASK(cp) & U_GC_M_MASK) != 0;
}

// Each character of `separators` splits by itself, and there is one piece more than there are
// separators found: "a,b;" split at ",;" gives "a", "b", "". An empty text gives one empty piece.
std::vector<Text> breakapart(TextView text, TextView separators) {
  std::vector<Text> pieces;
  Text piece;
  for (char32_t c : text) {
    if (separators.find(c) != TextView::npos) {
      pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  pieces.push_back(std::move(piece));
  return pieces;
}

// In "banana", "an" from 3 is looked for from index 2, found at index 3 and returned as 4. A
// `from` of 0 or past the end gives 0.
std::size_t search(TextView haystack, TextView needle, std::size_t from) {
  if (needle.empty() || from == 0) return 0;
  const auto at = haystack.find(needle, from - 1);
  return at == TextView::npos ? 0 : at + 1;
}

Text subStr(TextView text, std::size_t start, std::size_t length) {
  // Positions start at 1, so 0 names no character; the upper check also keeps substr from
  // throwing.
  if (start == 0 || start > text.size()) return {};
  return Text(text.substr(start - 1, length));
}

}  // namespace lexivet::host
