/*
 * Asks nuspell whether a Hunspell dictionary's rules make a word of a text. Two copies of the
 * rules are kept, one as the files have them and one that breaks no word, each loaded at the first
 * question that needs it and tried only once. The questions share one buffer and the load state
 * without a lock, so an object serves one thread at a time.
 */
#include "dictionary/dictionary_rules.h"

#include <nuspell/dictionary.hxx>

#include <fstream>
#include <iterator>
#include <sstream>

#include "dictionary/dictionary_tables.h"

namespace lexivet::dictionary {

DictionaryRules::DictionaryRules(std::filesystem::path directory)
    : directory_(std::move(directory)) {
  std::error_code ec;
  // Both files must be there, and this is looked at only here: files added later go unnoticed. A
  // file system error counts as absent instead of throwing.
  present_ = std::filesystem::is_regular_file(rulesAffixFile(directory_), ec) &&
             std::filesystem::is_regular_file(rulesWordsFile(directory_), ec);
}

// Defined here because the header only declares `nuspell::Dictionary`, and `unique_ptr` needs the
// complete type to delete it.
DictionaryRules::~DictionaryRules() = default;

bool DictionaryRules::load() {
  // A failed load is remembered too, so later questions get false without reading the files again.
  if (tried_) return rules_ != nullptr;
  tried_ = true;
  std::ifstream aff(rulesAffixFile(directory_), std::ios::binary);
  std::ifstream dic(rulesWordsFile(directory_), std::ios::binary);
  if (!aff || !dic) {
    loadError_ = "cannot be read";
    return false;
  }
  // Held as a string because it is read twice, by nuspell and by the search for marks below.
  const std::string words{std::istreambuf_iterator<char>(dic), std::istreambuf_iterator<char>()};
  std::istringstream wordStream(words);
  auto rules = std::make_unique<nuspell::Dictionary>();
  try {
    rules->load_aff_dic(aff, wordStream);
  } catch (const nuspell::Dictionary_Loading_Error& e) {
    loadError_ = e.what();
    return false;
  }
  rules_ = std::move(rules);
  // A line's word ends at its flags' slash or at a blank.
  for (const char mark : {'-', '\''}) {
    for (std::size_t at = words.find(mark); at != std::string::npos;
         at = words.find(mark, at + 1)) {
      const std::size_t start = words.rfind('\n', at);
      const std::size_t begin = start == std::string::npos ? 0 : start + 1;
      // The mark must have a character of the word on both sides. In "chat-huant/S" the hyphen is
      // at 4 and the slash at 10, so it counts; in "mot/A-B" the hyphen comes after the slash and
      // does not.
      if (begin < at && at + 1 < words.find_first_of("/ \t\r\n", begin)) {
        innerMarks_ += static_cast<char32_t>(mark);
        break;
      }
    }
  }
  return true;
}

bool DictionaryRules::loadWhole() {
  if (triedWhole_) return whole_ != nullptr;
  triedWhole_ = true;
  std::ifstream aff(rulesAffixFile(directory_), std::ios::binary);
  std::ifstream dic(rulesWordsFile(directory_), std::ios::binary);
  if (!aff || !dic) return false;
  // Without its BREAK lines, and with none at all in place of the default ones.
  std::string affix;
  for (std::string line; std::getline(aff, line);) {
    // Drops "BREAK 2" and "BREAK -" alike, but keeps a line whose first word merely starts with
    // BREAK.
    if (line.starts_with("BREAK") && (line.size() == 5 || line[5] == ' ' || line[5] == '\t')) {
      continue;
    }
    affix += line;
    affix += '\n';
  }
  affix += "BREAK 0\n";
  std::istringstream affixStream(affix);
  auto whole = std::make_unique<nuspell::Dictionary>();
  try {
    whole->load_aff_dic(affixStream, dic);
  } catch (const nuspell::Dictionary_Loading_Error&) {
    return false;
  }
  whole_ = std::move(whole);
  return true;
}

host::TextView DictionaryRules::innerMarks() {
  if (!present_ || !load()) return {};
  return innerMarks_;
}

bool DictionaryRules::acceptWhole(host::TextView word) {
  if (!present_ || word.empty() || !loadWhole()) return false;
  host::toUtf8(word, utf8_);
  return whole_->spell(utf8_);
}

bool DictionaryRules::accept(host::TextView word) {
  // The order matters: an empty word is turned away before it can cause a load.
  if (!present_ || word.empty() || !load()) return false;
  host::toUtf8(word, utf8_);
  return rules_->spell(utf8_);
}

}  // namespace lexivet::dictionary
