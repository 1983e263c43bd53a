// Suggestions for an unlisted word: the listed words most likely meant, best first.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/commonness.h"
#include "dictionary/language.h"
#include "dictionary/suggestion_image.h"
#include "host/result.h"
#include "host/text.h"
#include "host/word_automaton.h"

namespace lexivet::dictionary {

class Suggester {
 public:
  // `words` as the dictionaries spell them, in any order, repeats allowed; `commonness` grades
  // them (a word it does not grade counts as the rarest); `language` gives the keyboard and
  // whether English sounds count.
  explicit Suggester(const std::vector<host::Text>& words, const Commonness& commonness = {},
                     const Language& language = defaultLanguage());
  // The suggester kept in `file` by write for `identity`, searched where it is mapped; nullptr
  // when the file is missing, damaged, or was written for other words or for a language that
  // counts sounds otherwise.
  [[nodiscard]] static std::unique_ptr<Suggester> mapped(const std::filesystem::path& file,
                                                         std::string_view identity,
                                                         const Language& language);
  // Keeps the suggester in `file` for `identity`; refused when it cannot.
  host::Result<void> write(const std::filesystem::path& file, std::string_view identity) const;

  // Up to `most` listed words, best first. Candidates lie within two edits of the typed word
  // (one for very short words), differ from it by accents alone, or, in a language spelt by
  // English sounds, sound like it; when those are few or far, within three edits that keep its
  // first letter. They are ranked by a distance in which likely slips cost less (see
  // slipDistance), a changed first letter and an unlooked-for capital (but I's) cost more, and
  // sounding alike and being common count in their favour. The typed word cut in two listed
  // words, each common (or, without commonness, of two letters or more), is one more candidate:
  // the two with a space between them ("a lot"). A capitalised or upper-case word gets its
  // suggestions in the same case.
  [[nodiscard]] std::vector<host::Text> suggest(host::TextView typed, std::size_t most = 5) const;
  // The same, each with its score (lower is better), so that the suggestions of two suggesters
  // can be merged.
  struct Ranked {
    double score;
    host::Text word;
  };
  [[nodiscard]] std::vector<Ranked> ranked(host::TextView typed, std::size_t most = 5) const;
  // Whether a language's own rules make a word of a text no table lists (a compound).
  using Accepts = std::function<bool(host::TextView)>;
  // The same, where a language joins words into compounds that its rules know and its tables
  // do not list: the typed word cut in two, one part as typed and the other a listed word it
  // is a slip of (Buecher|regal), joined as the language writes a compound (the later part in
  // lower case), is one more candidate when `accepts` takes the joined word. Where it also
  // writes words with a hyphen or an apostrophe inside (`marks`: peut-être, aujourd'hui), the
  // parts are also joined with each mark, the word as typed with one at any place, and the word
  // cut in three listed words with a hyphen between each two (arc-en-ciel).
  [[nodiscard]] std::vector<Ranked> ranked(host::TextView typed, std::size_t most,
                                           const Accepts& accepts, host::TextView marks = {}) const;

 private:
  Suggester(std::unique_ptr<SuggestionImage> image, const Language& language);
  struct Candidate;
  struct Search;
  // The typed word cut in two listed words, each common enough to stand alone.
  void runTogether(Search& search) const;
  // The compounds the typed word is a slip of, that `accepts` takes.
  void compounds(Search& search, host::TextView typed, const Accepts& accepts,
                 host::TextView marks) const;
  // The keys that `part` is, or is one slip of, into `keys`.
  void nearParts(host::TextView part, std::vector<std::uint32_t>& keys) const;
  // The key's spellings as candidates, unless its letters alone keep them from the best, or its
  // length is more than `lengthGap` from the typed word's; `known` is the key's word when the
  // caller has it.
  void rank(Search& search, std::uint32_t key, bool soundsAlike,
            std::optional<host::TextView> known = std::nullopt,
            std::size_t lengthGap = SIZE_MAX) const;
  // Up to the asked number of the candidates, best first, in the typed word's case.
  [[nodiscard]] std::vector<Ranked> best(Search& search, host::TextView typed) const;
  // Whether spelling `s` is its key's text (in lower case).
  [[nodiscard]] bool writtenAsKey(std::uint32_t s) const;
  // The first of the keys of sound `sound` in soundKeys, and one past its last.
  [[nodiscard]] std::pair<std::uint32_t, std::uint32_t> soundRun(std::uint32_t sound) const;
  // The first of `key`'s spellings and one past its last.
  [[nodiscard]] std::pair<std::uint32_t, std::uint32_t> spellingsOf(std::uint32_t key) const;
  // Spelling `s` of the key whose word is `word`, into `into`.
  void spelling(host::TextView word, std::uint32_t s, host::Text& into) const;
  // The keys that are `lowered` but for its accents, into `keys`.
  void accentVariants(host::TextView lowered, std::vector<std::uint32_t>& keys) const;

  [[nodiscard]] std::uint32_t keyCount() const { return keys_.size(); }

  Language language_;
  std::unique_ptr<SuggestionImage> image_;
  SuggestionTables tables_;  // image_'s
  host::WordAutomaton keys_;
  host::WordAutomaton sounds_;  // the keys' sound keys, when the language goes by them
  std::uint32_t spellingCount_ = 0;
};

}  // namespace lexivet::dictionary
