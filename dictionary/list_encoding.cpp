/*
 * Converts the bytes of a word list to UTF-8 by way of UTF-16, using ICU. The file reader takes in
 * the whole file, passes its bytes to the converter, and puts the file's name before any refusal.
 */
#include "dictionary/list_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace lexivet::dictionary {

namespace {

// unique_ptr does not call this for a null pointer, so a failed ucnv_open closes nothing.
struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

}  // namespace

// An empty name counts as UTF-8. ICU's comparison ignores case and hyphens, so "utf8" matches too.
bool isUtf8Encoding(std::string_view encoding) {
  if (encoding.empty()) return true;
  const std::string name(encoding);
  return ucnv_compareNames(name.c_str(), "UTF-8") == 0;
}

host::Result<void> toUtf8From(std::string_view encoding, std::string_view bytes,
                              std::string& utf8) {
  const std::string name(encoding);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) return host::refused("unknown encoding " + name);
  // Bytes that are not of the encoding are refused, not replaced: the list would be wrong.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  // No encoding ICU has turns one byte into more than two UTF-16 units.
  std::vector<UChar> wide(bytes.size() * 2 + 16);
  UChar* target = wide.data();
  const char* source = bytes.data();
  // The `true` marks the input as complete, so a character cut off at the end is an error. ICU
  // calls do nothing when handed a failed status, so a failure to set the callback also shows up
  // below.
  ucnv_toUnicode(converter.get(), &target, wide.data() + wide.size(), &source,
                 bytes.data() + bytes.size(), nullptr, true, &status);
  if (U_FAILURE(status)) {
    return host::refused("byte " + std::to_string(source - bytes.data()) + " is not " + name);
  }
  const auto units = static_cast<int32_t>(target - wide.data());
  int32_t length = 0;
  status = U_ZERO_ERROR;
  // This first call only measures: "é" is one unit here and gives length 2. It reports an overflow
  // for want of a buffer, hence the status reset before the real conversion.
  u_strToUTF8(nullptr, 0, &length, wide.data(), units, &status);
  utf8.assign(static_cast<std::size_t>(length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), length, &length, wide.data(), units, &status);
  if (U_FAILURE(status)) {
    return host::refused(std::string("cannot be made UTF-8: ") + u_errorName(status));
  }
  return {};
}

host::Result<void> readAsUtf8(const std::filesystem::path& file, std::string_view encoding,
                              std::string& utf8) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) return host::refused("cannot read " + file.string());
  if (auto converted = toUtf8From(encoding, bytes.view(), utf8); !converted) {
    return host::refused(file.string() + ": " + converted.why());
  }
  return {};
}

}  // namespace lexivet::dictionary
