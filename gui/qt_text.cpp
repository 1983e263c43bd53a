/*
 * Converts between UTF-32 and UTF-16, and maps offsets through a table of running sums.
 */
#include "gui/qt_text.h"

#include <algorithm>

namespace lexivet::gui {

QString toQString(host::TextView text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

host::Text fromQString(const QString& text) {
  return text.toStdU32String();
}

Utf16Offsets::Utf16Offsets(host::TextView text) {
  offsets_.reserve(text.size() + 1);
  int at = 0;
  for (char32_t c : text) {
    at += c > 0xFFFF ? 2 : 1;
    offsets_.push_back(at);
  }
}

int Utf16Offsets::utf16(std::size_t codePoint) const {
  return offsets_[std::min(codePoint, offsets_.size() - 1)];
}

// For U+1F600 followed by 'a', offsets_ is {0, 2, 3}; utf16 = 1 finds the 2 at index 1 and gives
// 0. Negative offsets are not allowed.
std::size_t Utf16Offsets::codePoint(int utf16) const {
  const auto after = std::upper_bound(offsets_.begin(), offsets_.end(), utf16);
  return static_cast<std::size_t>(after - offsets_.begin()) - 1;
}

}  // namespace lexivet::gui
