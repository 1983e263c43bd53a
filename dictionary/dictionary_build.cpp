/*
 * Merges word lists and an optional Hunspell dictionary into the files that a checker directory
 * holds. The words are first gathered in memory without duplicates, Hunspell's before the lists',
 * and only then is the output directory touched: word tables, commonness table, rules, forbidden
 * words, language description and, last, the suggestions file. The steps run in that order and the
 * first failure ends the build, so what earlier steps wrote stays on disk.
 */
#include "dictionary/dictionary_build.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "dictionary/language_file.h"
#include "dictionary/list_encoding.h"
#include "dictionary/suggestion_file.h"
#include "dictionary/word_list_lines.h"
#include "host/host_path.h"
#include "host/table_engine.h"
#include "host/text.h"

namespace lexivet::dictionary {

bool writeMainDictionaries(host::TableEngine& tables, const std::filesystem::path& directory,
                           const std::vector<host::Text>& words, std::string_view operation) {
  std::vector<std::vector<host::Text>> shortRows;
  std::vector<std::vector<host::Text>> longRows;
  // The split is by `word.size()`: a word of 15 characters goes to words1, one of 16 to words2. No
  // upper bound is checked here, so the caller has to drop what is too long.
  for (const host::Text& word : words) {
    (word.size() <= kShortWordMax ? shortRows : longRows).push_back({word});
  }
  const std::vector<std::string> fields{std::string(kWordField)};
  // Kept in key order, each word stored once, and each with its key index, so a checker starts
  // without reading every word.
  for (const auto& [file, rows] : {std::pair{shortWordsFile(directory), &shortRows},
                                   std::pair{longWordsFile(directory), &longRows}}) {
    const host::Text path = host::hostPathOf(file);
    // The index is written only once its table is. A failure at words1 returns before words2 is
    // touched, so the directory can then hold a new words1 beside an old words2.
    if (!tables.writeTable(path, fields, *rows, kWordField, operation, host::RowOrder::Key) ||
        !tables.writeKeyIndex(path, operation)) {
      return false;
    }
  }
  return true;
}

bool writeCommonness(host::TableEngine& tables, const std::filesystem::path& directory,
                     const std::vector<host::Text>& words, const Commonness& commonness,
                     std::string_view operation, std::size_t* ranked) {
  std::vector<std::vector<host::Text>> rows;
  for (const host::Text& word : words) {
    // A word without a level gets no row at all, so the number of rows is also the number of
    // ranked words.
    if (const auto level = commonness.level(word)) {
      rows.push_back({word, host::text(std::to_string(*level))});
    }
  }
  // Set before the write, so the count is valid even when the table is refused.
  if (ranked != nullptr) *ranked = rows.size();
  const std::vector<std::string> fields{std::string(kWordField), std::string(kLevelField)};
  return tables
      .writeTable(host::hostPathOf(commonnessFile(directory)), fields, rows, kWordField, operation,
                  host::RowOrder::Key)
      .ok();
}

// Counts are added to `report` and never reset, so it should come in fresh; after a refusal it
// holds the counts up to that point.
host::Result<void> buildDictionaries(const std::vector<std::filesystem::path>& lists,
                                     const std::filesystem::path& commonnessLists,
                                     const std::filesystem::path& outDirectory,
                                     std::ostream& diagnostics, BuildReport& report,
                                     const ListLanguage& language) {
  std::vector<host::Text> words;
  // Shared by the Hunspell forms and all lists, and compared exactly, so "Haus" and "haus" are two
  // words. An overlong word is entered too: its first occurrence counts as too long, its second as
  // a duplicate.
  std::unordered_set<std::string> seen;
  HunspellWords hunspell;
  if (language.hunspell) {
    const std::vector<host::Text> noElisions;
    const auto& elisions = language.language ? language.language->elisions : noElisions;
    if (auto read = readHunspellWords(*language.hunspell, elisions, hunspell); !read) return read;
    report.fromHunspell = true;
    report.stems = hunspell.stems;
    report.rejected = hunspell.rejected;
    report.uncuttable = hunspell.uncuttable;
    report.elided = hunspell.elided;
    report.badLines = hunspell.badLines;
    report.capped = hunspell.capped;
    for (host::Text& word : hunspell.words) {
      if (!seen.insert(host::toUtf8(word)).second) {
        ++report.duplicates;
      } else if (word.size() <= kLongWordMax) {
        // The length is read before the word is moved from on the next line.
        ++(word.size() <= kShortWordMax ? report.shortWords : report.longWords);
        words.push_back(std::move(word));
      } else {
        ++report.tooLong;
      }
    }
    // The forms now live in `words`, so their memory is given back before the lists are read. The
    // other members of `hunspell` are still needed further down.
    hunspell.words.clear();
    hunspell.words.shrink_to_fit();
  }
  for (const auto& list : lists) {
    std::unique_ptr<std::istream> in;
    // A UTF-8 list is read straight from its file, while one in another encoding is first
    // converted whole in memory.
    if (isUtf8Encoding(language.encoding)) {
      in = std::make_unique<std::ifstream>(list, std::ios::binary);
    } else {
      std::string utf8;
      if (auto read = readAsUtf8(list, language.encoding, utf8); !read) return read;
      in = std::make_unique<std::istringstream>(std::move(utf8));
    }
    if (!*in) return host::refused("cannot read " + list.string());
    WordLineCounts counts;
    forEachWordLine(*in, list, diagnostics, counts, [&](host::Text word) {
      if (!seen.insert(host::toUtf8(word)).second) {
        ++report.duplicates;
      } else if (word.size() <= kShortWordMax) {
        ++report.shortWords;
        words.push_back(std::move(word));
      } else if (word.size() <= kLongWordMax) {
        ++report.longWords;
        words.push_back(std::move(word));
      } else {
        ++report.tooLong;
      }
    });
    report.blank += counts.blank;
    report.invalid += counts.invalid;
  }
  Commonness commonness;
  if (!commonnessLists.empty()) {
    if (auto read = readCommonnessLists(commonnessLists, commonness, diagnostics); !read) {
      return read;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(outDirectory, ec);
  std::string failure;
  // Keeps the engine's last failure as the text for the refusal below. `failure` is declared
  // before `tables`, so it outlives the callback that refers to it.
  host::TableEngine tables(outDirectory, [&](const host::Failure& f) { failure = describe(f); });
  bool written = writeMainDictionaries(tables, outDirectory, words, "dict build");
  if (written && !commonnessLists.empty()) {
    written =
        writeCommonness(tables, outDirectory, words, commonness, "dict build", &report.ranked);
    report.graded = written;
    // With 1000 words of which 940 have a level, 60 are unranked.
    report.unranked = words.size() - report.ranked;
  } else if (written) {
    // Removing a file that is not there is no error and clears `ec`, so the test below sees only a
    // real failure to remove.
    std::filesystem::remove(commonnessFile(outDirectory), ec);
    if (ec) {
      failure = "cannot remove " + commonnessFile(outDirectory).string() + ": " + ec.message();
      written = false;
    }
  }
  if (!written) return host::refused(failure);
  // Without a Hunspell dictionary this is false whatever `hunspell` holds, and the removal below
  // runs.
  report.rules =
      language.hunspell && (hunspell.compounds || hunspell.capped || hunspell.readsOtherwise);
  if (auto rules = report.rules ? writeHunspellRules(hunspell, outDirectory)
                                : removeHunspellRules(outDirectory);
      !rules) {
    return rules;
  }
  // Called for every build, not only for one with a Hunspell dictionary.
  if (auto forbidden = writeForbiddenWords(hunspell.forbidden, outDirectory); !forbidden) {
    return forbidden;
  }
  if (language.language) {
    Language described = *language.language;
    if (language.lettersFromWords) {
      // The letters the dictionary suggests with belong to the language even where none of its
      // words has them.
      described.letters = lettersOf(words, {hunspell.tryLetters, language.extraLetters});
    } else {
      // Letters the caller's description came with are dropped, so they are written only when
      // taken from the words.
      described.letters = host::Text{};
    }
    if (auto wrote = writeLanguageFile(outDirectory, described); !wrote) return wrote;
  } else {
    std::filesystem::remove(languageFile(outDirectory), ec);
    if (ec) {
      return host::refused("cannot remove " + languageFile(outDirectory).string() + ": " +
                           ec.message());
    }
  }
  // Graded as a reader of the commonness table grades them: by the levels written there alone.
  Commonness graded;
  // Without commonness lists `graded` stays empty and is passed on that way.
  if (!commonnessLists.empty()) {
    for (const host::Text& word : words) {
      if (const auto level = commonness.level(word)) graded.add(word, *level);
    }
    graded.seal();
  }
  // Has to follow the tables: the suggestions file is used only while they are as it recorded
  // them, so rewriting a table afterwards would make it stale.
  return writeSuggestionsFile(outDirectory, words, graded,
                              language.language ? *language.language : defaultLanguage());
}

}  // namespace lexivet::dictionary
