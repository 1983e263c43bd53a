/*
 * Turns bytes of a named encoding into text and back through an ICU converter, with UTF-16 as the
 * step between. A TextEncoding comes from named, which opens the converter, and owns it until
 * destroyed or moved from. Both directions use that one converter and reset their side of it
 * first, so each call stands alone; UTF-8 bypasses it for the functions of host/text.h.
 */
#include "host/text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <vector>

namespace lexivet::host {

void TextEncoding::Closer::operator()(UConverter* converter) const {
  ucnv_close(converter);
}

TextEncoding::TextEncoding(UConverter* converter, bool utf8) : converter_(converter), utf8_(utf8) {}
TextEncoding::TextEncoding(TextEncoding&&) noexcept = default;
TextEncoding& TextEncoding::operator=(TextEncoding&&) noexcept = default;
TextEncoding::~TextEncoding() = default;

Result<TextEncoding> TextEncoding::named(std::string_view name) {
  const std::string wanted(name);
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(wanted.c_str(), &status);
  if (U_FAILURE(status) || converter == nullptr) {
    return refused("unknown encoding " + wanted);
  }
  // The name is read back from the converter, so an alias such as "utf8" sets the flag too.
  const bool utf8 = ucnv_compareNames(ucnv_getName(converter, &status), "UTF-8") == 0;
  // A character with no code in the encoding is refused rather than written as a '?'.
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  return TextEncoding(converter, utf8);
}

// A character's bytes must come in one call, since nothing is carried over to the next.
Text TextEncoding::decode(std::string_view bytes) {
  if (utf8_) return text(bytes);
  std::vector<UChar> wide(bytes.size() * 2 + 1);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter_.get());
  const int32_t units =
      ucnv_toUChars(converter_.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &status);
  // When the conversion as a whole fails, nothing decoded is kept: three bytes give three U+FFFD.
  if (U_FAILURE(status)) return Text(bytes.size(), U'\uFFFD');
  Text out(static_cast<std::size_t>(units), U'\0');
  int32_t length = 0;
  u_strToUTF32WithSub(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()),
                      &length, wide.data(), units, 0xFFFD, nullptr, &status);
  // `out` had an element for each UTF-16 unit; a surrogate pair fills only one, so the surplus is
  // cut off.
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::optional<std::string> TextEncoding::encode(TextView text) {
  if (utf8_) return toUtf8(text);
  UErrorCode status = U_ZERO_ERROR;
  // Two units for each code point is the most UTF-16 needs, with one more for the terminator.
  std::vector<UChar> wide(text.size() * 2 + 1);
  int32_t units = 0;
  u_strFromUTF32(wide.data(), static_cast<int32_t>(wide.size()), &units,
                 reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()),
                 &status);
  if (U_FAILURE(status)) return std::nullopt;
  std::string out(static_cast<std::size_t>(units) * 4 + 1, '\0');
  ucnv_resetFromUnicode(converter_.get());
  const int32_t length = ucnv_fromUChars(
      converter_.get(), out.data(), static_cast<int32_t>(out.size()), wide.data(), units, &status);
  // The stop callback set in named makes a character without a code end here as a failure, and so
  // does output that outgrows the four bytes allowed for each unit.
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace lexivet::host
