#include "dictionary/text_stream_checker.h"

#include <unicode/utf8.h>

#include "check/delimiters.h"

namespace lexivet::dictionary {

namespace {

// How many bytes at the end of `bytes` start a character that needs more than they hold.
std::size_t cutOffTail(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t needs = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return needs > back ? back : 0;
  }
  return 0;
}

}  // namespace

TextStreamChecker::TextStreamChecker(IsListed isListed, OnUnlisted onUnlisted)
    : isListed_(std::move(isListed)), onUnlisted_(std::move(onUnlisted)) {}

void TextStreamChecker::beginStream() {
  token_.clear();
  held_.clear();
  line_ = 1;
  column_ = 1;
}

bool TextStreamChecker::feed(std::string_view bytes) {
  // The decoder counts in 32 bits; a huge chunk goes in pieces, cut characters held as ever.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  if (bytes.size() > kPiece) {
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      if (!feed(bytes.substr(at, kPiece))) return false;
    }
    return true;
  }
  if (!held_.empty()) {
    joined_ = held_;
    joined_.append(bytes);
    held_.clear();
    bytes = joined_;
  }
  const std::size_t tail = cutOffTail(bytes);
  held_.assign(bytes.substr(bytes.size() - tail));
  return decode(bytes.substr(0, bytes.size() - tail));
}

bool TextStreamChecker::endStream() {
  if (!held_.empty()) {
    where_ = {line_, column_};
    return false;
  }
  endToken();
  return true;
}

bool TextStreamChecker::decode(std::string_view bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(data, i, length, c);
    if (c < 0) {
      where_ = {line_, column_};
      return false;
    }
    const auto ch = static_cast<char32_t>(c);
    if (ch == U'\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    if (check::isDelimiter(ch)) {
      endToken();
    } else {
      token_.push_back(ch);
    }
  }
  return true;
}

void TextStreamChecker::endToken() {
  if (token_.empty()) return;
  if (!host::isBlank(token_) && seen_.insert(token_).second && !isListed_(token_)) {
    ++unlisted_;
    onUnlisted_(token_);
  }
  token_.clear();
}

}  // namespace lexivet::dictionary
