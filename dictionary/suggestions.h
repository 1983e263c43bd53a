// Suggestions for an unlisted word: the listed words most likely meant, best first.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/word_trie.h"
#include "host/text.h"

namespace lexivet::dictionary {

class Suggester {
 public:
  // `words` as the dictionaries spell them, in any order, repeats allowed.
  explicit Suggester(const std::vector<host::Text>& words);

  // Up to `most` listed words, best first. Candidates lie within two edits of the typed word
  // (one for very short words) or sound like it; they are ranked by a distance in which likely
  // slips cost less (see slipDistance), a changed first letter and an unlooked-for capital
  // cost more, and sounding alike counts in their favour. A capitalised or upper-case word
  // gets its suggestions in the same case.
  [[nodiscard]] std::vector<host::Text> suggest(host::TextView typed, std::size_t most = 5) const;

  [[nodiscard]] std::size_t size() const { return spellings_.size(); }

 private:
  struct Candidate;
  void rank(host::TextView lowered, bool soundsAlike, std::uint32_t key,
            std::vector<Candidate>& into) const;

  std::vector<host::Text> keys_;              // the words in lower case, sorted, distinct
  std::vector<std::uint32_t> spellingStart_;  // key i's spellings: [start[i], start[i + 1])
  std::vector<host::Text> spellings_;
  std::vector<std::pair<host::Text, std::uint32_t>> bySound_;  // (soundKey, key), sorted
  std::unique_ptr<WordTrie> trie_;
};

// The words of the checker's dictionary set: words1 and words2 in `checkerDirectory`, and the
// custom dictionary of `privateDirectory` when there is one. False, with `error`, when a main
// dictionary cannot be read.
[[nodiscard]] bool readDictionarySet(const std::filesystem::path& checkerDirectory,
                                     const std::filesystem::path& privateDirectory,
                                     std::vector<host::Text>& words, std::string& error);

}  // namespace lexivet::dictionary
