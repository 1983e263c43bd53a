// Checks text as it streams in, of any size: cuts it into words by the check's rule, looks each
// distinct word up once, and hands on the unlisted ones in the order of their first occurrence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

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
  bool decode(std::string_view bytes);
  void endToken(std::size_t length);

  IsListed isListed_;
  OnUnlisted onUnlisted_;
  OnOccurrence onOccurrence_;
  WordSet seen_;  // in NFC
  // The unlisted words' entries in seen_, when every occurrence is handed on.
  std::unordered_set<std::uint32_t> unlistedEntries_;
  WordCutter cutter_;
  std::size_t position_ = 0;  // characters of the stream so far
  // The word under way, up to kLongestWordKept characters, with an apostrophe that may end it;
  // of the characters beyond, only how many are white space (a blank word is no word).
  host::Text token_;
  std::size_t blankBeyondKept_ = 0;
  std::string held_;  // the start of a character that the last chunk cut off
  std::string joined_;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
  bool afterCarriageReturn_ = false;  // an LF now ends no further line
  WordPlace tokenStart_;
  host::Utf8Error where_;
  std::size_t unlistedCount_ = 0;
};

}  // namespace lexivet::dictionary
