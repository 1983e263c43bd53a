// A Hunspell dictionary's stems and affix rules, read from its .aff and .dic (made UTF-8 first),
// and every word form that the rules can make of each stem: the source of the tables of a
// language built from a Hunspell dictionary. The forms are candidates, made generously (a
// circumfix, a needed affix or a forbidden word is not told apart here): the build keeps only
// those that the Hunspell dictionary itself accepts (see hunspell_source.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

// One flag, however the dictionary writes flags (a character, two, or a number).
using AffixFlag = std::uint32_t;

// What a condition of an affix rule says about one character: any, one of a set, or none of it.
struct ConditionStep {
  bool any = false;
  bool negated = false;
  host::Text characters;
};

struct AffixRule {
  AffixFlag flag = 0;
  bool crossProduct = false;
  host::Text strip;
  host::Text append;
  std::vector<AffixFlag> continuation;   // the flags the affixed form goes on with
  std::vector<ConditionStep> condition;  // on the stem's end (suffix) or beginning (prefix)
};

class HunspellAffixes {
 public:
  // The .aff's text, in UTF-8. Lines it does not know are passed over, as Hunspell passes them.
  void readAffixFile(std::string_view utf8);
  // The .dic's text, in UTF-8 (its first line, the count, is passed over).
  void readDictionaryFile(std::string_view utf8);

  // Every form of every stem, the stem itself first, with the number of affixes it took (0 for
  // the stem, 1, or 2 for two or more), up to `mostAffixes`, and whether it is plain: made with no
  // flag that says where a form may stand (NEEDAFFIX, ONLYINCOMPOUND, FORBIDDENWORD, CIRCUMFIX
  // ...), so that the dictionary takes it alone as surely as its rules made it. A form may come
  // more than once. Of the forms of two affixes, a stem gives kMostTwofoldForms at most: Basque's
  // and Hungarian's rules make thousands of each stem.
  using OnForm = std::function<void(const host::Text&, int affixes, bool plain)>;
  void forEachForm(const OnForm& onForm, int mostAffixes = 2) const;
  // The same for the stem of that index (0 to stemCount() - 1), in the order of the .dic.
  void forEachFormOf(std::size_t stem, const OnForm& onForm, int mostAffixes = 2) const;
  static constexpr std::size_t kMostTwofoldForms = 400;

  [[nodiscard]] std::size_t stemCount() const { return stems_.size(); }
  // TRY: the letters the dictionary suggests with, most common first.
  [[nodiscard]] const host::Text& tryLetters() const { return try_; }
  // Whether the dictionary joins words into compounds: its .aff names the flags of the words
  // that join (COMPOUNDFLAG, COMPOUNDBEGIN ...), or its COMPOUNDRULE joins stems with letters
  // (English's joins only digits into 1st, 22nd, which the check never takes whole).
  [[nodiscard]] bool compounds() const { return compounds_ || joinsByRule_; }
  // Whether the dictionary reads a word otherwise than as it is written before it looks it up:
  // it leaves characters out (IGNORE), changes some for others (ICONV: Romanian's ş for ș),
  // takes SS for ß (CHECKSHARPS), or has a case of its own (LANG tr: IŞIK for ışık), so that its
  // forms in the lookups' cases do not say every spelling it accepts.
  [[nodiscard]] bool readsWordsOtherwise() const { return readsOtherwise_; }
  // The stems the .dic marks with the FORBIDDENWORD flag, as it writes them.
  void forEachForbiddenStem(const std::function<void(const host::Text&)>& onStem) const;

 private:
  enum class FlagType { Character, Long, Number };
  struct Stem {
    host::Text word;
    std::vector<AffixFlag> flags;
  };
  // Whether one of the flags says where a form may stand.
  [[nodiscard]] bool restricts(const std::vector<AffixFlag>& flags) const;
  [[nodiscard]] std::vector<AffixFlag> parseFlags(std::u32string_view written) const;
  // Flags as a stem or a rule writes them: an alias number where the .aff has AF lines.
  [[nodiscard]] std::vector<AffixFlag> flagsOrAlias(std::u32string_view written) const;
  void readRule(const std::vector<host::Text>& fields, bool prefix);
  void applySuffixes(const host::Text& word, const std::vector<AffixFlag>& flags,
                     const std::function<void(const host::Text&, const AffixRule&)>& onForm) const;
  void applyPrefixes(const host::Text& word, const std::vector<AffixFlag>& flags,
                     const std::function<void(const host::Text&, const AffixRule&)>& onForm) const;

  // The rules of a flag that may fit a word ending (a suffix) or beginning (a prefix) with
  // `edge`, worked out at the first such word: most rules of a flag do not.
  [[nodiscard]] const std::vector<const AffixRule*>& rulesFor(AffixFlag flag, char32_t edge,
                                                              bool prefix) const;

  FlagType flagType_ = FlagType::Character;
  std::vector<std::vector<AffixFlag>> aliases_;  // AF, from 1
  std::unordered_map<AffixFlag, std::vector<AffixRule>> prefixes_;
  std::unordered_map<AffixFlag, std::vector<AffixRule>> suffixes_;
  mutable std::unordered_map<std::uint64_t, std::vector<const AffixRule*>> prefixIndex_;
  mutable std::unordered_map<std::uint64_t, std::vector<const AffixRule*>> suffixIndex_;
  // A rule's header line names its flag and whether it crosses: kept until its lines come.
  std::unordered_map<std::uint64_t, bool> crosses_;  // by flag * 2, + 1 for a prefix
  std::vector<Stem> stems_;
  host::Text try_;
  bool compounds_ = false;
  std::vector<AffixFlag> ruleFlags_;    // the flags that COMPOUNDRULE's patterns name
  std::vector<AffixFlag> restricting_;  // the flags that say where a form may stand
  std::vector<AffixFlag> forbidding_;   // FORBIDDENWORD's
  bool joinsByRule_ = false;
  bool readsOtherwise_ = false;
};

}  // namespace lexivet::dictionary
