// Suggestions for an unlisted word: the listed words most likely meant, best first.
#pragma once

#include <memory>
#include <vector>

#include "dictionary/commonness.h"
#include "dictionary/language.h"
#include "dictionary/word_trie.h"
#include "host/text.h"

namespace lexivet::dictionary {

class Suggester {
 public:
  // `words` as the dictionaries spell them, in any order, repeats allowed; `commonness` grades
  // them (a word it does not grade counts as the rarest); `language` gives the keyboard and
  // whether English sounds count.
  explicit Suggester(const std::vector<host::Text>& words, const Commonness& commonness = {},
                     const Language& language = defaultLanguage());

  // Up to `most` listed words, best first. Candidates lie within two edits of the typed word
  // (one for very short words), differ from it by accents alone, or, in a language spelt by
  // English sounds, sound like it; when those are few or far, within three edits that keep its
  // first letter. They are ranked by a distance in which likely slips cost less (see
  // slipDistance), a changed first letter and an unlooked-for capital cost more, and sounding
  // alike and being common count in their favour. A capitalised or upper-case word gets its
  // suggestions in the same case.
  [[nodiscard]] std::vector<host::Text> suggest(host::TextView typed, std::size_t most = 5) const;
  // The same, each with its score (lower is better), so that the suggestions of two suggesters
  // can be merged.
  struct Ranked {
    double score;
    host::Text word;
  };
  [[nodiscard]] std::vector<Ranked> ranked(host::TextView typed, std::size_t most = 5) const;

  [[nodiscard]] std::size_t size() const { return spellings_.size(); }

 private:
  struct Candidate;
  void rank(host::TextView lowered, bool capitalAsked, bool soundsAlike, std::uint32_t key,
            std::vector<Candidate>& into) const;
  // The keys that are `lowered` but for its accents, into `keys`.
  void accentVariants(host::TextView lowered, std::vector<std::uint32_t>& keys) const;

  Language language_;
  std::vector<host::Text> keys_;              // the words in lower case, sorted, distinct
  std::vector<std::uint32_t> spellingStart_;  // key i's spellings: [start[i], start[i + 1])
  std::vector<host::Text> spellings_;
  std::vector<std::uint8_t> levels_;                           // each spelling's commonness level
  std::vector<std::pair<host::Text, std::uint32_t>> bySound_;  // (soundKey, key), sorted
  // (hash of plainKey or spelledOutKey, key) of the keys that have accents, sorted: a hash
  // takes less room than the key, and a hash shared by chance is told apart on lookup.
  std::vector<std::pair<std::size_t, std::uint32_t>> byPlainKey_;
  std::unique_ptr<WordTrie> trie_;
  std::size_t longestKey_ = 0;
};

}  // namespace lexivet::dictionary
