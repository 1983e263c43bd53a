/*
 * Turns a name into text that stays one unambiguous part of a colon-separated line, putting it in
 * quotation marks only when its own characters would mislead a reader.
 */
#include "app/positions_text.h"

#include <algorithm>
#include <array>

#include "host/text.h"

namespace lexivet::cli {

namespace {

// C0, DEL and C1: what a terminal may take for the start of an escape sequence.
bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool needsQuotes(const host::Text& name) {
  // A quotation mark further on needs no quoting, as only a leading one looks like the start of a
  // quoted name.
  if (!name.empty() && name.front() == U'"') return true;
  return std::ranges::any_of(name, [](char32_t c) { return c == U':' || isControl(c); });
}

void appendEscape(char32_t c, std::string& out) {
  switch (c) {
    case U'"':
      out += "\\\"";
      return;
    case U'\\':
      out += "\\\\";
      return;
    case U'\b':
      out += "\\b";
      return;
    case U'\f':
      out += "\\f";
      return;
    case U'\n':
      out += "\\n";
      return;
    case U'\r':
      out += "\\r";
      return;
    case U'\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (isControl(c)) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out += "\\u00";
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
    return;
  }
  out += host::toUtf8(host::TextView(&c, 1));
}

}  // namespace

std::string positionsName(std::string_view utf8) {
  const host::Text name = host::text(utf8);
  if (!needsQuotes(name)) return host::toUtf8(name);
  std::string out = "\"";
  for (char32_t c : name) appendEscape(c, out);
  return out + "\"";
}

}  // namespace lexivet::cli
