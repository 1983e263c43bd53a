/*
 * Maps an old dictionary name to a language tag by a linear search of a constant table. A name the
 * table lacks passes through untouched, so there is no failure result, and the returned string
 * alone does not say whether a row matched.
 */
#include "dictionary/ispell_names.h"

#include "host/text.h"

namespace lexivet::dictionary {

namespace {

// Rows must hold `name` in ASCII lower case: only the name asked for is lowered before the exact
// comparison, so a row "German" would never match.
struct TraditionalName {
  std::string_view name;
  std::string_view tag;
};

// The names that Ispell, Aspell and Emacs's dictionary list use for the languages we build.
constexpr TraditionalName kTraditionalNames[] = {
    {"american", "en-US"},
    {"english", "en-US"},
    {"american-w_accents", "en-US"},
    {"british", "en-GB"},
    {"british-w_accents", "en-GB"},
    {"canadian", "en-CA"},
    {"deutsch", "de-DE"},
    {"deutsch8", "de-DE"},
    {"german", "de-DE"},
    {"german8", "de-DE"},
    {"ngerman", "de-DE"},
    {"swiss", "de-CH"},
    {"swiss8", "de-CH"},
    {"deutsch-swiss", "de-CH"},
    {"francais", "fr-FR"},
    {"francais7", "fr-FR"},
    {"francais-tex", "fr-FR"},
    {"french", "fr-FR"},
    {"castellano", "es-ES"},
    {"castellano8", "es-ES"},
    {"espanol", "es-ES"},
    {"spanish", "es-ES"},
    {"italiano", "it-IT"},
    {"italian", "it-IT"},
    {"portugues", "pt-PT"},
    {"portuguese", "pt-PT"},
    {"brasileiro", "pt-BR"},
    {"brazilian", "pt-BR"},
    {"nederlands", "nl-NL"},
    {"nederlands8", "nl-NL"},
    {"dutch", "nl-NL"},
    {"svenska", "sv-SE"},
    {"swedish", "sv-SE"},
    {"dansk", "da-DK"},
    {"danish", "da-DK"},
    {"norsk", "nb-NO"},
    {"norsk7-tex", "nb-NO"},
    {"bokmal", "nb-NO"},
    {"norwegian", "nb-NO"},
    {"polish", "pl-PL"},
    {"polski", "pl-PL"},
    {"catalan", "ca-ES"},
    {"catala", "ca-ES"},
    {"catalan8", "ca-ES"},
};

}  // namespace

// "Deutsch8" is lowered to "deutsch8" and gives "de-DE".
std::string tagOfDictionaryName(std::string_view name) {
  const std::string lowered = host::lowerAscii(name);
  for (const TraditionalName& traditional : kTraditionalNames) {
    if (lowered == traditional.name) return std::string(traditional.tag);
  }
  // Returns the spelling as given, not `lowered`, so "de_AT" keeps its capitals.
  return std::string(name);
}

}  // namespace lexivet::dictionary
