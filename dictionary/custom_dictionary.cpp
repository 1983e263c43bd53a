/*
 * Decides whether a word or a table is fit for a custom dictionary, words the table engine's
 * problems for people, and carries out the changes. Adding and removing run through one shared
 * path, which normalises the words, hands them to the engine as a single batch and turns a failure
 * into a refusal naming the table. Listing goes to the engine only once the table is known to
 * exist.
 */
#include "dictionary/custom_dictionary.h"

#include <filesystem>

#include "dictionary/dictionary_tables.h"
#include "dictionary/word_rules.h"

namespace lexivet::dictionary {

namespace {

// A control character would be invisible or break up the message, so it is given by number: a tab
// reads "character 9".
std::string codePoint(char32_t c) {
  if (c < 0x20) return "character " + std::to_string(static_cast<unsigned>(c));
  return "'" + host::toUtf8(host::TextView(&c, 1)) + "'";
}

std::string joined(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The separator goes before each field but the first, so A, B, C gives "A, B and C" and two
    // fields give "A and B".
    out += (i == 0 ? "" : i + 1 == fields.size() ? " and " : ", ") + fields[i];
  }
  return out;
}

}  // namespace

host::Result<void> checkCustomWord(host::TextView word) {
  using host::refused;
  if (host::isBlank(word)) return refused("a blank word is never looked up");
  if (!isWord(word)) return refused("it shows nothing: format characters alone are no word");
  // Counted in code points, not UTF-8 bytes; a word of exactly kLongWordMax passes.
  if (word.size() > kLongWordMax) {
    return refused("it is longer than " + std::to_string(kLongWordMax) +
                   " characters, which the check always flags");
  }
  for (char32_t c : word) {
    if (classOf(c) == CharClass::Break) {
      return refused("it holds " + codePoint(c) + ", which ends a word");
    }
  }
  // Break characters were refused above, so a cut found here is put down to apostrophes. The size
  // test comes first because front() needs at least one span.
  const std::vector<WordSpan> words = cutWords(word);
  if (words.size() != 1 || words.front().length != word.size()) {
    return refused("an apostrophe at its start or end, or two in a row, end the word there");
  }
  return {};
}

host::Result<void> checkDictionaryKey(bool hasWordField,
                                      const std::vector<std::string>& keyFields) {
  using host::refused;
  const std::string word(kWordField);
  if (!hasWordField) return refused("it has no " + word + " field");
  // ASCII case is ignored, so a key spelled WORD passes; a key of several fields fails even with
  // this one among them.
  if (keyFields.size() == 1 && host::lowerAscii(keyFields.front()) == host::lowerAscii(word)) {
    return {};
  }
  const std::string why = "its " + word + " field is not its key (";
  if (keyFields.empty()) return refused(why + "it has no key)");
  if (keyFields.size() == 1) return refused(why + "its key is " + keyFields.front() + ")");
  return refused(why + "its key is " + joined(keyFields) + " together)");
}

std::string problemText(const host::TableProblem& problem, const std::filesystem::path& file) {
  return problemText(problem, file.string());
}

std::string problemText(const host::TableProblem& problem, const std::string& table) {
  using Kind = host::TableProblem::Kind;
  // NotTheKey implies that the field exists, NoSuchField that it doesn't. Should the key pass
  // after all, the engine's own words are used.
  if (problem.kind == Kind::NoSuchField || problem.kind == Kind::NotTheKey) {
    const auto key = checkDictionaryKey(problem.kind == Kind::NotTheKey, problem.keyFields);
    return table + " is not a dictionary: " + (key ? problem.words : key.why());
  }
  return problem.words;
}

// The engine is held by reference and must outlive this object.
CustomDictionary::CustomDictionary(host::TableEngine& tables, host::Text table,
                                   std::chrono::milliseconds lockWait)
    : tables_(tables), table_(std::move(table)), lockWait_(lockWait) {}

std::string CustomDictionary::where() const {
  return tables_.describe(table_);
}

bool CustomDictionary::exists() const {
  return !table_.empty() && !tables_.holdsNoTable(table_);
}

host::Result<void> CustomDictionary::add(const std::vector<host::Text>& words,
                                         std::vector<bool>& changed) {
  return change(host::RowChange::Insert, words, changed);
}

host::Result<void> CustomDictionary::remove(const std::vector<host::Text>& words,
                                            std::vector<bool>& changed) {
  return change(host::RowChange::Delete, words, changed);
}

host::Result<void> CustomDictionary::change(host::RowChange what,
                                            const std::vector<host::Text>& words,
                                            std::vector<bool>& changed) {
  std::vector<host::Text> normal;
  // One entry per given word, duplicates included, keeps `changed` in step with `words`.
  for (const host::Text& word : words) normal.push_back(host::nfc(word));
  const auto changing =
      host::changeRows(tables_, table_, kWordField, what, normal, changed, lockWait_);
  if (!changing) return host::refused(problemText(changing.error(), where()));
  return {};
}

host::Result<void> CustomDictionary::list(std::vector<host::Text>& words) {
  // Cleared first, so that a missing table yields an empty list, not the caller's old contents.
  words.clear();
  if (!exists()) return {};
  const auto read = host::readField(tables_, table_, kWordField, true, words, lockWait_);
  if (!read) return host::refused(problemText(read.error(), where()));
  return {};
}

}  // namespace lexivet::dictionary
