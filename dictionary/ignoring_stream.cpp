#include "dictionary/ignoring_stream.h"

namespace lexivet::dictionary {

namespace {

// Beyond this much text without white space (an encoded blob) the rules see a stretch cut
// short, rather than the whole stream being held.
constexpr std::size_t kMostHeld = std::size_t{1} << 20;

constexpr std::string_view kAsciiSpaces = " \t\n\r\f\v";

}  // namespace

void IgnoringStream::beginStream() {
  held_.clear();
  checker_.beginStream();
}

bool IgnoringStream::feed(std::string_view bytes) {
  if (!rules_.any()) return checker_.feed(bytes);
  held_.append(bytes);
  const std::size_t lastSpace = held_.find_last_of(kAsciiSpaces);
  if (lastSpace == std::string::npos) {
    if (held_.size() < kMostHeld) return true;
    const bool fed = checker_.feed(held_);
    held_.clear();
    return fed;
  }
  const bool fed = pass(std::string_view(held_).substr(0, lastSpace + 1));
  held_.erase(0, lastSpace + 1);
  return fed;
}

bool IgnoringStream::endStream() {
  if (!held_.empty()) {
    const bool fed = pass(held_);
    held_.clear();
    if (!fed) return false;
  }
  return checker_.endStream();
}

bool IgnoringStream::pass(std::string_view bytes) {
  // Text that is no UTF-8 goes on as it is, for the checker to say where it goes wrong.
  if (!host::isWellFormedUtf8(bytes)) return checker_.feed(bytes);
  // A character written as a space counts one column as it did.
  host::toUtf8(withoutIgnoredWords(rules_, host::text(bytes)), blanked_);
  return checker_.feed(blanked_);
}

}  // namespace lexivet::dictionary
