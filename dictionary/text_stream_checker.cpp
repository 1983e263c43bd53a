#include "dictionary/text_stream_checker.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace lexivet::dictionary {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kEllipsis = 0x2026;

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

TextStreamChecker::TextStreamChecker(IsListed isListed, OnOccurrence onOccurrence)
    : isListed_(std::move(isListed)), onOccurrence_(std::move(onOccurrence)) {}

void TextStreamChecker::beginStream() {
  cutter_ = {};
  position_ = 0;
  token_.clear();
  blankBeyondKept_ = 0;
  held_.clear();
  line_ = 1;
  column_ = 1;
  afterCarriageReturn_ = false;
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
  cutter_.finish([this](WordSpan word) { endToken(word.length); });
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
    // A byte-order mark before the text is not of its first word.
    if (ch == kByteOrderMark && position_ == 0) continue;
    const WordPlace here{line_, column_};
    if (ch == U'\n' && afterCarriageReturn_) {
      // the LF of a CR LF: the line has ended already
    } else if (ch == U'\n' || ch == U'\r') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    afterCarriageReturn_ = ch == U'\r';
    cutter_.feed(ch, position_++, [this](WordSpan word) { endToken(word.length); });
    if (!cutter_.inWord()) continue;
    if (token_.empty()) tokenStart_ = here;
    if (token_.size() < kLongestWordKept) {
      token_.push_back(ch);
    } else if (host::isBlank(host::TextView(&ch, 1))) {
      ++blankBeyondKept_;
    }
  }
  return true;
}

void TextStreamChecker::endToken(std::size_t length) {
  // What follows the word (an apostrophe that turned out to be a quotation mark) is not of it.
  const bool cut = length > kLongestWordKept;
  token_.resize(std::min(length, kLongestWordKept));
  const bool blank = host::isBlank(token_) && blankBeyondKept_ == length - token_.size();
  if (cut) token_.push_back(kEllipsis);  // an ellipsis ends words: no whole word looks like it
  // Words equal in NFC are one word.
  if (!blank) {
    const host::Text normal = host::surelyNfc(token_) ? host::Text{} : host::nfc(token_);
    const host::TextView key = normal.empty() ? host::TextView(token_) : host::TextView(normal);
    std::uint32_t entry = 0;
    const bool first = seen_.insert(key, entry);
    // A word is looked up at its first occurrence only; later ones go by that verdict.
    const bool unlisted =
        first ? cut || !isListed_(token_) : onOccurrence_ && unlistedEntries_.contains(entry);
    if (first && unlisted) {
      ++unlistedCount_;
      if (onOccurrence_) {
        unlistedEntries_.insert(entry);
      } else {
        onUnlisted_(token_);
      }
    }
    if (onOccurrence_ && unlisted) onOccurrence_(token_, tokenStart_);
  }
  token_.clear();
  blankBeyondKept_ = 0;
}

}  // namespace lexivet::dictionary
