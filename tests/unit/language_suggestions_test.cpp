// Suggestions in each language's own ways: an accent left off or the wrong one, ss for ß, the
// neighbouring keys of its keyboard, and English sound-alikes only for English. First on small
// word lists of the test's own, then, where Debian's word lists are installed, on those.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "dictionary/spelling_distance.h"
#include "dictionary/suggestions.h"
#include "dictionary/word_list_lines.h"

namespace lexivet::dictionary {
namespace {

Language languageOf(const char* tag, Keyboard keyboard) {
  Language language;
  language.tag = tag;
  language.keyboard = keyboard;
  language.englishSounds = false;
  return language;
}

const Language& english() {
  return defaultLanguage();
}
const Language& german() {
  static const Language kGerman = languageOf("de-DE", Keyboard::Qwertz);
  return kGerman;
}
const Language& swissGerman() {
  static const Language kSwiss = languageOf("de-CH", Keyboard::Qwertz);
  return kSwiss;
}
const Language& french() {
  static const Language kFrench = languageOf("fr-FR", Keyboard::Azerty);
  return kFrench;
}
const Language& spanish() {
  static const Language kSpanish = languageOf("es-ES", Keyboard::Qwerty);
  return kSpanish;
}
const Language& portuguese() {
  static const Language kPortuguese = languageOf("pt-BR", Keyboard::Qwerty);
  return kPortuguese;
}
const Language& polish() {
  static const Language kPolish = languageOf("pl-PL", Keyboard::Qwerty);
  return kPolish;
}
const Language& italian() {
  static const Language kItalian = languageOf("it-IT", Keyboard::Qwerty);
  return kItalian;
}

std::vector<host::Text> texts(std::initializer_list<const char*> words) {
  std::vector<host::Text> out;
  for (const char* w : words) out.push_back(host::text(w));
  return out;
}

std::string joined(const std::vector<host::Text>& words) {
  std::string out;
  for (const host::Text& w : words) out += (out.empty() ? "" : " ") + host::toUtf8(w);
  return out;
}

// Each list holds near rivals of the word meant: the other word one plain edit away.
const std::vector<host::Text>& germanWords() {
  static const auto kWords = texts({"Straße", "Straßen", "Trasse", "Strass", "München", "Münchner",
                                    "Mücken", "schon", "schön", "Größe", "Grüße", "Fußball",
                                    "heißen", "hießen", "für", "fer", "Herz", "Hero", "night"});
  return kWords;
}
const std::vector<host::Text>& frenchWords() {
  static const auto kWords =
      texts({"garçon",   "garçons",    "gascon", "café",  "cafés", "cage",  "carafe",
             "école",    "écoles",     "cole",   "élève", "élevé", "œuvre", "ouvre",
             "français", "françaises", "Noël",   "lime",  "lice",  "hôtel", "hôte"});
  return kWords;
}
const std::vector<host::Text>& spanishWords() {
  static const auto kWords = texts(
      {"año", "ano", "años", "niño", "nido", "señor", "senos", "mañana", "canción", "cansación"});
  return kWords;
}
const std::vector<host::Text>& portugueseWords() {
  static const auto kWords =
      texts({"não", "nação", "ação", "ações", "acaso", "coração", "corações", "maçã", "massa"});
  return kWords;
}
const std::vector<host::Text>& polishWords() {
  static const auto kWords =
      texts({"żółw", "żółwie", "zołza", "mały", "mała", "malt", "Łódź", "łódź", "Łomża", "źle"});
  return kWords;
}

TEST(LanguageSuggestions, PutTheLanguagesLikelySlipFirst) {
  struct Case {
    const Language& language;
    const std::vector<host::Text>& words;
    const char* typed;
    const char* first;
  };
  const Case cases[] = {
      // German: ss for ß, an umlaut left off or spelled out, the QWERTZ neighbours (t beside z,
      // ü beside p), and a listed word stays itself however near an accented one is.
      {german(), germanWords(), "Strasse", "Straße"},
      {german(), germanWords(), "strasse", "Straße"},
      {german(), germanWords(), "Munchen", "München"},
      {german(), germanWords(), "Muenchen", "München"},
      {german(), germanWords(), "Grosse", "Größe"},
      {german(), germanWords(), "Fussball", "Fußball"},
      {german(), germanWords(), "heissen", "heißen"},
      {german(), germanWords(), "schon", "schon"},
      {german(), germanWords(), "hert", "Herz"},
      {german(), germanWords(), "fpr", "für"},
      // French: accents left off, a wrong accent, œ spelled out, AZERTY's m beside l.
      {french(), frenchWords(), "garcon", "garçon"},
      {french(), frenchWords(), "cafe", "café"},
      {french(), frenchWords(), "ecole", "école"},
      {french(), frenchWords(), "Ecole", "École"},
      {french(), frenchWords(), "élêve", "élève"},
      {french(), frenchWords(), "oeuvre", "œuvre"},
      {french(), frenchWords(), "francais", "français"},
      {french(), frenchWords(), "hotel", "hôtel"},
      {french(), frenchWords(), "lile", "lime"},
      {spanish(), spanishWords(), "anos", "años"},
      {spanish(), spanishWords(), "nino", "niño"},
      {spanish(), spanishWords(), "senor", "señor"},
      {spanish(), spanishWords(), "manana", "mañana"},
      {spanish(), spanishWords(), "cancion", "canción"},
      {portuguese(), portugueseWords(), "nao", "não"},
      {portuguese(), portugueseWords(), "acao", "ação"},
      {portuguese(), portugueseWords(), "coracao", "coração"},
      {portuguese(), portugueseWords(), "maca", "maçã"},
      {polish(), polishWords(), "zolw", "żółw"},
      {polish(), polishWords(), "maly", "mały"},
      {polish(), polishWords(), "Lodz", "Łódź"},
      {polish(), polishWords(), "zle", "źle"},
      // The same keys on another keyboard: t and z, p and ü, l and m are no neighbours on
      // QWERTY, so the rival that comes first in the list's order wins the tie.
      {english(), germanWords(), "hert", "Hero"},
      {english(), germanWords(), "fpr", "fer"},
      {english(), frenchWords(), "lile", "lice"},
      // Accents are slips in English too: its lists hold words from other languages.
      {english(), frenchWords(), "cafe", "café"},
      {english(), germanWords(), "Munchen", "München"},
  };
  for (const Case& c : cases) {
    const Suggester suggester(c.words, {}, c.language);
    const auto got = suggester.suggest(host::text(c.typed));
    ASSERT_FALSE(got.empty()) << c.language.tag << " " << c.typed;
    EXPECT_EQ(host::toUtf8(got.front()), c.first)
        << c.language.tag << " " << c.typed << " gave: " << joined(got);
  }
}

TEST(LanguageSuggestions, EnglishSoundAlikesCountOnlyForEnglish) {
  // "nite" is three edits from "night" but sounds like it: found by sound alone.
  const Suggester inEnglish(germanWords(), {}, english());
  const Suggester inGerman(germanWords(), {}, german());
  EXPECT_EQ(joined(inEnglish.suggest(U"nite", 1)), "night");
  EXPECT_EQ(joined(inGerman.suggest(U"nite", 1)), "");
  // c for k is a sound-alike slip of English alone; elsewhere it is a plain substitution.
  EXPECT_LT(slipDistance(U"kat", U"cat", english()), 1.0);
  EXPECT_DOUBLE_EQ(slipDistance(U"kat", U"cat", german()), 1.0);
}

TEST(LanguageSuggestions, AnAccentCostsLessThanAnyOtherSlip) {
  struct Case {
    const char32_t* typed;
    const char32_t* word;
  };
  // Each against the cheapest slip there is besides: a letter doubled.
  const Case accents[] = {{U"cafe", U"café"},      {U"cafè", U"café"},
                          {U"garcon", U"garçon"},  {U"strasse", U"straße"},
                          {U"straße", U"strasse"}, {U"strase", U"straße"},
                          {U"oeuvre", U"œuvre"},   {U"muenchen", U"münchen"},
                          {U"lodz", U"łodz"},      {U"sorensen", U"sørensen"}};
  const double doubling = slipDistance(U"cafee", U"cafe", german());
  for (const Case& c : accents) {
    EXPECT_LT(slipDistance(c.typed, c.word, german()), doubling)
        << host::toUtf8(c.typed) << " " << host::toUtf8(c.word);
  }
  // A letter of another base is no accent slip: ê is a vowel for a vowel from a.
  EXPECT_GE(slipDistance(U"cafa", U"cafê", german()), doubling);
}

// The suggester built from a whole word list, as the language's dictionaries hold it; none
// when the list is not installed.
std::unique_ptr<Suggester> installedSuggester(const char* file, const Language& language) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::vector<host::Text> words;
  std::ostringstream diagnostics;
  WordLineCounts counts;
  forEachWordLine(in, file, diagnostics, counts,
                  [&](host::Text word) { words.push_back(std::move(word)); });
  return std::make_unique<Suggester>(words, Commonness{}, language);
}

TEST(LanguageSuggestions, PutTheLikelySlipFirstOnDebiansWordLists) {
  struct Case {
    const char* typed;
    const char* first;
  };
  struct List {
    const char* file;
    const Language& language;
    std::vector<Case> cases;
  };
  const List lists[] = {
      {"/usr/share/dict/ngerman",
       german(),
       {{"Strasse", "Straße"},
        {"Munchen", "München"},
        {"Muenchen", "München"},
        {"Fussball", "Fußball"},
        {"Madchen", "Mädchen"},
        {"Grosse", "Große"},  // Größe has two accents
        {"Geschaeftsfuehrer", "Geschäftsführer"},
        {"fur", "für"},
        {"schon", "schon"}}},
      {"/usr/share/dict/swiss", swissGerman(), {{"Straße", "Strasse"}, {"Fußball", "Fussball"}}},
      {"/usr/share/dict/french",
       french(),
       {{"garcon", "garçon"},
        {"cafe", "café"},
        {"ecole", "école"},
        {"francais", "français"},
        {"hopital", "hôpital"},
        {"etre", "être"},
        {"Noel", "Noël"},
        {"lile", "lime"}}},  // m beside l
      {"/usr/share/dict/spanish",
       spanish(),
       {{"senor", "señor"}, {"manana", "mañana"}, {"cancion", "canción"}, {"arbol", "árbol"}}},
      {"/usr/share/dict/brazilian",
       portuguese(),
       {{"coracao", "coração"}, {"nao", "não"}, {"informacao", "informação"}}},
      {"/usr/share/dict/portuguese", portuguese(), {{"acao", "ação"}}},
      {"/usr/share/dict/italian", italian(), {{"perche", "perché"}, {"citta", "città"}}},
  };
  std::size_t installed = 0;
  // One list at a time: a suggester of a whole list takes a hundred megabytes or more.
  for (const List& list : lists) {
    const auto suggester = installedSuggester(list.file, list.language);
    if (!suggester) continue;
    ++installed;
    for (const Case& c : list.cases) {
      const auto got = suggester->suggest(host::text(c.typed));
      ASSERT_FALSE(got.empty()) << list.file << " " << c.typed;
      EXPECT_EQ(host::toUtf8(got.front()), c.first)
          << list.file << " " << c.typed << " gave: " << joined(got);
    }
  }
  if (installed == 0) GTEST_SKIP() << "none of the word lists is installed";
}

}  // namespace
}  // namespace lexivet::dictionary
