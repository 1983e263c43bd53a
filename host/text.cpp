#include "host/text.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <mutex>

namespace lexivet::host {

std::string toUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    std::array<uint8_t, U8_MAX_LENGTH> buffer{};
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer.data(), length, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (error) {
      out += "\xEF\xBF\xBD";
      continue;
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
  }
  return out;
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

Text text(std::string_view utf8) {
  Text out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, i, length, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

Text lower(TextView text) {
  Text out(text);
  for (char32_t& c : out) c = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
  return out;
}

Text upper(TextView text) {
  Text out(text);
  for (char32_t& c : out) c = upper(c);
  return out;
}

char32_t upper(char32_t c) {
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

bool isBlank(TextView text) {
  for (char32_t c : text) {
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

bool equalsIgnoringCase(TextView a, TextView b) {
  if (a == b) return true;
  auto fold = [](TextView t) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(t.data()),
                                                         static_cast<int32_t>(t.size()));
    s.foldCase();
    return s;
  };
  return fold(a) == fold(b);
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
    status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter, unit.data(), unit.size(), &byte, 1, &status);
    if (U_SUCCESS(status) && n == 1) table[static_cast<std::size_t>(code - 128)] = unit[0];
  }
  ucnv_close(converter);
  return table;
}

}  // namespace

int oemCode(char32_t c) {
  if (c < 128) return static_cast<int>(c);
  static const std::array<char32_t, 128> table = oemUpperHalf();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == c) return static_cast<int>(i + 128);
  }
  return 0;
}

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

std::size_t search(TextView haystack, TextView needle, std::size_t from) {
  if (needle.empty() || from == 0) return 0;
  const auto at = haystack.find(needle, from - 1);
  return at == TextView::npos ? 0 : at + 1;
}

Text subStr(TextView text, std::size_t start, std::size_t length) {
  if (start == 0 || start > text.size()) return {};
  return Text(text.substr(start - 1, length));
}

}  // namespace lexivet::host
