/*
 * Holds the registry of languages that can be looked up by tag, each with its keyboard, its
 * elisions and the package, path and encoding of its word list. entry fills in one language and
 * derives the English-only settings from the tag; makeRegistry puts the entries together.
 * knownLanguages builds the registry at its first call and keeps it, and findKnownLanguage
 * searches it.
 */
#include "dictionary/languages.h"

#include <initializer_list>

namespace lexivet::dictionary {

namespace {

constexpr const char* kDictionaryFolder = "/usr/share/dict";
constexpr const char* kScowlLists = "/usr/share/dict/scowl";

std::vector<host::Text> elided(std::initializer_list<const char*> words) {
  std::vector<host::Text> out;
  for (const char* w : words) out.push_back(host::text(w));
  return out;
}

KnownLanguage entry(const char* tag, const char* name, Keyboard keyboard, const char* package,
                    const char* list, const char* encoding = "UTF-8",
                    std::vector<host::Text> elisions = {}) {
  KnownLanguage known;
  known.language.tag = tag;
  known.language.name = name;
  known.language.keyboard = keyboard;
  // Language starts out with englishSounds true, so it is set for every entry: en-GB keeps it,
  // de-DE gets false. The same flag decides below whether the scowl lists are attached.
  known.language.englishSounds = std::string_view(tag).starts_with("en-");
  known.language.elisions = std::move(elisions);
  known.package = package;
  // list must be a relative name: ngerman gives /usr/share/dict/ngerman, while an absolute path
  // would replace the folder.
  known.wordList = std::filesystem::path(kDictionaryFolder) / list;
  known.encoding = encoding;
  // scowl grades English words; its lists for every English spelling lie together.
  if (known.language.englishSounds) known.commonnessLists = kScowlLists;
  return known;
}

std::vector<KnownLanguage> makeRegistry() {
  // French, Italian and Catalan write an elided article, pronoun or conjunction before the
  // apostrophe of the word it is joined to.
  std::vector<host::Text> french = elided({"l'", "d'", "j'", "m'", "n'", "s'", "t'", "c'", "qu'",
                                           "jusqu'", "lorsqu'", "puisqu'", "quoiqu'"});
  std::vector<host::Text> italian =
      elided({"l'",     "un'",     "d'",     "c'",       "m'",    "t'",    "s'",    "v'",
              "n'",     "all'",    "dall'",  "dell'",    "nell'", "sull'", "coll'", "quell'",
              "quest'", "nessun'", "alcun'", "ciascun'", "sant'", "tutt'"});
  std::vector<host::Text> catalan = elided({"l'", "d'", "m'", "n'", "s'", "t'"});

  std::vector<KnownLanguage> r;
  r.push_back(entry("en-US", "English (United States)", Keyboard::Qwerty, "wamerican-large",
                    "american-english-large"));
  // Acts on the entry pushed last, so it must stay right behind en-US.
  r.back().takesListLetters = false;
  r.push_back(
      entry("en-GB", "English (United Kingdom)", Keyboard::Qwerty, "wbritish", "british-english"));
  r.push_back(
      entry("en-CA", "English (Canada)", Keyboard::Qwerty, "wcanadian", "canadian-english"));
  r.push_back(entry("de-DE", "German (Germany)", Keyboard::Qwertz, "wngerman", "ngerman"));
  r.push_back(entry("de-CH", "German (Switzerland)", Keyboard::Qwertz, "wswiss", "swiss"));
  // The elisions are moved into the entry, which leaves the local list unusable for a second
  // language; one that shares it would need a copy taken before this.
  r.push_back(entry("fr-FR", "French (France)", Keyboard::Azerty, "wfrench", "french", "UTF-8",
                    std::move(french)));
  r.push_back(entry("es-ES", "Spanish (Spain)", Keyboard::Qwerty, "wspanish", "spanish"));
  r.push_back(entry("it-IT", "Italian (Italy)", Keyboard::Qwerty, "witalian", "italian", "UTF-8",
                    std::move(italian)));
  r.push_back(
      entry("pt-PT", "Portuguese (Portugal)", Keyboard::Qwerty, "wportuguese", "portuguese"));
  r.push_back(entry("pt-BR", "Portuguese (Brazil)", Keyboard::Qwerty, "wbrazilian", "brazilian"));
  r.push_back(entry("nl-NL", "Dutch (Netherlands)", Keyboard::Qwerty, "wdutch", "dutch"));
  // In ISO-8859-1 the letter å is the single byte E5, which is not a whole character in UTF-8, so
  // the encoding has to be named here.
  r.push_back(
      entry("sv-SE", "Swedish (Sweden)", Keyboard::Qwerty, "wswedish", "swedish", "ISO-8859-1"));
  r.push_back(entry("da-DK", "Danish (Denmark)", Keyboard::Qwerty, "wdanish", "danish"));
  r.push_back(entry("nb-NO", "Norwegian Bokmål (Norway)", Keyboard::Qwerty, "wnorwegian", "bokmaal",
                    "ISO-8859-1"));
  r.push_back(entry("pl-PL", "Polish (Poland)", Keyboard::Qwerty, "wpolish", "polish"));
  r.push_back(entry("ca-ES", "Catalan (Spain)", Keyboard::Qwerty, "wcatalan", "catalan", "UTF-8",
                    std::move(catalan)));
  return r;
}

}  // namespace

const std::vector<KnownLanguage>& knownLanguages() {
  // Built once, even when threads make the first call together, and const from then on, so
  // pointers into it stay valid while the program runs.
  static const std::vector<KnownLanguage> kRegistry = makeRegistry();
  return kRegistry;
}

// The match is exact, letter case included: en-us finds nothing. The registry keeps ownership of
// the entry returned, and a null result means the tag is unknown.
const KnownLanguage* findKnownLanguage(std::string_view tag) {
  for (const KnownLanguage& known : knownLanguages()) {
    if (known.language.tag == tag) return &known;
  }
  return nullptr;
}

}  // namespace lexivet::dictionary
