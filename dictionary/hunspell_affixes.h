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

  // Every form of every stem, the stem itself first; a form may come more than once.
  void forEachForm(const std::function<void(const host::Text&)>& onForm) const;

  [[nodiscard]] std::size_t stemCount() const { return stems_.size(); }
  // TRY: the letters the dictionary suggests with, most common first.
  [[nodiscard]] const host::Text& tryLetters() const { return try_; }
  // Whether the .aff joins words into compounds (COMPOUNDFLAG, COMPOUNDBEGIN, COMPOUNDRULE...).
  [[nodiscard]] bool compounds() const { return compounds_; }

 private:
  enum class FlagType { Character, Long, Number };
  struct Stem {
    host::Text word;
    std::vector<AffixFlag> flags;
  };
  [[nodiscard]] std::vector<AffixFlag> parseFlags(std::u32string_view written) const;
  // Flags as a stem or a rule writes them: an alias number where the .aff has AF lines.
  [[nodiscard]] std::vector<AffixFlag> flagsOrAlias(std::u32string_view written) const;
  void readRule(const std::vector<host::Text>& fields, bool prefix);
  void applySuffixes(const host::Text& word, const std::vector<AffixFlag>& flags,
                     const std::function<void(const host::Text&, const AffixRule&)>& onForm) const;
  void applyPrefixes(const host::Text& word, const std::vector<AffixFlag>& flags,
                     const std::function<void(const host::Text&, const AffixRule&)>& onForm) const;

  FlagType flagType_ = FlagType::Character;
  std::vector<std::vector<AffixFlag>> aliases_;  // AF, from 1
  std::unordered_map<AffixFlag, std::vector<AffixRule>> prefixes_;
  std::unordered_map<AffixFlag, std::vector<AffixRule>> suffixes_;
  // A rule's header line names its flag and whether it crosses: kept until its lines come.
  std::unordered_map<std::uint64_t, bool> crosses_;  // by flag * 2, + 1 for a prefix
  std::vector<Stem> stems_;
  host::Text try_;
  bool compounds_ = false;
};

}  // namespace lexivet::dictionary
