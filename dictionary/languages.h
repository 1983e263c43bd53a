// The languages whose word lists Debian ships and the checker can be built for: for each, what
// its checking needs (its Language) and where its list lies and how it is written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/language.h"

namespace lexivet::dictionary {

struct KnownLanguage {
  // Everything but the letters, which come from the word list when it is built.
  Language language;
  // The Debian package that installs what it is made from: "wngerman", "hunspell-de-de".
  std::string package;
  // A Hunspell dictionary's name in /usr/share/hunspell ("de_DE"), whose word forms (and, where
  // it joins words, its rules) the language is made of; empty for a language made of a list.
  std::string hunspell;
  // A word list: the language's words where there is no Hunspell dictionary, and beside one
  // those it lacks; empty for none.
  std::filesystem::path wordList;  // "/usr/share/dict/ngerman"
  std::string encoding;            // the list's, as ICU's converters name it: "UTF-8"
  // Letters that the change-to field takes beyond those of its words (French œ, æ and ÿ, which
  // a dictionary may write as oe and ae).
  host::Text extraLetters;
  // A directory of lists graded by commonness (see readCommonnessLists); empty for none.
  std::filesystem::path commonnessLists;
  // Whether the change-to field takes the letters of the list beyond A-Z: not for en-US, whose
  // field takes the ASCII letters alone, as it always has.
  bool takesListLetters = true;
};

// Every known language, en-US first.
[[nodiscard]] const std::vector<KnownLanguage>& knownLanguages();
// The known language of that tag, written as the registry writes it; nullptr for none.
[[nodiscard]] const KnownLanguage* findKnownLanguage(std::string_view tag);

}  // namespace lexivet::dictionary
