// The last step of a lookup in a language that joins words into compounds: its Hunspell
// dictionary's own rules, which the build put beside the tables (rules.aff, rules.dic), asked
// through nuspell about a word that no table holds. Loaded once, at the first word it is asked
// about, so that a check whose words the tables hold never waits for it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/text.h"

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
}  // namespace nuspell

namespace lexivet::dictionary {

class DictionaryRules {
 public:
  // The rules of the checker directory `directory`, if it has them.
  explicit DictionaryRules(std::filesystem::path directory);
  ~DictionaryRules();
  DictionaryRules(const DictionaryRules&) = delete;
  DictionaryRules& operator=(const DictionaryRules&) = delete;

  // Whether the directory has rules to ask.
  [[nodiscard]] bool present() const { return present_; }
  // Whether the rules make a word of it (a compound, a form beyond the tables). False when
  // there are none, or they cannot be read (`loadError` says why, once).
  [[nodiscard]] bool accept(host::TextView word);
  // Of a hyphen and an apostrophe, those that the rules' own words are written with inside
  // them (French peut-être, aujourd'hui), in that order.
  [[nodiscard]] host::TextView innerMarks();
  // Whether the rules make a word of it whole, without cutting it at a hyphen where they would
  // take any two words (chat-chien): what a suggestion with a hyphen must be.
  [[nodiscard]] bool acceptWhole(host::TextView word);
  [[nodiscard]] const std::string& loadError() const { return loadError_; }
  [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

 private:
  bool load();
  bool loadWhole();

  std::filesystem::path directory_;
  bool present_ = false;
  bool tried_ = false;
  std::unique_ptr<nuspell::Dictionary> rules_;
  host::Text innerMarks_;
  bool triedWhole_ = false;
  std::unique_ptr<nuspell::Dictionary> whole_;  // the same rules, breaking no word
  std::string loadError_;
  std::string utf8_;  // the word asked about, one buffer for every question
};

}  // namespace lexivet::dictionary
