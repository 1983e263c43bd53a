// Unicode text as the host counts it: one element per code point, so sizes, positions and caret
// offsets are code-point counts. ICU stays behind these functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexivet::host {

using Text = std::u32string;
using TextView = std::u32string_view;

[[nodiscard]] std::string toUtf8(TextView text);
// The same into `out`, replacing what it held: a buffer kept for it allocates only to grow.
void toUtf8(TextView text, std::string& out);

// Where UTF-8 input first goes wrong: a 1-based line and a 1-based column in code points.
struct Utf8Error {
  std::size_t line = 0;
  std::size_t column = 0;
};

// Decodes UTF-8; ill-formed input yields nullopt and, when `error` is given, where it broke.
[[nodiscard]] std::optional<Text> fromUtf8(std::string_view utf8, Utf8Error* error = nullptr);

// True when the bytes are UTF-8 that `fromUtf8` would take.
[[nodiscard]] bool isWellFormedUtf8(std::string_view utf8);

// Decodes UTF-8 that is known to be well formed (literals, our own files); ill-formed bytes
// become U+FFFD.
[[nodiscard]] Text text(std::string_view utf8);
// The same into `out`, replacing what it held.
void text(std::string_view utf8, Text& out);

// Case mapping of whole words, as ICU does it for no particular language: the final sigma of
// "ΟΔΌΣ" lowers to "ς", "ß" uppers to "SS", so the length may change.
[[nodiscard]] Text lower(TextView text);
// The same into `out`, replacing what it held.
void lower(TextView text, Text& out);
[[nodiscard]] Text upper(TextView text);
// The first character in title case, the rest as it is: "paris" gives "Paris".
[[nodiscard]] Text capitalFirst(TextView text);
// The first character in title case, the rest in lower case: "AMERICA'S" gives "America's".
[[nodiscard]] Text capitalised(TextView text);
// True when the text has letters with case and all of them are capitals: "PARIS", "R2D2".
[[nodiscard]] bool isAllCapitals(TextView text);

// The text in Unicode normalization form C, in which the system compares texts: "e" with a
// combining acute accent becomes one "é".
[[nodiscard]] Text nfc(TextView text);
[[nodiscard]] std::string nfcUtf8(std::string_view utf8);
// True when the text holds only characters below U+0300, which are in NFC however they stand.
[[nodiscard]] bool surelyNfc(std::string_view utf8);
[[nodiscard]] bool surelyNfc(TextView text);
// True when the UTF-8 (well formed) is in NFC, told by ICU in place, with no copy of it.
[[nodiscard]] bool isNfc(std::string_view utf8);

// Letters, the marks that go with them, and digits: what a typed word is made of.
[[nodiscard]] bool isLetterOrDigit(char32_t c);

// True for the empty text and for text made only of white space.
[[nodiscard]] bool isBlank(TextView text);

// ASCII letters in lower case: for names (fields, objects), which are ASCII identifiers.
[[nodiscard]] std::string lowerAscii(std::string_view name);

// Comparison that ignores letter case (full case folding).
[[nodiscard]] bool equalsIgnoringCase(TextView a, TextView b);

// The text as caseless matching compares it: case folded (full folding) and in NFC, so that
// "STRASSE" and "Straße" give the same, and "Café" is found in "CAFÉ" however either is written.
[[nodiscard]] Text caseFolded(TextView text);

// The character's code in the OEM code page 437; 0 when it has none there.
[[nodiscard]] int oemCode(char32_t c);

// The pieces between separator characters, in order, empty pieces kept: "\a\\b" split at '\'
// gives "", "a", "", "b".
[[nodiscard]] std::vector<Text> breakapart(TextView text, TextView separators);

// 1-based position of the first occurrence of `needle` at or after `from` (1-based); 0 when
// absent or when `needle` is empty.
[[nodiscard]] std::size_t search(TextView haystack, TextView needle, std::size_t from = 1);

// The host's subStr: `length` characters from the 1-based `start`, clipped to the text.
[[nodiscard]] Text subStr(TextView text, std::size_t start, std::size_t length);

}  // namespace lexivet::host
