// Checks text as it streams in, of any size: cuts it into words by the check's rule, looks each
// distinct word up once, and hands on the unlisted ones in the order of their first occurrence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_tables.h"
#include "dictionary/word_rules.h"
#include "dictionary/word_set.h"
#include "host/text.h"

namespace lexivet::dictionary {

// How much of a word the checker keeps: a longer one (a run of text without a break, such as an
// encoded blob) is flagged without a lookup, since no word over kLongWordMax characters is
// listed, and is handed on and remembered as its first kLongestWordKept characters and "…".
inline constexpr std::size_t kLongestWordKept = 1000;
static_assert(kLongestWordKept > kLongWordMax);

// Where a word starts in its stream, from 1: CR LF, a lone CR and LF each end a line, and a
// column counts characters (a tab is one), a leading byte-order mark not among them.
struct WordPlace {
  std::size_t line = 1;
  std::size_t column = 1;
  bool operator==(const WordPlace&) const = default;
};

class TextStreamChecker {
 public:
  using IsListed = std::function<bool(const host::Text&)>;
  using OnUnlisted = std::function<void(const host::Text&)>;
  using OnOccurrence = std::function<void(const host::Text&, WordPlace)>;

  // Hands on each unlisted word once, at its first occurrence.
  TextStreamChecker(IsListed isListed, OnUnlisted onUnlisted);
  // Hands on every occurrence of an unlisted word with its place; each word is still looked up
  // once.
  TextStreamChecker(IsListed isListed, OnOccurrence onOccurrence);

  // Starts the next stream (file): a token never runs on from one stream into the next, while
  // a word already seen in an earlier stream is not looked up or handed on again.
  void beginStream();
  // The next bytes of the stream, cut anywhere. False at the first ill-formed UTF-8, with
  // `where()` telling its line and column; the rest of that stream is then not to be fed.
  [[nodiscard]] bool feed(std::string_view bytes);
  // The stream's end: its last token ends; false when it stops inside a character.
  [[nodiscard]] bool endStream();

  [[nodiscard]] host::Utf8Error where() const { return where_; }
  [[nodiscard]] std::size_t unlistedCount() const { return unlistedCount_; }

 private:
  bool decode(const unsigned char* at, const unsigned char* end);
  // Each the byte after what it took; decodeCharacter nullptr at ill-formed UTF-8.
  const unsigned char* decodeCharacter(const unsigned char* at, const unsigned char* end);
  const unsigned char* lineBreak(const unsigned char* at, const unsigned char* end);
  void beginToken(const unsigned char* at);
  void endToken();
  void endUncommonToken();
  void handOn(std::string_view word, std::uint32_t entry, bool first, bool cut);
  void keepToken(const unsigned char* end);
  [[nodiscard]] std::string_view tokenBytes();
  [[nodiscard]] std::size_t offsetOf(const unsigned char* at) const {
    return chunkStart_ + static_cast<std::size_t>(at - chunk_);
  }
  [[nodiscard]] std::size_t characterAt(const unsigned char* at) const {
    return offsetOf(at) - skipped_;
  }

  IsListed isListed_;
  OnUnlisted onUnlisted_;
  OnOccurrence onOccurrence_;
  bool everyOccurrence_ = false;
  WordSet seen_;  // in NFC
  // Marks of the unlisted words by their entries in seen_, when every occurrence is handed on:
  // a bit a byte of the set's words, far smaller and quicker than a set of their entries.
  std::vector<bool> unlistedEntries_;

  // Places count in bytes of the stream; a character's position is its offset less the bytes
  // before it that start no character of their own (continuation bytes, a leading byte-order
  // mark), so that plain ASCII needs no counting at all.
  std::string chunkCopy_;  // the bytes decoded now, after a byte that stops every loop
  std::string held_;       // the start of a character that the last chunk cut off
  const unsigned char* chunk_ = nullptr;
  std::size_t chunkStart_ = 0;  // the offset of chunk_ in the stream
  std::size_t skipped_ = 0;
  std::size_t line_ = 1;
  std::size_t lineStart_ = 0;         // the position of the line's first character
  bool afterCarriageReturn_ = false;  // an LF now ends no further line

  // The word under way: from its start to the end of its last word character (an apostrophe
  // after it may still end it), with skipped_ at both, for the characters between.
  bool inWord_ = false;
  bool apostrophe_ = false;  // one after the last word character, inside the word if more follow
  bool nonBlank_ = false;    // a character that shows (format characters alone are no word)
  bool mayNeedNfc_ = false;  // a character from U+0300 up
  std::size_t tokenStart_ = 0;
  std::size_t tokenSkipped_ = 0;
  std::size_t wordEnd_ = 0;
  std::size_t wordEndSkipped_ = 0;
  // A word that an earlier chunk began: its bytes from there, only up to kLongestWordKept
  // characters once it has more (`carryFull_`).
  std::string carry_;
  bool carryFull_ = false;

  host::Text written_;  // the word handed on
  std::string key_;     // its NFC, when that differs from it
  host::Utf8Error where_;
  std::size_t unlistedCount_ = 0;
};

}  // namespace lexivet::dictionary
