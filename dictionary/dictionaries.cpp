#include "dictionary/dictionaries.h"

#include <algorithm>

#include <charconv>
#include <filesystem>
#include <fstream>

#include "dictionary/commonness.h"
#include "dictionary/dictionary_rules.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/language_file.h"
#include "dictionary/spelling_variants.h"
#include "dictionary/suggestion_file.h"
#include "dictionary/suggestions.h"
#include "dictionary/word_rules.h"
#include "host/host_path.h"
#include "host/table_batch.h"

namespace lexivet::dictionary {

host::Text customTableOf(const host::TableEngine& tables) {
  return host::Text(tables.teamNamed() ? kTeamCustomTable : kCustomTable);
}

Dictionaries::Dictionaries(host::TableEngine& tables, host::Text ownDirectory)
    : Dictionaries(tables, std::move(ownDirectory), customTableOf(tables)) {}

Dictionaries::Dictionaries(host::TableEngine& tables, host::Text ownDirectory,
                           host::Text customTable)
    : tables_(tables),
      ownDirectory_(std::move(ownDirectory)),
      custom_(tables, std::move(customTable)) {}

Dictionaries::~Dictionaries() = default;

namespace {

// Opens one dictionary table and checks, once, that it can be searched: a table whose key is
// not the Word field is reported, as a table that does not open is, and closed again, so that
// it is left unused instead of failing every lookup.
host::Result<void> openDictionary(host::TableEngine& tables, host::Cursor& cursor,
                                  host::TextView table) {
  if (auto opened = cursor.open(tables, table); !opened) return opened;
  const auto key = checkDictionaryKey(cursor.hasField(kWordField), cursor.keyFields());
  if (key) return {};
  cursor.close();
  return tables.report({"open", host::toUtf8(table), "not a dictionary: " + key.why()});
}

// The first of several refusals, or none.
void keepFirst(std::optional<host::Refusal>& first, const host::Result<void>& result) {
  if (!result && !first) first = result.error();
}

}  // namespace

bool Dictionaries::readLanguage() {
  if (languageRead_) return languageGood_;
  languageRead_ = true;
  languageGood_ = false;
  const std::filesystem::path directory =
      host::nativePathOf(ownDirectory_, tables_.privateDirectory());
  auto read = readLanguageOf(directory);
  if (!read) {
    languageFault_ = tables_
                         .report({"open", languageFile(directory).string(),
                                  "not a language description: " + read.why()})
                         .words;
    return false;
  }
  setLanguage(*std::move(read));
  languageGood_ = true;
  return true;
}

host::Result<void> Dictionaries::open(MissingCustom missing) {
  std::optional<host::Refusal> first;
  if (!readLanguage()) first = host::refused(languageFault_);
  rules_ = std::make_unique<DictionaryRules>(
      host::nativePathOf(ownDirectory_, tables_.privateDirectory()));
  if (!rules_->present()) rules_.reset();
  readForbidden();
  keepFirst(first,
            openDictionary(tables_, shortWords_, ownDirectory_ + host::Text(kShortWordsTable)));
  keepFirst(first,
            openDictionary(tables_, longWords_, ownDirectory_ + host::Text(kLongWordsTable)));
  missing_ = missing;
  if (!custom_.table().empty()) {
    auto custom = openCustom();
    if (!custom) customAway_ = custom.error();
    keepFirst(first, custom);
  }
  if (first) return *first;
  return {};
}

host::Result<void> Dictionaries::openCustom() {
  // A custom.db that holds no table yet is an empty custom dictionary.
  const host::Text& customTable = custom_.table();
  const bool customThere = custom_.exists();
  if (missing_ == MissingCustom::TakeAsEmpty) {
    if (!customThere) return {};
    return openDictionary(tables_, customWords_, customTable);
  }
  // Shaped like words2, whose fields every dictionary shares (the Word field alone when words2
  // is unusable). Another program (a dict add) may make it meanwhile: then it is kept as that
  // program made it. A creation that fails is reported; the opening then says what it means.
  host::Result<void> made;
  if (!customThere && longWords_.isOpen()) {
    made = longWords_.createLike(customTable, kWordField, host::IfThere::Keep);
  } else if (!customThere) {
    made = tables_.createTable(customTable, {std::string(kWordField)}, kWordField,
                               host::IfThere::Keep);
  }
  auto opened = openDictionary(tables_, customWords_, customTable);
  if (opened) opened = customAdding_.open(tables_, customTable);
  if (opened) opened = customAdding_.edit();
  if (!opened && !made) return made;
  return opened;
}

void Dictionaries::openCustomAgain() {
  // Only a table that may open later by itself comes back: its server was away when it opened.
  if (missing_ != MissingCustom::Create || customAdding_.isOpen() || custom_.table().empty() ||
      !tables_.mayOpenLater(custom_.table())) {
    return;
  }
  customWords_.close();
  customAdding_.close();
  if (auto reopened = openCustom(); !reopened) customAway_ = reopened.error();
}

void Dictionaries::close() {
  missing_.reset();
  shortWords_.close();
  longWords_.close();
  customWords_.close();
  customAdding_.close();
  rules_.reset();
  languageRead_ = false;
  suggester_.reset();
  addedWords_.clear();
  addedSuggester_.reset();
}

void Dictionaries::setLanguage(Language language) {
  elisions_ = Elisions(language.elisions);
  language_ = std::move(language);
  // Set, it stands until the dictionaries close: language.json is not read over it.
  if (!languageRead_) languageGood_ = true;
  languageRead_ = true;
}

void Dictionaries::readForbidden() {
  forbidden_.clear();
  const std::filesystem::path file =
      forbiddenWordsFile(host::nativePathOf(ownDirectory_, tables_.privateDirectory()));
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) forbidden_.insert(host::text(line));
  }
}

bool Dictionaries::isForbidden(host::TextView word) {
  if (forbidden_.empty() || !forbidden_.contains(host::Text(word))) return false;
  // A word the user added stands, whatever the dictionary says of it.
  return !(customWords_.isOpen() && customWords_.qlocate(word));
}

bool Dictionaries::isListed(host::TextView written) {
  if (written.empty()) return true;
  host::Text converted;
  if (!isLookupForm(written)) converted = lookupForm(written);
  const host::TextView word = converted.empty() ? written : host::TextView(converted);
  if (isForbidden(word)) return false;
  if (isListedAsIs(word)) return true;
  const auto rest = elisions_.rest(word);
  if (rest && isListedAsIs(*rest)) return true;
  // Compounds last, as the rules are the slowest to ask.
  return rules_ && (rulesAccept(word) || (rest && rulesAccept(*rest)));
}

bool Dictionaries::rulesAccept(host::TextView word) {
  if (word.size() > kLongWordMax) return false;
  if (rules_->accept(word)) return true;
  if (!rules_->loadError().empty() && !rulesErrorTold_) {
    rulesErrorTold_ = true;
    tables_.report({"open", rulesAffixFile(rules_->directory()).string(), rules_->loadError()});
  }
  return false;
}

void Dictionaries::otherSpellings(host::TextView word, std::vector<host::Text>& out) const {
  out.clear();
  if (language_.letters.find(U'ß') != host::Text::npos) sharpSVariants(word, out);
  if (language_.ligatures) ligatureVariants(word, out);
}

bool Dictionaries::isListedAsIs(host::TextView word) {
  const std::size_t length = word.size();
  if (length > kLongWordMax) return false;
  host::Cursor& main = length <= kShortWordMax ? shortWords_ : longWords_;
  // Most words stand in the main dictionary as written: the variants are made only after.
  if (main.qlocate(word)) return true;
  host::lower(word, lowered_);
  // A word already in lower case needs no second search: the verdict is the same.
  const bool lowerDiffers = lowered_ != word;
  if (lowerDiffers && main.qlocate(lowered_)) return true;
  // A name typed in capitals is as listed as the name: PARIS for Paris.
  const std::optional<host::Text> capitalised = lowerDiffers && host::isAllCapitals(word)
                                                    ? std::optional(host::capitalised(word))
                                                    : std::nullopt;
  if (capitalised && main.qlocate(*capitalised)) return true;
  if (customWords_.isOpen() &&
      (customWords_.qlocate(word) || (lowerDiffers && customWords_.qlocate(lowered_)) ||
       (capitalised && customWords_.qlocate(*capitalised)))) {
    return true;
  }
  std::vector<host::Text> others;
  otherSpellings(word, others);
  for (const host::Text& other : others) {
    if (other.size() > kLongWordMax) continue;
    host::Cursor& itsMain = other.size() <= kShortWordMax ? shortWords_ : longWords_;
    if (itsMain.qlocate(other)) return true;
    const host::Text otherLowered = host::lower(other);
    if (otherLowered != other && itsMain.qlocate(otherLowered)) return true;
    if (customWords_.isOpen() && customWords_.qlocate(other)) return true;
  }
  return false;
}

std::optional<host::Text> Dictionaries::findSpelling(host::TextView typed) {
  if (host::isBlank(typed)) return std::nullopt;
  const host::Text text = lookupForm(typed);
  if (isForbidden(text)) return std::nullopt;
  if (auto spelling = findStoredSpelling(text)) return spelling;
  // The entry the elided word is found as: the dictionaries hold no elision.
  const auto rest = elisions_.rest(text);
  if (rest) {
    if (auto spelling = findStoredSpelling(*rest)) return spelling;
  }
  // A compound is a word of the language, though no table holds it: found as typed.
  if (rules_ && rulesAccept(text)) return text;
  return std::nullopt;
}

std::optional<host::Text> Dictionaries::findStoredSpelling(host::TextView text) {
  // Each variant is made only when the ones before it were not found. The title case of a text
  // in capitals comes after the first letter's capital, which leaves the rest as typed: a name
  // typed in capitals (PARIS) is found as the check passes it.
  const auto variant = [&](int which) -> host::Text {
    switch (which) {
      case 0:
        return host::Text(text);
      case 1:
        return host::lower(text);
      case 2:
        return host::capitalFirst(text);
      case 3:
        return host::capitalised(text);
      default:
        return host::upper(text);
    }
  };
  const auto found = [&](const host::Text& searchfor) -> std::optional<host::Text> {
    host::Cursor& main = searchfor.size() <= kShortWordMax ? shortWords_ : longWords_;
    for (host::Cursor* cursor : {&main, &customWords_}) {
      if (cursor->qlocate(searchfor)) return cursor->field(kWordField).value_or(host::Text{});
    }
    return std::nullopt;
  };
  for (int which = 0; which < 5; ++which) {
    const host::Text searchfor = variant(which);
    // As the check, only a text wholly in capitals is a name in capitals (pARIS is no Paris).
    if (which == 3 && (!host::isAllCapitals(text) || searchfor == variant(2))) continue;
    if (auto spelling = found(searchfor)) return spelling;
  }
  std::vector<host::Text> others;
  otherSpellings(text, others);
  for (const host::Text& other : others) {
    if (auto spelling = found(other)) return spelling;
  }
  return std::nullopt;
}

std::uint64_t Dictionaries::tableChanges() const {
  return shortWords_.rowChanges() + longWords_.rowChanges() + customWords_.rowChanges();
}

host::Result<void> Dictionaries::addFlaggedWord(host::TextView word) {
  openCustomAgain();
  // A custom dictionary that did not open takes no word, for the reason it did not open.
  if (!customAdding_.isOpen()) return tables_.report({"add", custom_.where(), customAway_.words});
  auto added = customAdding_.insertrecord();
  if (added) added = customAdding_.setField(kWordField, host::nfc(word));
  if (added) added = customAdding_.postrecord();
  if (added) suggestAdded(word);
  return added;
}

host::Result<bool> Dictionaries::addCustomWord(host::TextView word) {
  std::vector<bool> changed;
  if (auto adding = custom_.add({host::Text(word)}, changed); !adding) return adding.error();
  openCustomWhenMade();
  if (changed.front()) suggestAdded(word);
  return static_cast<bool>(changed.front());
}

void Dictionaries::openCustomWhenMade() {
  if (missing_ != MissingCustom::TakeAsEmpty || customWords_.isOpen() || !custom_.exists()) {
    return;
  }
  // Reported when it fails; the custom words then stay out, as before it was made.
  if (auto opened = openDictionary(tables_, customWords_, custom_.table()); !opened) {
    customAway_ = opened.error();
  }
}

void Dictionaries::suggestAdded(host::TextView word) {
  if (!suggester_ || word.size() > kLongWordMax) return;
  addedWords_.push_back(host::nfc(word));
  addedSuggester_ = std::make_unique<Suggester>(addedWords_, Commonness{}, language());
}

host::Result<void> Dictionaries::commonness(Commonness& into) {
  const host::Text table = ownDirectory_ + host::Text(kCommonnessTable);
  if (tables_.holdsNoTable(table)) return {};
  auto scanned = host::scanFields(
      tables_, table, {kWordField, kLevelField}, [&](const std::vector<std::string_view>& row) {
        int level = 0;
        const char* end = row[1].data() + row[1].size();
        const auto [at, error] = std::from_chars(row[1].data(), end, level);
        // A level that is no number leaves the word as rare as an unlisted one.
        if (error == std::errc() && at == end) into.addUtf8(row[0], level);
      });
  if (!scanned) return host::refused(scanned.why());
  into.seal();
  return {};
}

host::Result<void> Dictionaries::loadSuggestions() {
  if (suggester_) return {};
  // Suggesting goes by the language, whether or not the dictionaries were opened first.
  readLanguage();
  const std::filesystem::path directory =
      host::nativePathOf(ownDirectory_, tables_.privateDirectory());
  // The custom words are few: read each time, they are suggested beside the main ones.
  std::vector<host::Text> custom;
  if (custom_.exists()) {
    if (auto read = host::readField(tables_, custom_.table(), kWordField, false, custom); !read) {
      return host::refused(problemText(read.error(), custom_.where()));
    }
  }
  // A custom word longer than any the check lists (added from a flagged word) is never right.
  std::erase_if(custom, [](const host::Text& word) { return word.size() > kLongWordMax; });
  const std::optional<std::string> identity = suggestionIdentity(directory);
  if (identity) suggester_ = Suggester::mapped(suggestionsFile(directory), *identity, language());
  std::error_code ec;
  if (!suggester_ && std::filesystem::exists(suggestionsFile(directory), ec)) {
    tables_.notice(suggestionsFileUnmatched(directory));
  }
  if (!suggester_) {
    std::vector<host::Text> words;
    for (const host::TextView table : {kShortWordsTable, kLongWordsTable}) {
      std::vector<host::Text> some;
      const host::Text path = ownDirectory_ + host::Text(table);
      if (auto read = host::readField(tables_, path, kWordField, false, some); !read) {
        return host::refused(problemText(read.error(), tables_.describe(path)));
      }
      words.insert(words.end(), std::make_move_iterator(some.begin()),
                   std::make_move_iterator(some.end()));
    }
    Commonness levels;
    if (auto graded = commonness(levels); !graded) return graded;
    suggester_ = std::make_unique<Suggester>(words, levels, language());
  }
  addedWords_ = std::move(custom);
  if (!addedWords_.empty()) {
    addedSuggester_ = std::make_unique<Suggester>(addedWords_, Commonness{}, language());
  }
  return {};
}

std::vector<host::Text> Dictionaries::suggest(host::TextView typed, std::size_t most) {
  if (!loadSuggestions()) return {};
  const host::Text word = lookupForm(typed);
  // A language whose rules join words has compounds to offer that no table lists.
  Suggester::Accepts accepts;
  if (rules_) {
    // No table holds a word with a hyphen, and the rules would take any two words joined by
    // one: such a word must be one of the rules' own.
    accepts = [this](host::TextView w) {
      const bool hyphen = w.find(U'-') != host::TextView::npos;
      if (!hyphen && w.find(U'\'') == host::TextView::npos) return isListed(w);
      // A word with an apostrophe may stand in the tables (aujourd'hui); never cut at it.
      return w.size() <= kLongWordMax && !isForbidden(w) &&
             ((!hyphen && isListedAsIs(w)) || rules_->acceptWhole(w));
    };
  }
  if (!addedSuggester_ && !accepts) return suggester_->suggest(word, most);
  std::vector<Suggester::Ranked> both =
      suggester_->ranked(word, most, accepts, rules_ ? rules_->innerMarks() : host::TextView());
  if (addedSuggester_) {
    for (Suggester::Ranked& r : addedSuggester_->ranked(word, most)) both.push_back(std::move(r));
  }
  std::stable_sort(both.begin(), both.end(),
                   [](const auto& a, const auto& b) { return a.score < b.score; });
  std::vector<host::Text> out;
  for (Suggester::Ranked& r : both) {
    if (out.size() == most) break;
    if (std::find(out.begin(), out.end(), r.word) == out.end()) out.push_back(std::move(r.word));
  }
  return out;
}

}  // namespace lexivet::dictionary
