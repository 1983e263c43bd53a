// Host text counts code points, Qt text UTF-16 units: conversions, and offsets mapped both ways.
#pragma once

#include <QString>

#include <vector>

#include "host/text.h"

namespace lexivet::gui {

[[nodiscard]] QString toQString(host::TextView text);
[[nodiscard]] host::Text fromQString(const QString& text);

// The UTF-16 offset of each code-point offset of one text, from 0 to its size.
class Utf16Offsets {
 public:
  Utf16Offsets() = default;
  explicit Utf16Offsets(host::TextView text);
  [[nodiscard]] int utf16(std::size_t codePoint) const;
  // The code point that a UTF-16 offset lies in or before.
  [[nodiscard]] std::size_t codePoint(int utf16) const;

 private:
  std::vector<int> offsets_{0};
};

}  // namespace lexivet::gui
