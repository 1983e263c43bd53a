// The structures the suggester searches, either made in memory or mapped from a file written
// beside the main dictionaries, where they are searched in place: offsets, never pointers.
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"
#include "host/text.h"
#include "host/word_automaton.h"

namespace lexivet::dictionary {

// Texts in UTF-8, a quarter of the room of code points for most words, and in the same order:
// text i is pool[start[i], start[i + 1]).
struct TextRuns {
  std::span<const std::uint32_t> start;
  std::span<const char> pool;

  [[nodiscard]] std::size_t size() const { return start.empty() ? 0 : start.size() - 1; }
  // Empty for an index or runs out of range (a damaged file reads as no text, never beyond).
  [[nodiscard]] std::string_view operator[](std::size_t i) const {
    if (i + 1 >= start.size() || start[i] > start[i + 1] || start[i + 1] > pool.size()) return {};
    return {pool.data() + start[i], start[i + 1] - start[i]};
  }
  // Text i's code points into `into`, replacing what it held (a byte that is no UTF-8 reads as
  // U+FFFD).
  void decode(std::size_t i, host::Text& into) const;
};

// The words as the suggester goes by them: each word's key is the word in lower case, and a key
// has the spellings whose key it is ("Mark" and "mark" for mark), numbered key by key in the
// keys' order and each key's in theirs.
// How a spelling is written, from its key.
enum class SpellingForm : std::uint8_t { AsKey, CapitalFirst, Capitals, Other };
inline constexpr std::size_t kFormsPerWord = 32;
// How many of the first `n` spellings of a word of forms are written otherwise.
[[nodiscard]] inline std::uint32_t othersIn(std::uint64_t forms, std::size_t n) {
  // Both bits set: the form Other.
  const std::uint64_t both = forms & (forms >> 1) & 0x5555555555555555ULL;
  const std::uint64_t first =
      n >= kFormsPerWord ? ~std::uint64_t{0} : (std::uint64_t{1} << (2 * n)) - 1;
  return static_cast<std::uint32_t>(std::popcount(both & first));
}

struct SuggestionTables {
  // The keys, numbered in their order.
  std::span<const unsigned char> keyArcs;  // packed
  std::span<const char32_t> keyAlphabet;
  host::WordAutomaton::Shape keyShape;
  // Nearly every key has one spelling: those that have more, ascending, and how many more
  // spellings all those before each have, one more number closing it.
  std::span<const std::uint32_t> manyKeys;
  std::span<const std::uint32_t> manyExtra;
  // Two bits a spelling, 32 to a word, for how it is written: as its key, with a capital first
  // letter (Paris for paris), in capitals (NASA), or otherwise (McDonald), those kept in
  // `others` in their order; with how many of them come before each word.
  std::span<const std::uint64_t> forms;
  std::span<const std::uint32_t> otherBefore;
  TextRuns others;
  // Each spelling's commonness level; none at all when no word is graded.
  std::span<const std::uint8_t> levels;
  // When the language goes by English sounds: the keys' sound keys (see soundKey), numbered in
  // their order, and the keys of each sound, ascending: those of sound s are
  // soundKeys[soundStart[s], soundStart[s + 1]).
  std::span<const unsigned char> soundArcs;  // packed
  std::span<const char32_t> soundAlphabet;
  host::WordAutomaton::Shape soundShape;
  std::span<const std::uint32_t> soundStart;
  std::span<const std::uint32_t> soundKeys;
  bool englishSounds = false;
};

class SuggestionImage {
 public:
  // What a suggester made in memory holds, kept as it is.
  struct Parts {
    host::WordAutomaton::Parts keys, sounds;
    std::vector<std::uint32_t> manyKeys, manyExtra, otherBefore, otherStart, soundStart, soundKeys;
    std::vector<std::uint64_t> forms;
    std::vector<char> otherPool;
    std::vector<std::uint8_t> levels;
    bool englishSounds = false;
  };
  explicit SuggestionImage(Parts parts);
  // The image in `file` when it is whole and was written for `identity` (what the caller
  // knows of the words it was made from); nullptr otherwise: missing, truncated, damaged, of
  // another format, byte order or words.
  static std::unique_ptr<SuggestionImage> map(const std::filesystem::path& file,
                                              std::string_view identity);
  ~SuggestionImage();
  SuggestionImage(const SuggestionImage&) = delete;
  SuggestionImage& operator=(const SuggestionImage&) = delete;

  // Writes the image for `identity` under a temporary name, then gives it `file`'s: a reader
  // sees the old file or the new one, whole. Refused when it cannot be written.
  host::Result<void> write(const std::filesystem::path& file, std::string_view identity) const;

  [[nodiscard]] const SuggestionTables& tables() const { return tables_; }

 private:
  SuggestionImage() = default;

  Parts parts_;  // empty when mapped
  const void* map_ = nullptr;
  std::size_t mapBytes_ = 0;
  SuggestionTables tables_;
};

}  // namespace lexivet::dictionary
