// The languages whose checker directories are built: one directory a language under one folder,
// named by its tag (build/languages/de-DE), each with its dictionaries and language.json; and
// which of them a program is to use, from --language or the environment.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/language.h"

namespace lexivet::dictionary {

struct InstalledLanguage {
  Language language;  // from its language.json
  std::filesystem::path directory;
  std::size_t words = 0;  // in words1 and words2, when counted
};

// The folder of language directories: $LEXIVET_LANGUAGES_DIR when it is set, else `builtIn`.
[[nodiscard]] std::filesystem::path languagesFolder(const std::filesystem::path& builtIn);

// Every directory of `folder` that holds words1 and a language.json whose tag is the
// directory's name, in tag order; with `countWords`, each with the number of its words.
[[nodiscard]] std::vector<InstalledLanguage> installedLanguages(const std::filesystem::path& folder,
                                                                bool countWords = false);

// Whether a locale's country that no tag has may stand for its language's main one: the
// environment's de_AT.UTF-8 is German, where --language de-AT asks for what is not there.
enum class CountryFallback { No, ToMainCountry };

// The tag of `tags` (in tag order) that `written` names, as people write a language: in any
// letter case, with _ for - (DE_de, de_DE), as a POSIX locale name whose encoding and modifier
// are left out (de_DE.UTF-8, ca_ES@valencia), or as a bare language (de, or no for nb), which
// names its main country's tag, else the first of its tags. The main country is the one whose
// code is the language's own (de-DE before de-CH, pt-PT before pt-BR), or for a language written
// mostly elsewhere a table's (en-US, sv-SE, da-DK, nb-NO, ca-ES).
// Empty when it names none of them; "C" and "POSIX" name no language.
[[nodiscard]] std::string matchingTag(std::string_view written,
                                      const std::vector<std::string>& tags,
                                      CountryFallback fallback = CountryFallback::No);

// The variables that may name the language when no --language is given, as the environment has
// them (empty when unset).
struct LanguageVariables {
  std::string lexivet{};  // LEXIVET_LANGUAGE
  std::string lcAll{};
  std::string lcMessages{};
  std::string lang{};
};

// This process's.
[[nodiscard]] LanguageVariables languageVariables();

// Which installed tag a program is to use. `asked` is --language's (empty when not given), and
// only it and LEXIVET_LANGUAGE can be refused: a locale that names no installed language is
// passed over for the next variable, and then for the default, American English.
struct TagChoice {
  std::string tag;      // of the installed ones; empty: the default checker directory's
  std::string from;     // what named it or was refused: "--language", "LEXIVET_LANGUAGE", "LANG"
  std::string refused;  // as written, when it names no installed language; else empty
};

[[nodiscard]] TagChoice chooseTag(std::string_view asked, const LanguageVariables& environment,
                                  const std::vector<std::string>& installed);

// The language chosen, with its directory under the languages folder.
struct LanguageChoice {
  std::filesystem::path directory;  // empty: none was named, the default checker directory
  std::string tag;
  std::string error;  // why what was asked cannot be followed, naming the installed ones
};

// chooseTag over the languages installed in `folder`, and what to tell about a refusal: that
// the tag is unknown, or that it is not installed and which package has its word list.
[[nodiscard]] LanguageChoice chooseLanguage(const std::filesystem::path& folder,
                                            std::string_view asked,
                                            const LanguageVariables& environment);

// The known tag that `written` names (as matchingTag reads it), for dict build; empty for none.
[[nodiscard]] std::string knownTag(std::string_view written);

}  // namespace lexivet::dictionary
