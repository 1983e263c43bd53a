#include "dictionary/text_stream_checker.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace lexivet::dictionary {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kEllipsis = 0x2026;
// From here up a character may compose with its neighbours; below it every text is in NFC.
constexpr char32_t kFirstCombiningMark = 0x300;

// What a byte tells the loops that cut words: ASCII, the bulk of any text, by its class, and
// anything else (a byte from 0x80 up) by decoding its character in full.
enum ByteKind : std::uint8_t { kWordByte, kBreakByte, kLineByte, kApostropheByte, kOtherByte };

constexpr std::array<ByteKind, 256> byteKinds() {
  std::array<ByteKind, 256> kinds{};
  kinds.fill(kOtherByte);
  for (unsigned c = 0; c < 128; ++c) {
    switch (detail::kAsciiClasses[c]) {
      case CharClass::Word:
        kinds[c] = kWordByte;
        break;
      case CharClass::Apostrophe:
        kinds[c] = kApostropheByte;
        break;
      case CharClass::Break:
        kinds[c] = c == '\n' || c == '\r' ? kLineByte : kBreakByte;
        break;
    }
  }
  return kinds;
}
constexpr std::array<ByteKind, 256> kByteKinds = byteKinds();
// After the bytes of a chunk: no character starts with it, so every loop stops there.
constexpr char kStop = '\xFF';
static_assert(kByteKinds[0xFF] == kOtherByte);

// The first byte from `at` on that is no ASCII letter, eight bytes at a time: most words are
// letters alone. Reads up to eight bytes past the one it stops at.
constexpr std::size_t kLetterWord = 8;
inline const unsigned char* pastLetters(const unsigned char* at) {
  if constexpr (std::endian::native != std::endian::little) return at;
  constexpr std::uint64_t kEach = 0x0101010101010101ULL;
  for (;; at += kLetterWord) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    // In a-z once A-Z is folded onto it; the high bit of each byte's answer, with no carry from
    // one byte into the next, since every sum stays below 0x100.
    const std::uint64_t folded = (bytes | 0x20 * kEach) & 0x7F * kEach;
    const std::uint64_t fromA = folded + (0x80 - 'a') * kEach;
    const std::uint64_t pastZ = folded + (0x80 - 'z' - 1) * kEach;
    const std::uint64_t notLetter = (~fromA | pastZ | bytes) & 0x80 * kEach;
    if (notLetter != 0) return at + std::countr_zero(notLetter) / 8;
  }
}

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

// The bytes of the first `characters` characters of well-formed UTF-8.
std::size_t bytesOfCharacters(std::string_view utf8, std::size_t characters) {
  std::size_t at = 0;
  for (; at < utf8.size(); ++at) {
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;
    if (characters-- == 0) break;
  }
  return at;
}

}  // namespace

TextStreamChecker::TextStreamChecker(IsListed isListed, OnUnlisted onUnlisted)
    : isListed_(std::move(isListed)), onUnlisted_(std::move(onUnlisted)) {}

TextStreamChecker::TextStreamChecker(IsListed isListed, OnOccurrence onOccurrence)
    : isListed_(std::move(isListed)),
      onOccurrence_(std::move(onOccurrence)),
      everyOccurrence_(static_cast<bool>(onOccurrence_)) {}

void TextStreamChecker::beginStream() {
  held_.clear();
  chunkStart_ = 0;
  skipped_ = 0;
  line_ = 1;
  lineStart_ = 0;
  afterCarriageReturn_ = false;
  inWord_ = false;
  carry_.clear();
  carryFull_ = false;
}

bool TextStreamChecker::feed(std::string_view bytes) {
  // A huge chunk goes in pieces, cut characters held as ever, so that the copy stays small.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  if (bytes.size() > kPiece) {
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      if (!feed(bytes.substr(at, kPiece))) return false;
    }
    return true;
  }
  chunkCopy_.assign(held_);
  chunkCopy_.append(bytes);
  const std::size_t tail = cutOffTail(chunkCopy_);
  const std::size_t size = chunkCopy_.size() - tail;
  held_.assign(chunkCopy_, size, tail);
  chunkCopy_.resize(size);
  // The stop, then bytes enough that a word read at any byte before the stop stays inside.
  chunkCopy_.append(kLetterWord, kStop);
  const auto* begin = reinterpret_cast<const unsigned char*>(chunkCopy_.data());
  return decode(begin, begin + size);
}

bool TextStreamChecker::endStream() {
  if (!held_.empty()) {
    where_ = {line_, chunkStart_ - skipped_ - lineStart_ + 1};
    return false;
  }
  if (inWord_) endToken();
  return true;
}

bool TextStreamChecker::decode(const unsigned char* at, const unsigned char* end) {
  chunk_ = at;
  if (afterCarriageReturn_ && at < end) {
    afterCarriageReturn_ = false;
    // The LF of a CR LF: the line has ended already.
    if (*at == '\n') lineStart_ = characterAt(++at);
  }
  // Runs of ASCII word bytes and of breaks in tight loops; everything else a character at a
  // time. The word rule is WordCutter's, kept in step byte by byte.
  for (;;) {
    if (!inWord_) {
      while (kByteKinds[*at] == kBreakByte) ++at;
      switch (kByteKinds[*at]) {
        case kWordByte:
          beginToken(at);
          break;
        case kLineByte:
          at = lineBreak(at, end);
          continue;
        case kApostropheByte:  // a quotation mark: no word is under way
          ++at;
          continue;
        default:
          if (at == end) break;
          at = decodeCharacter(at, end);
          if (at == nullptr) return false;
          continue;
      }
      if (at == end) break;
    }
    const unsigned char* run = at;
    at = pastLetters(at);
    while (kByteKinds[*at] == kWordByte) ++at;
    if (at != run) {
      apostrophe_ = false;  // one before the run stands inside the word
      nonBlank_ = true;
      wordEnd_ = offsetOf(at);
      wordEndSkipped_ = skipped_;
    }
    switch (kByteKinds[*at]) {
      case kBreakByte:
      case kLineByte:
        endToken();
        continue;
      case kApostropheByte:
        ++at;
        // A second apostrophe in a row: neither stands between two word characters.
        if (apostrophe_) {
          endToken();
        } else {
          apostrophe_ = true;
        }
        continue;
      default:
        if (at == end) break;
        at = decodeCharacter(at, end);
        if (at == nullptr) return false;
        continue;
    }
    break;
  }
  if (inWord_) keepToken(end);
  chunkStart_ += static_cast<std::size_t>(end - chunk_);
  return true;
}

const unsigned char* TextStreamChecker::decodeCharacter(const unsigned char* at,
                                                        const unsigned char* end) {
  const unsigned char* start = at;
  UChar32 c = *at;
  if (c < 0x80) {
    ++at;
  } else {
    int32_t length = 0;
    U8_NEXT(at, length, static_cast<int32_t>(end - at), c);
    if (c < 0) {
      where_ = {line_, characterAt(at) - lineStart_ + 1};
      return nullptr;
    }
    at += length;
  }
  const auto size = static_cast<std::size_t>(at - start);
  const auto ch = static_cast<char32_t>(c);
  // A byte-order mark before the text is not of its first word.
  if (ch == kByteOrderMark && characterAt(start) == 0) {
    skipped_ += size;
    return at;
  }
  const CharClass kind = classOf(ch);
  if (kind == CharClass::Word && !inWord_) beginToken(start);
  skipped_ += size - 1;
  switch (kind) {
    case CharClass::Word:
      if (apostrophe_) {
        apostrophe_ = false;
        nonBlank_ = true;  // the apostrophe is of the word
      }
      if (!nonBlank_ && shows(ch)) nonBlank_ = true;
      if (ch >= kFirstCombiningMark) mayNeedNfc_ = true;
      wordEnd_ = offsetOf(at);
      wordEndSkipped_ = skipped_;
      break;
    case CharClass::Apostrophe:
      // No apostrophe composes with anything: it leaves the word in NFC.
      if (!inWord_) break;
      if (apostrophe_) {
        endToken();
      } else {
        apostrophe_ = true;
      }
      break;
    case CharClass::Break:
      if (inWord_) endToken();
      break;
  }
  return at;
}

const unsigned char* TextStreamChecker::lineBreak(const unsigned char* at,
                                                  const unsigned char* end) {
  if (*at++ == '\r') {
    if (*at == '\n') {
      ++at;
    } else if (at == end) {
      afterCarriageReturn_ = true;  // the LF may start the next chunk
    }
  }
  ++line_;
  lineStart_ = characterAt(at);
  return at;
}

void TextStreamChecker::beginToken(const unsigned char* at) {
  inWord_ = true;
  apostrophe_ = false;
  nonBlank_ = false;
  mayNeedNfc_ = false;
  tokenStart_ = offsetOf(at);
  tokenSkipped_ = skipped_;
}

// The token ends at the end of its last word character.
inline void TextStreamChecker::endToken() {
  inWord_ = false;
  const std::size_t bytes = wordEnd_ - tokenStart_;
  // The common word: in this chunk, in NFC, short.
  if (nonBlank_ && !mayNeedNfc_ && tokenStart_ >= chunkStart_ && bytes <= kLongestWordKept) {
    const std::string_view word(reinterpret_cast<const char*>(chunk_) + (tokenStart_ - chunkStart_),
                                bytes);
    std::uint32_t entry = 0;
    const bool first = seen_.insertUtf8(word, entry);
    if (first || everyOccurrence_) handOn(word, entry, first, false);
    return;
  }
  endUncommonToken();
}

void TextStreamChecker::endUncommonToken() {
  if (nonBlank_) {
    const std::string_view word = tokenBytes();
    const std::size_t characters = (wordEnd_ - wordEndSkipped_) - (tokenStart_ - tokenSkipped_);
    if (characters > kLongestWordKept) {
      // Kept as its first characters and an ellipsis, which ends words: no whole word looks
      // like it.
      host::text(word.substr(0, bytesOfCharacters(word, kLongestWordKept)), written_);
      written_.push_back(kEllipsis);
      host::toUtf8(host::nfc(written_), key_);
      std::uint32_t entry = 0;
      const bool first = seen_.insertUtf8(key_, entry);
      handOn({}, entry, first, true);
    } else {
      // Words equal in NFC are one word.
      const bool normal = !mayNeedNfc_ || host::isNfc(word);
      if (!normal) key_ = host::nfcUtf8(word);
      std::uint32_t entry = 0;
      const bool first = seen_.insertUtf8(normal ? word : std::string_view(key_), entry);
      handOn(word, entry, first, false);
    }
  }
  carry_.clear();
  carryFull_ = false;
}

// `word` as written, at `entry` in seen_ (new there when `first`); a word `cut` short is in
// written_ already, and flagged without a lookup.
void TextStreamChecker::handOn(std::string_view word, std::uint32_t entry, bool first, bool cut) {
  if (first) {
    if (!cut) host::text(word, written_);
    // A word is looked up at its first occurrence only; later ones go by that verdict.
    if (!cut && isListed_(written_)) return;
    ++unlistedCount_;
    if (!everyOccurrence_) {
      onUnlisted_(written_);
      return;
    }
    if (entry >= unlistedEntries_.size()) unlistedEntries_.resize(2 * entry + 1);
    unlistedEntries_[entry] = true;
  } else {
    if (!everyOccurrence_ || entry >= unlistedEntries_.size() || !unlistedEntries_[entry]) return;
    if (!cut) host::text(word, written_);
  }
  onOccurrence_(written_, WordPlace{line_, tokenStart_ - tokenSkipped_ - lineStart_ + 1});
}

std::string_view TextStreamChecker::tokenBytes() {
  const std::size_t bytes = wordEnd_ - tokenStart_;
  if (tokenStart_ >= chunkStart_) {
    return {reinterpret_cast<const char*>(chunk_) + (tokenStart_ - chunkStart_), bytes};
  }
  // Begun in an earlier chunk: carry_ holds all of it that matters.
  if (!carryFull_ && wordEnd_ > chunkStart_) {
    carry_.append(reinterpret_cast<const char*>(chunk_), wordEnd_ - chunkStart_);
  }
  return std::string_view(carry_).substr(0, bytes);
}

void TextStreamChecker::keepToken(const unsigned char* end) {
  const auto* from = reinterpret_cast<const char*>(chunk_);
  if (tokenStart_ >= chunkStart_) {
    carry_.assign(from + (tokenStart_ - chunkStart_), reinterpret_cast<const char*>(end));
    carryFull_ = false;
  } else if (!carryFull_) {
    carry_.append(from, reinterpret_cast<const char*>(end));
  }
  // A character has a byte at least: fewer bytes are fewer characters than are ever kept.
  if (!carryFull_ && carry_.size() > kLongestWordKept) {
    const std::size_t kept = bytesOfCharacters(carry_, kLongestWordKept);
    if (kept < carry_.size()) {
      carry_.resize(kept);
      carryFull_ = true;
    }
  }
}

}  // namespace lexivet::dictionary
