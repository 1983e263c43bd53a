// A Hunspell dictionary (an .aff and a .dic, as Debian's hunspell-* packages install them) as a
// source of words for the main dictionaries: every form its affix rules make, as the dictionary
// itself accepts it, and, for a language that joins words into compounds, the dictionary's own
// files beside the tables, for the lookup's last step (see dictionary_rules.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"
#include "host/text.h"

namespace lexivet::dictionary {

// Where Debian's packages put Hunspell dictionaries, searched in order for a bare name.
[[nodiscard]] const std::vector<std::filesystem::path>& hunspellFolders();

struct HunspellFiles {
  std::filesystem::path aff;
  std::filesystem::path dic;
};

// The dictionary named by its path without the extension (/path/de_DE for de_DE.aff and
// de_DE.dic), or by a bare name (de_DE) looked for in hunspellFolders(); refused when the two
// files are not there.
[[nodiscard]] host::Result<void> findHunspellDictionary(std::string_view written,
                                                        HunspellFiles& files);

class HunspellAffixes;

// Reads the dictionary's stems and rules, made UTF-8 from the .aff's SET; refused when the files
// cannot be read or are not in that encoding.
[[nodiscard]] host::Result<void> readHunspellAffixes(const HunspellFiles& files,
                                                     HunspellAffixes& into);

struct HunspellWords {
  std::vector<host::Text> words;  // in NFC, each once, in the order the stems come
  // The words it forbids as written (Kg beside kg, Ijs beside ijs), which a lookup's other cases
  // would otherwise pass: its FORBIDDENWORD stems that it does not accept otherwise.
  std::vector<host::Text> forbidden;
  host::Text tryLetters;        // TRY, the letters it suggests with
  bool compounds = false;       // its .aff joins words into compounds
  bool readsOtherwise = false;  // it reads words otherwise than written (IGNORE, ICONV ...)
  // The forms were more than the tables may hold: those of the most affixes and the longest
  // were left to the rules (see readHunspellWords).
  bool capped = false;
  std::size_t stems = 0;
  std::size_t rejected = 0;    // forms made that the dictionary does not accept alone
  std::size_t uncuttable = 0;  // accepted forms that the check never looks up whole
  std::size_t elided = 0;      // forms that begin with one of the language's elisions
  std::size_t badLines = 0;    // .dic lines that nuspell cannot read, left out
  // The .aff and .dic in UTF-8, less the lines left out: what writeHunspellRules writes.
  std::string affUtf8;
  std::string dicUtf8;
};

// The most forms a language's tables take from a Hunspell dictionary: more would make its
// package too large to install (Lithuanian's affixes make 36 million).
inline constexpr std::size_t kMostHunspellForms = 1'500'000;

// Reads the dictionary in its own encoding (the .aff's SET) and makes its forms, keeping each that
// the dictionary accepts (asked through nuspell) and that the check can look up whole: none with
// a character that ends a word, none beginning with one of `elisions` (the check looks up what
// follows those). Where the forms come to more than `most`, the stems come first, then the forms
// of one affix, then those of two, each kind whole or up to the length that keeps them within
// `most`, and `capped` says so. Refused when the files cannot be read or the dictionary loaded.
[[nodiscard]] host::Result<void> readHunspellWords(const HunspellFiles& files,
                                                   const std::vector<host::Text>& elisions,
                                                   HunspellWords& into,
                                                   std::size_t most = kMostHunspellForms);

// Writes the dictionary's files (UTF-8, as read) into `directory` as rules.aff and rules.dic.
[[nodiscard]] host::Result<void> writeHunspellRules(const HunspellWords& read,
                                                    const std::filesystem::path& directory);
// Removes them, as a build from other words would leave them describing those.
[[nodiscard]] host::Result<void> removeHunspellRules(const std::filesystem::path& directory);
// Writes the words the dictionary forbids as written into `directory` (forbiddenWordsFile), or
// removes that file when there are none.
[[nodiscard]] host::Result<void> writeForbiddenWords(const std::vector<host::Text>& forbidden,
                                                     const std::filesystem::path& directory);

}  // namespace lexivet::dictionary
