/*
 * Holds the registry of languages as a vector built in code, and looks entries up by tag. Two
 * helpers fill an entry: one takes a plain word list, and the other builds on it for a Hunspell
 * dictionary and leaves the list empty. Settings that few languages need are then patched onto the
 * entry just added. The registry is built once, on first use, and is read-only afterwards, so
 * callers can share it by reference or pointer.
 */
#include "dictionary/languages.h"

#include <initializer_list>
#include <string_view>

namespace lexivet::dictionary {

namespace {

constexpr const char* kDictionaryFolder = "/usr/share/dict";
constexpr const char* kScowlLists = "/usr/share/dict/scowl";

// Each word must carry its closing apostrophe, as Language::elisions expects: "qu'", not "qu".
std::vector<host::Text> elided(std::initializer_list<const char*> words) {
  std::vector<host::Text> out;
  for (const char* w : words) out.push_back(host::text(w));
  return out;
}

// Fills the fields that follow from the arguments and leaves the others at their defaults: no
// Hunspell name, no extra letters, no ligatures, and list letters accepted. A caller that needs
// something else sets it on the result.
KnownLanguage entry(const char* tag, const char* name, Keyboard keyboard, const char* package,
                    const char* list, const char* encoding = "UTF-8",
                    std::vector<host::Text> elisions = {}) {
  KnownLanguage known;
  known.language.tag = tag;
  known.language.name = name;
  known.language.keyboard = keyboard;
  // Decided by the tag's prefix, hyphen included, so a new English entry gets the English sound
  // rules, and the commonness lists below, with no further setting. "en-ZA" qualifies; "eo" and
  // "eu-ES" do not.
  known.language.englishSounds = std::string_view(tag).starts_with("en-");
  known.language.elisions = std::move(elisions);
  known.package = package;
  // "polish" becomes /usr/share/dict/polish. An empty name has to be skipped: joining it would
  // still give a path, /usr/share/dict/, and `wordList` would no longer be empty, which is how an
  // entry says it has no list.
  if (*list != '\0') known.wordList = std::filesystem::path(kDictionaryFolder) / list;
  known.encoding = encoding;
  // scowl grades English words; its lists for every English spelling lie together.
  if (known.language.englishSounds) known.commonnessLists = kScowlLists;
  return known;
}

// A language made of a Hunspell dictionary's word forms.
KnownLanguage fromHunspell(const char* tag, const char* name, Keyboard keyboard,
                           const char* package, const char* dictionary,
                           std::vector<host::Text> elisions = {}) {
  // The empty list name leaves `wordList` unset; an entry that wants a list beside its dictionary
  // assigns one afterwards, as en-GB and en-CA do.
  KnownLanguage known = entry(tag, name, keyboard, package, "", "UTF-8", std::move(elisions));
  known.hunspell = dictionary;
  return known;
}

// The order of the calls matters in two ways: en-US has to come first, as knownLanguages promises,
// and each r.back() line changes the entry pushed just before it, so an entry inserted between the
// two would receive the setting instead.
std::vector<KnownLanguage> makeRegistry() {
  // French, Italian, Catalan, Aragonese and Occitan write an elided article, pronoun or
  // conjunction before the apostrophe of the word it is joined to.
  std::vector<host::Text> french = elided({"l'", "d'", "j'", "m'", "n'", "s'", "t'", "c'", "qu'",
                                           "jusqu'", "lorsqu'", "puisqu'", "quoiqu'"});
  std::vector<host::Text> italian =
      elided({"l'",     "un'",     "d'",     "c'",       "m'",    "t'",    "s'",    "v'",
              "n'",     "all'",    "dall'",  "dell'",    "nell'", "sull'", "coll'", "quell'",
              "quest'", "nessun'", "alcun'", "ciascun'", "sant'", "tutt'"});
  // Catalan and Aragonese have the same elisions but a vector each, because each vector is moved
  // into its entry and is not to be used after that.
  std::vector<host::Text> catalan = elided({"l'", "d'", "m'", "n'", "s'", "t'"});
  std::vector<host::Text> aragonese = elided({"l'", "d'", "m'", "n'", "s'", "t'"});
  std::vector<host::Text> occitan = elided({"l'", "d'", "m'", "n'", "s'", "t'", "qu'"});
  constexpr Keyboard qwerty = Keyboard::Qwerty;
  constexpr Keyboard qwertz = Keyboard::Qwertz;
  constexpr Keyboard azerty = Keyboard::Azerty;

  std::vector<KnownLanguage> r;
  // Made of a word list alone, with no Hunspell dictionary; pl-PL below is the other such entry.
  r.push_back(entry("en-US", "English (United States)", qwerty, "wamerican-large",
                    "american-english-large"));
  r.back().takesListLetters = false;
  // The large British and Canadian lists, and beside them their Hunspell dictionaries' forms,
  // which take the -ize spellings as well.
  r.push_back(fromHunspell("en-GB", "English (United Kingdom)", qwerty, "hunspell-en-gb", "en_GB"));
  // Only the list is replaced here, so the Hunspell name stays set and the entry has both sources.
  // en-AU and en-ZA have just the dictionary.
  r.back().wordList = std::filesystem::path(kDictionaryFolder) / "british-english-large";
  r.push_back(fromHunspell("en-CA", "English (Canada)", qwerty, "hunspell-en-ca", "en_CA"));
  r.back().wordList = std::filesystem::path(kDictionaryFolder) / "canadian-english-large";
  r.push_back(fromHunspell("en-AU", "English (Australia)", qwerty, "hunspell-en-au", "en_AU"));
  r.push_back(fromHunspell("en-ZA", "English (South Africa)", qwerty, "hunspell-en-za", "en_ZA"));
  r.push_back(fromHunspell("de-DE", "German (Germany)", qwertz, "hunspell-de-de", "de_DE"));
  r.push_back(fromHunspell("de-AT", "German (Austria)", qwertz, "hunspell-de-at", "de_AT"));
  r.push_back(fromHunspell("de-CH", "German (Switzerland)", qwertz, "hunspell-de-ch", "de_CH"));
  r.push_back(fromHunspell("fr-FR", "French (France)", azerty, "hunspell-fr-classical", "fr_FR",
                           std::move(french)));
  // French writes both œ and oe, æ and ae, and ÿ in a few names.
  r.back().extraLetters = host::text("œŒæÆÿŸ");
  // Set for French alone; the other entries keep the default, false.
  r.back().language.ligatures = true;
  r.push_back(fromHunspell("es-ES", "Spanish (Spain)", qwerty, "hunspell-es", "es_ES"));
  r.push_back(
      fromHunspell("it-IT", "Italian (Italy)", qwerty, "hunspell-it", "it_IT", std::move(italian)));
  r.push_back(fromHunspell("pt-PT", "Portuguese (Portugal)", qwerty, "hunspell-pt-pt", "pt_PT"));
  r.push_back(fromHunspell("pt-BR", "Portuguese (Brazil)", qwerty, "hunspell-pt-br", "pt_BR"));
  r.push_back(fromHunspell("nl-NL", "Dutch (Netherlands)", qwerty, "hunspell-nl", "nl_NL"));
  // Tags are written with hyphens and dictionary names with underscores, so the two arguments are
  // not interchangeable. One package may serve several entries: hunspell-sv has both sv_SE and
  // sv_FI, as hunspell-no has nb_NO and nn_NO.
  r.push_back(fromHunspell("sv-SE", "Swedish (Sweden)", qwerty, "hunspell-sv", "sv_SE"));
  r.push_back(fromHunspell("sv-FI", "Swedish (Finland)", qwerty, "hunspell-sv", "sv_FI"));
  r.push_back(fromHunspell("da-DK", "Danish (Denmark)", qwerty, "hunspell-da", "da_DK"));
  r.push_back(fromHunspell("nb-NO", "Norwegian Bokmål (Norway)", qwerty, "hunspell-no", "nb_NO"));
  r.push_back(fromHunspell("nn-NO", "Norwegian Nynorsk (Norway)", qwerty, "hunspell-no", "nn_NO"));
  r.push_back(entry("pl-PL", "Polish (Poland)", qwerty, "wpolish", "polish"));
  r.push_back(
      fromHunspell("ca-ES", "Catalan (Spain)", qwerty, "hunspell-ca", "ca_ES", std::move(catalan)));
  r.push_back(fromHunspell("af-ZA", "Afrikaans (South Africa)", qwerty, "hunspell-af", "af_ZA"));
  r.push_back(fromHunspell("an-ES", "Aragonese (Spain)", qwerty, "hunspell-an", "an_ES",
                           std::move(aragonese)));
  r.push_back(fromHunspell("be-BY", "Belarusian (Belarus)", qwerty, "hunspell-be", "be_BY"));
  r.push_back(fromHunspell("bg-BG", "Bulgarian (Bulgaria)", qwerty, "hunspell-bg", "bg_BG"));
  r.push_back(fromHunspell("br-FR", "Breton (France)", azerty, "hunspell-br", "br_FR"));
  r.push_back(
      fromHunspell("bs-BA", "Bosnian (Bosnia and Herzegovina)", qwertz, "hunspell-bs", "bs_BA"));
  r.push_back(fromHunspell("cs-CZ", "Czech (Czechia)", qwertz, "hunspell-cs", "cs_CZ"));
  // Keyboard has only three layouts, all Latin; Greek is entered as qwerty, as are Russian,
  // Ukrainian, Belarusian and Bulgarian.
  r.push_back(fromHunspell("el-GR", "Greek (Greece)", qwerty, "hunspell-el", "el_GR"));
  // A tag without a country, like "tl" below: code that takes a tag apart cannot count on a
  // hyphen.
  r.push_back(fromHunspell("eo", "Esperanto", qwerty, "myspell-eo", "eo"));
  r.push_back(fromHunspell("et-EE", "Estonian (Estonia)", qwerty, "myspell-et", "et_EE"));
  r.push_back(fromHunspell("eu-ES", "Basque (Spain)", qwerty, "hunspell-eu", "eu_ES"));
  r.push_back(fromHunspell("fo-FO", "Faroese (Faroe Islands)", qwerty, "myspell-fo", "fo_FO"));
  r.push_back(
      fromHunspell("gd-GB", "Scottish Gaelic (United Kingdom)", qwerty, "hunspell-gd", "gd_GB"));
  r.push_back(fromHunspell("gl-ES", "Galician (Spain)", qwerty, "hunspell-gl", "gl_ES"));
  r.push_back(fromHunspell("hr-HR", "Croatian (Croatia)", qwertz, "hunspell-hr", "hr_HR"));
  r.push_back(fromHunspell("hu-HU", "Hungarian (Hungary)", qwertz, "hunspell-hu", "hu_HU"));
  r.push_back(fromHunspell("id-ID", "Indonesian (Indonesia)", qwerty, "hunspell-id", "id_ID"));
  r.push_back(fromHunspell("is-IS", "Icelandic (Iceland)", qwerty, "hunspell-is", "is_IS"));
  r.push_back(fromHunspell("lt-LT", "Lithuanian (Lithuania)", qwerty, "hunspell-lt", "lt_LT"));
  r.push_back(fromHunspell("lv-LV", "Latvian (Latvia)", qwerty, "hunspell-lv", "lv_LV"));
  r.push_back(fromHunspell("oc-FR", "Occitan (France)", azerty, "hunspell-oc", "oc_FR",
                           std::move(occitan)));
  r.push_back(fromHunspell("ro-RO", "Romanian (Romania)", qwerty, "hunspell-ro", "ro_RO"));
  r.push_back(fromHunspell("ru-RU", "Russian (Russia)", qwerty, "hunspell-ru", "ru_RU"));
  r.push_back(fromHunspell("sk-SK", "Slovak (Slovakia)", qwertz, "hunspell-sk", "sk_SK"));
  r.push_back(fromHunspell("sl-SI", "Slovenian (Slovenia)", qwertz, "hunspell-sl", "sl_SI"));
  r.push_back(fromHunspell("sr-RS", "Serbian (Serbia)", qwertz, "hunspell-sr", "sr_RS"));
  // The script stands between language and country, so the country is not always the second part
  // of a tag. Serbian has two entries, told apart by this part.
  r.push_back(fromHunspell("sr-Latn-RS", "Serbian, Latin script (Serbia)", qwertz, "hunspell-sr",
                           "sr_Latn_RS"));
  r.push_back(fromHunspell("sw-TZ", "Swahili (Tanzania)", qwerty, "hunspell-sw", "sw_TZ"));
  r.push_back(fromHunspell("tl", "Tagalog", qwerty, "myspell-tl", "tl"));
  r.push_back(fromHunspell("tr-TR", "Turkish (Turkey)", qwerty, "hunspell-tr", "tr_TR"));
  r.push_back(fromHunspell("uk-UA", "Ukrainian (Ukraine)", qwerty, "hunspell-uk", "uk_UA"));
  r.push_back(fromHunspell("uz-UZ", "Uzbek (Uzbekistan)", qwerty, "hunspell-uz", "uz_UZ"));
  r.push_back(fromHunspell("vi-VN", "Vietnamese (Vietnam)", qwerty, "hunspell-vi", "vi_VN"));
  return r;
}

}  // namespace

// The static local is built by the first call, and the language makes that initialisation happen
// once even when threads race for it. The vector is never changed afterwards, so references into
// it stay valid until the program's statics are destroyed.
const std::vector<KnownLanguage>& knownLanguages() {
  static const std::vector<KnownLanguage> kRegistry = makeRegistry();
  return kRegistry;
}

// Compares exactly, letter case and hyphens included: "de-DE" is found, while "de_DE" and "de-de"
// give nullptr. The pointer is into the shared registry, so the caller must not delete it.
const KnownLanguage* findKnownLanguage(std::string_view tag) {
  for (const KnownLanguage& known : knownLanguages()) {
    if (known.language.tag == tag) return &known;
  }
  return nullptr;
}

}  // namespace lexivet::dictionary
