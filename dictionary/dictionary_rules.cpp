#include "dictionary/dictionary_rules.h"

#include <nuspell/dictionary.hxx>

#include <fstream>

#include "dictionary/dictionary_tables.h"

namespace lexivet::dictionary {

DictionaryRules::DictionaryRules(std::filesystem::path directory)
    : directory_(std::move(directory)) {
  std::error_code ec;
  present_ = std::filesystem::is_regular_file(rulesAffixFile(directory_), ec) &&
             std::filesystem::is_regular_file(rulesWordsFile(directory_), ec);
}

DictionaryRules::~DictionaryRules() = default;

bool DictionaryRules::load() {
  if (tried_) return rules_ != nullptr;
  tried_ = true;
  std::ifstream aff(rulesAffixFile(directory_), std::ios::binary);
  std::ifstream dic(rulesWordsFile(directory_), std::ios::binary);
  if (!aff || !dic) {
    loadError_ = "cannot be read";
    return false;
  }
  auto rules = std::make_unique<nuspell::Dictionary>();
  try {
    rules->load_aff_dic(aff, dic);
  } catch (const nuspell::Dictionary_Loading_Error& e) {
    loadError_ = e.what();
    return false;
  }
  rules_ = std::move(rules);
  return true;
}

bool DictionaryRules::accept(host::TextView word) {
  if (!present_ || word.empty() || !load()) return false;
  host::toUtf8(word, utf8_);
  return rules_->spell(utf8_);
}

}  // namespace lexivet::dictionary
