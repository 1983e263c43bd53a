// The dictionary service: the main dictionaries beside the checker's form file and the custom
// dictionary in the private directory, opened once and asked plain questions about words.
// Everything that knows where the tables lie and how they are searched is here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "dictionary/custom_dictionary.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/elisions.h"
#include "dictionary/language.h"
#include "host/table_engine.h"
#include "host/text.h"

namespace lexivet::dictionary {

class Commonness;
class DictionaryRules;
class Suggester;

// The custom dictionary a program's tables keep: the team's once a team server was named
// (reached or not, so that words never go where the others would not see them), else the
// private one.
[[nodiscard]] host::Text customTableOf(const host::TableEngine& tables);

// What to make of a private directory without a custom dictionary: the checker makes one when
// it opens, the tools that only read take it as empty and write nothing.
enum class MissingCustom { Create, TakeAsEmpty };

class Dictionaries {
 public:
  // `ownDirectory`: the checker's own directory as a host path ending in a backslash;
  // `customTable`: where the custom dictionary lives (customTableOf(tables) unless a caller
  // keeps one of its own).
  Dictionaries(host::TableEngine& tables, host::Text ownDirectory);
  Dictionaries(host::TableEngine& tables, host::Text ownDirectory, host::Text customTable);
  ~Dictionaries();
  Dictionaries(const Dictionaries&) = delete;
  Dictionaries& operator=(const Dictionaries&) = delete;

  // Opens words1, words2 and the custom dictionary. Refused, with the first reason, when one of
  // them does not open or cannot be searched (Word is not its key, see checkDictionaryKey);
  // each failure is reported once, and whatever did open is used. A custom.db that holds no
  // table yet is an empty custom dictionary, and MissingCustom::Create makes the table in it.
  // An empty custom table is no custom dictionary at all.
  host::Result<void> open(MissingCustom missing);
  void close();
  // From open to close.
  [[nodiscard]] bool isOpen() const { return missing_.has_value(); }
  // Grows whenever this process learns that a dictionary's table changed: an ADD, a word
  // added or removed by another program (looked at once a user action).
  [[nodiscard]] std::uint64_t tableChanges() const;
  // A custom dictionary that could not be opened with the rest but may open later by itself
  // (its server was away) is opened now, when it can be: a check run and ADD call it. Reports
  // nothing more while it stays away than the table engine does.
  void openCustomAgain();

  // The language of the words: its letters, which the change-to field takes, and its
  // elisions, which the lookups cut off. It is the one of the language.json beside the main
  // dictionaries (read by open and loadSuggestions), defaultLanguage() for a directory without
  // one or with one that is no description (open reports it and fails), until it is set.
  void setLanguage(Language language);
  [[nodiscard]] const Language& language() const { return language_; }

  // The check loop's verdict: the main dictionary of the word's length or the custom
  // dictionary holds it as written or in lower case (a word in capitals also as a name, and as
  // the capitals of a word with ß: STRASSE for Straße; in a language that writes œ and oe alike,
  // with the other spelling); failing that, for a word that begins with one of the language's
  // elisions, what follows the elision is; failing that, in a language whose checker directory
  // has its Hunspell dictionary's rules, those rules make a word of it (a compound). Blank words
  // are listed; words of more than 30 characters (counted after the elision) never are.
  [[nodiscard]] bool isListed(host::TextView word);

  // The word finder: the text as typed, in lower case, with a capital first letter, for a text
  // in capitals in title case (HAUS: Haus), and in capitals, each searched in the main dictionary
  // of its length (words2 from 16 characters on, with no upper bound) and then the custom
  // dictionary, then the other spellings of ß and ligatures as isListed tries them; failing that,
  // the same for what follows an elision the text begins with; failing that, the text itself when
  // the language's rules make a word of it. The stored spelling of the first hit (what the finder
  // shows for it: wordFinderText).
  [[nodiscard]] std::optional<host::Text> findSpelling(host::TextView text);

  // The checker's ADD: the flagged word, as the check cut it from the text, as one new row of
  // the custom dictionary. Refused, reported, when the table refused it or there is none.
  [[nodiscard]] host::Result<void> addFlaggedWord(host::TextView word);
  // The tools' add, remove and list (see CustomDictionary).
  [[nodiscard]] CustomDictionary& custom() { return custom_; }
  // The tools' add of one word (checked with checkCustomWord) for a program that goes on
  // asking, an editor's: listed and suggested from then on, the custom dictionary opened when
  // this add made it. True when added, false when it was there already; refused, with why,
  // when nothing changed.
  [[nodiscard]] host::Result<bool> addCustomWord(host::TextView word);
  // For dictionaries opened with MissingCustom::TakeAsEmpty before there was a custom
  // dictionary: opens it once another program has made it, so that its words count.
  void openCustomWhenMade();

  // Makes the suggestions ready, once: the main dictionaries' suggester from the file dict
  // build keeps beside them while the tables are as it recorded them (else from every word
  // and, where the checker's directory tells it, how common each is), and the custom words';
  // refused, with why, when a dictionary cannot be read.
  [[nodiscard]] host::Result<void> loadSuggestions();
  // Up to `most` listed words most likely meant by `typed`, best first, in its case; none
  // when the words cannot be read.
  [[nodiscard]] std::vector<host::Text> suggest(host::TextView typed, std::size_t most = 5);

 private:
  // The commonness table's levels, when there is one; refused when it cannot be read.
  [[nodiscard]] host::Result<void> commonness(Commonness& into);
  // The custom dictionary's part of open.
  host::Result<void> openCustom();
  // Suggests a word the custom dictionary took since the suggestions were loaded.
  void suggestAdded(host::TextView word);
  // Reads language.json once; false when it is there but is no description (reported).
  bool readLanguage();
  // isListed and findSpelling for a word in lookup form, its elision already cut off.
  [[nodiscard]] bool isListedAsIs(host::TextView word);
  [[nodiscard]] std::optional<host::Text> findStoredSpelling(host::TextView text);
  // The spellings of the same letters that the language shares (see spelling_variants.h).
  void otherSpellings(host::TextView word, std::vector<host::Text>& out) const;
  // Whether the language's rules make a word of it, for a word the check looks up.
  [[nodiscard]] bool rulesAccept(host::TextView word);
  // Reads forbiddenWordsFile at open; a directory without one forbids nothing.
  void readForbidden();
  // Whether the dictionary forbids the word as written (and the user did not add it).
  [[nodiscard]] bool isForbidden(host::TextView word);

  host::TableEngine& tables_;
  host::Text ownDirectory_;
  CustomDictionary custom_;
  Language language_ = defaultLanguage();
  Elisions elisions_;                     // the language's, as the lookups compare them
  std::optional<MissingCustom> missing_;  // as open was asked, until close
  bool languageRead_ = false;
  std::string languageFault_;  // why language.json is no description, when it is not
  bool languageGood_ = false;
  host::Cursor shortWords_;
  host::Cursor longWords_;
  host::Cursor customWords_;
  host::Cursor customAdding_;  // in edit mode while open, as ADD writes through it
  // Why the custom dictionary did not open for ADD, which refuses with it.
  host::Refusal customAway_{"the custom dictionary is unavailable"};
  std::unique_ptr<DictionaryRules> rules_;  // from open, when the directory has rules
  // From open: the words the language's dictionary forbids as written (forbiddenWordsFile).
  std::unordered_set<host::Text> forbidden_;
  std::unique_ptr<Suggester> suggester_;
  // The custom words, as read with the suggester and as ADD stored them since, suggested beside
  // the main dictionaries': reading the whole set again would keep the next flagged word
  // waiting.
  std::vector<host::Text> addedWords_;
  std::unique_ptr<Suggester> addedSuggester_;
  host::Text lowered_;  // isListedAsIs's word in lower case, one buffer for every lookup
  bool rulesErrorTold_ = false;
};

}  // namespace lexivet::dictionary
