// Text in an encoding that ICU's converters know (UTF-8, ISO-8859-1, windows-1252, ...), both
// ways, for a program that talks to another in the other's encoding.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/result.h"
#include "host/text.h"

struct UConverter;

namespace lexivet::host {

class TextEncoding {
 public:
  // Refused for a name that ICU does not know.
  [[nodiscard]] static Result<TextEncoding> named(std::string_view name);
  TextEncoding(TextEncoding&&) noexcept;
  TextEncoding& operator=(TextEncoding&&) noexcept;
  ~TextEncoding();

  [[nodiscard]] bool isUtf8() const { return utf8_; }

  // The bytes as text; what is not of the encoding becomes the substitute character (U+FFFD).
  [[nodiscard]] Text decode(std::string_view bytes);
  // The text in the encoding; nullopt when one of its characters has no code there.
  [[nodiscard]] std::optional<std::string> encode(TextView text);

 private:
  struct Closer {
    void operator()(UConverter* converter) const;
  };
  TextEncoding(UConverter* converter, bool utf8);

  std::unique_ptr<UConverter, Closer> converter_;
  bool utf8_ = false;  // UTF-8 goes without the converter
};

}  // namespace lexivet::host
