// How text is cut into words, the one rule for the check's word list, the highlighter, the
// commands' search for another occurrence, and the batch tools. ASCII white space, control
// characters (DEL too), digits and most ASCII punctuation end a word; from 128 up, letters,
// combining marks and format characters belong to words and everything else (white space, the
// zero-width space, punctuation, symbols, digits of any script) ends them. A token of format
// characters alone (a soft hyphen, a word joiner, U+FEFF) shows nothing and is no word. An
// apostrophe (', U+2019 or U+02BC) belongs to a word only between two of its characters:
// "don't" is one word, the quotation marks of "'About'" are not part of it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

// The ASCII characters that end a word besides the control characters; ' \ ^ _ ` ~ and the
// letters belong to words.
inline constexpr host::TextView kDelimiters = U"\t\n\r !\"#$%&()*+,-./0123456789:;<=>?@[]{|}";
inline constexpr char32_t kDelete = 0x7F;

enum class CharClass : std::uint8_t { Word, Apostrophe, Break };

namespace detail {
// A table of 128 answers for ASCII, the bulk of any text, in one step.
constexpr std::array<CharClass, 128> asciiClasses() {
  std::array<CharClass, 128> table{};
  table.fill(CharClass::Word);
  for (char32_t c : kDelimiters) table[c] = CharClass::Break;
  // Control characters would join words and carry escape sequences through to a terminal.
  for (char32_t c = 0; c < U' '; ++c) table[c] = CharClass::Break;
  table[kDelete] = CharClass::Break;
  table[U'\''] = CharClass::Apostrophe;
  return table;
}
inline constexpr std::array<CharClass, 128> kAsciiClasses = asciiClasses();
[[nodiscard]] CharClass classOfWide(char32_t c);
[[nodiscard]] bool isFormatCharacter(char32_t c);
}  // namespace detail

[[nodiscard]] inline CharClass classOf(char32_t c) {
  return c < 128 ? detail::kAsciiClasses[c] : detail::classOfWide(c);
}

// A word of a text: where it starts and how many characters it has.
struct WordSpan {
  std::size_t start;
  std::size_t length;
  bool operator==(const WordSpan&) const = default;
};

// Cuts a text into words as it comes, one character at a time, so that text of any size can be
// cut: each word is handed on once its end is known.
class WordCutter {
 public:
  // The character at position `at`; `onWord(WordSpan)` for a word that ended before it.
  template <typename OnWord>
  void feed(char32_t c, std::size_t at, OnWord&& onWord) {
    switch (classOf(c)) {
      case CharClass::Word:
        if (!inWord_) {
          inWord_ = true;
          start_ = at;
        }
        apostrophe_ = false;
        end_ = at + 1;
        return;
      case CharClass::Apostrophe:
        if (!inWord_) return;
        // A second apostrophe in a row: neither stands between two word characters.
        if (!apostrophe_) {
          apostrophe_ = true;
          return;
        }
        break;
      case CharClass::Break:
        if (!inWord_) return;
        break;
    }
    finish(onWord);
  }
  // The end of the text: the last word ends.
  template <typename OnWord>
  void finish(OnWord&& onWord) {
    if (!inWord_) return;
    inWord_ = false;
    apostrophe_ = false;
    onWord(WordSpan{start_, end_ - start_});
  }
  // Whether a word is under way: the characters from its start on may still belong to it.
  [[nodiscard]] bool inWord() const { return inWord_; }

 private:
  bool inWord_ = false;
  bool apostrophe_ = false;  // the last character was an apostrophe inside the word
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

// Whether a character of a word shows: all but the format characters (U+00AD, U+2060, U+FEFF,
// ...).
[[nodiscard]] inline bool shows(char32_t c) {
  return c < 128 || !detail::isFormatCharacter(c);
}
// Whether a token is a word: one of its characters shows.
[[nodiscard]] bool isWord(host::TextView token);

// Every word of the text, in order, tokens that show nothing left out.
[[nodiscard]] std::vector<WordSpan> cutWords(host::TextView text);

// The first word of `text` starting at or after `from` (0-based) that is `word`, compared in
// NFC, so its length may differ from the word's; nullopt when there is none.
[[nodiscard]] std::optional<WordSpan> findWord(host::TextView text, host::TextView word,
                                               std::size_t from = 0);

// The word as the dictionaries are searched for it: in NFC, its apostrophes the ASCII one, its
// soft hyphens left out.
[[nodiscard]] host::Text lookupForm(host::TextView word);
// Whether the word is in that form already, as almost every word is.
[[nodiscard]] bool isLookupForm(host::TextView word);

}  // namespace lexivet::dictionary
