// The structures the suggester searches, either made in memory or mapped from a file written
// beside the main dictionaries, where they are searched in place: offsets, never pointers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_trie.h"
#include "host/text.h"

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

struct SuggestionTables {
  TextRuns keys;                                // the words in lower case, sorted, distinct
  std::span<const std::uint32_t> keySpellings;  // key i's spellings: [at[i], at[i + 1])
  TextRuns spellings;                           // empty where a spelling is its key
  std::span<const std::uint8_t> levels;         // each spelling's commonness level
  // (sound key, key) sorted, when the language goes by English sounds.
  TextRuns sounds;
  std::span<const std::uint32_t> soundKeys;
  // (hash of plainKey or spelledOutKey, key) of the keys that have accents, sorted by hash.
  std::span<const std::uint64_t> plainHashes;
  std::span<const std::uint32_t> plainKeys;
  std::span<const WordTrie::Node> trie;
  std::span<const std::uint64_t> trieEndBits;
  std::span<const std::uint32_t> trieEndsBefore;
  std::uint32_t longestKey = 0;
  bool englishSounds = false;
};

class SuggestionImage {
 public:
  // What a suggester made in memory holds, kept as it is.
  struct Parts {
    std::vector<std::uint32_t> keyStart, keySpellings, spellingStart, soundStart, soundKeys,
        plainKeys;
    std::vector<char> keyPool, spellingPool, soundPool;
    std::vector<std::uint8_t> levels;
    std::vector<std::uint64_t> plainHashes;
    WordTrie::Parts trie;
    std::uint32_t longestKey = 0;
    bool englishSounds = false;
  };
  explicit SuggestionImage(Parts parts);
  // The image in `file` when it is whole and was written for `identity` (what the caller
  // knows of the words it was made from); nullptr otherwise: missing, truncated, damaged, of
  // another format or of other words.
  static std::unique_ptr<SuggestionImage> map(const std::filesystem::path& file,
                                              std::string_view identity);
  ~SuggestionImage();
  SuggestionImage(const SuggestionImage&) = delete;
  SuggestionImage& operator=(const SuggestionImage&) = delete;

  // Writes the image for `identity` under a temporary name, then gives it `file`'s: a reader
  // sees the old file or the new one, whole. False, with `error`, when it cannot be written.
  bool write(const std::filesystem::path& file, std::string_view identity,
             std::string& error) const;

  [[nodiscard]] const SuggestionTables& tables() const { return tables_; }

 private:
  SuggestionImage() = default;

  Parts parts_;  // empty when mapped
  const void* map_ = nullptr;
  std::size_t mapBytes_ = 0;
  SuggestionTables tables_;
};

}  // namespace lexivet::dictionary
