// What a language changes in the lookups: the keys the change-to field takes, and the elided
// words cut off before the check's verdict and the word finder's search.
#include <gtest/gtest.h>

#include "checker_directory.h"
#include "dictionary/dictionaries.h"
#include "dictionary/elisions.h"
#include "dictionary/word_finder.h"
#include "host/host_path.h"
#include "host/virtual_keys.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

Language languageOf(std::string tag, std::u32string letters, std::vector<host::Text> elisions) {
  Language language;
  language.tag = std::move(tag);
  language.letters = std::move(letters);
  language.elisions = std::move(elisions);
  return language;
}

const Language& german() {
  static const Language kGerman = languageOf("de-DE", U"ÄÖÜßäöü", {});
  return kGerman;
}

// Only the lower case of the accented letters, as a list of lower-case words would give them:
// their capitals are taken as their other case.
// French writes œ and oe as the same letters.
const Language& french() {
  static const Language kFrench = [] {
    Language language = languageOf("fr-FR", U"àâæçèéêëîïôùûüÿœ",
                                   {U"l'", U"d'", U"j'", U"m'", U"n'", U"s'", U"t'", U"c'", U"qu'",
                                    U"jusqu'", U"lorsqu'", U"puisqu'"});
    language.ligatures = true;
    return language;
  }();
  return kFrench;
}

const Language& italian() {
  static const Language kItalian =
      languageOf("it-IT", U"àèéìíîòóùú", {U"l'", U"un'", U"dell'", U"all'", U"nell'", U"sull'"});
  return kItalian;
}

TEST(ChangeToFieldKeys, TakeTheLettersOfTheLanguage) {
  struct Case {
    const Language* language;
    std::string key;  // a key name, "alt+" before it for Alt held
    bool taken;
  };
  const Language* us = &defaultLanguage();
  const Case cases[] = {
      // American English: A-Z, a-z, the apostrophe, the editing keys and Alt, nothing else.
      {us, "a", true},
      {us, "Z", true},
      {us, "'", true},
      {us, "Backspace", true},
      {us, "Left", true},
      {us, "PrintScreen", true},
      {us, "é", false},
      {us, "ä", false},
      {us, "ß", false},
      {us, "5", false},
      {us, " ", false},
      {us, "-", false},
      {us, "Up", false},
      {us, "Enter", false},
      {us, "F5", false},
      {us, "alt+é", true},
      // German: its letters, and the capital sharp s as the other case of ß.
      {&german(), "ä", true},
      {&german(), "Ä", true},
      {&german(), "ß", true},
      {&german(), "ẞ", true},
      {&german(), "z", true},
      {&german(), "é", false},
      // The curly apostrophe, which the finder looks up as the ASCII one.
      {&german(), "’", true},
      {&german(), "€", false},
      {&german(), "5", false},
      {&german(), "Up", false},
      {&german(), "alt+5", true},
      // The Kelvin sign's lower case is k, and the dotless i's capital is I: a case partner in
      // A-Z lets no other letter in.
      {&german(), "\u212A", false},
      {&german(), "ı", false},
      // French, its letters given in lower case only: the capitals are their other case.
      {&french(), "é", true},
      {&french(), "É", true},
      {&french(), "ç", true},
      {&french(), "Ç", true},
      {&french(), "œ", true},
      {&french(), "Œ", true},
      {&french(), "ÿ", true},
      {&french(), "Ÿ", true},
      {&french(), "ä", false},
      {&french(), "ß", false},
      {&french(), "'", true},
  };
  for (const Case& c : cases) {
    std::string_view name = c.key;
    const bool alt = name.starts_with("alt+");
    if (alt) name.remove_prefix(4);
    const auto key = host::keyNamed(name);
    ASSERT_TRUE(key) << c.key;
    EXPECT_EQ(acceptsKey(*c.language, key->vCharCode, key->character, alt), c.taken)
        << c.language->tag << " " << c.key;
  }
}

TEST(Elisions, CutOffTheElisionAWordBeginsWith) {
  struct Case {
    const Language* language;
    host::Text word;  // in lookup form, as the lookups hand it on
    std::optional<host::Text> rest;
  };
  const Case cases[] = {
      {&french(), U"l'élève", U"élève"},
      {&french(), U"L'École", U"École"},
      {&french(), U"QU'IL", U"IL"},
      {&french(), U"jusqu'à", U"à"},
      {&french(), U"d'aujourd'hui", U"aujourd'hui"},
      {&french(), U"l'l'élève", U"l'élève"},  // one elision: the rest is looked up as it is
      {&french(), U"l'", std::nullopt},       // nothing after it
      {&french(), U"élève", std::nullopt},
      {&french(), U"aujourd'hui", std::nullopt},
      {&french(), U"rock'n'roll", std::nullopt},
      {&french(), U"al'élève", std::nullopt},  // the elision begins the word
      {&italian(), U"dell'anno", U"anno"},
      {&italian(), U"Un'amica", U"amica"},
      {&italian(), U"DELL'ANNO", U"ANNO"},
      {&italian(), U"qu'il", std::nullopt},
      {&defaultLanguage(), U"l'élève", std::nullopt},
  };
  for (const Case& c : cases) {
    const Elisions elisions(c.language->elisions);
    const auto rest = elisions.rest(c.word);
    EXPECT_EQ(rest ? std::optional(host::Text(*rest)) : std::nullopt, c.rest)
        << c.language->tag << " " << host::toUtf8(c.word);
  }
}

TEST(Elisions, TakeTheElisionsInAnyCaseAndWithAnyApostrophe) {
  const Elisions elisions({U"L’", U"Dʼ", U"qu'", U"s"});
  EXPECT_EQ(elisions.rest(U"l'élève"), host::TextView(U"élève"));
  EXPECT_EQ(elisions.rest(U"d'abord"), host::TextView(U"abord"));
  EXPECT_EQ(elisions.rest(U"QU'IL"), host::TextView(U"IL"));
  // An elision without its apostrophe stands before no word.
  EXPECT_EQ(elisions.rest(U"sable"), std::nullopt);
}

// Real dictionary tables, searched with each language.
class LanguageLookup : public ::testing::Test {
 protected:
  LanguageLookup() {
    testing::makeCheckerDirectory(
        dir_.path() / "checker",
        {"élève", "école", "aujourd'hui", "il", "anno", "Paris", "Straße", "übel", "Ärger", "groß",
         "Fußgängerstraße", "coeur", "œuvre", "Œdipe"});
    dictionaries_.emplace(tables_, host::hostPathOf(dir_.path() / "checker" / ""));
    EXPECT_TRUE(dictionaries_->open(MissingCustom::TakeAsEmpty));
  }

  Dictionaries& with(const Language& language) {
    dictionaries_->setLanguage(language);
    return *dictionaries_;
  }

  testing::TempDir dir_;
  host::TableEngine tables_{dir_.path(), {}};
  std::optional<Dictionaries> dictionaries_;
};

TEST_F(LanguageLookup, AnElidedWordIsListedWhenWhatFollowsItIs) {
  struct Case {
    const Language* language;
    host::Text word;
    bool listed;
  };
  const Case cases[] = {
      {&french(), U"élève", true},
      {&french(), U"l'élève", true},
      {&french(), U"L'élève", true},
      {&french(), U"L'École", true},
      {&french(), U"L'ÉCOLE", true},
      {&french(), U"l’élève", true},
      {&french(), U"lʼélève", true},
      {&french(), U"qu'il", true},
      {&french(), U"QU'IL", true},
      {&french(), U"d'aujourd'hui", true},
      {&french(), U"l'Paris", true},
      // 18 characters as written, 11 after the elision: looked up in words1 by its own length.
      {&french(), U"puisqu'aujourd'hui", true},
      {&french(), U"l'eleve", false},
      {&french(), U"x'élève", false},
      {&french(), U"l'", false},
      {&french(), U"l'l'élève", false},
      {&italian(), U"dell'anno", true},
      {&italian(), U"DELL'ANNO", true},
      {&italian(), U"qu'il", false},
      {&defaultLanguage(), U"l'élève", false},
      {&defaultLanguage(), U"qu'il", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with(*c.language).isListed(c.word), c.listed)
        << c.language->tag << " " << host::toUtf8(c.word);
  }
}

TEST_F(LanguageLookup, CapitalsOfSharpSAndLigaturesAreTheSameLetters) {
  struct Case {
    const Language* language;
    host::Text word;
    bool listed;
  };
  const Case cases[] = {
      {&german(), U"STRASSE", true},
      {&german(), U"GROSS", true},
      {&german(), U"FUSSGÄNGERSTRASSE", true},  // two SS, both ß
      {&german(), U"Strasse", false},           // not in capitals: a misspelling in Germany
      {&german(), U"STRASE", false},
      {&french(), U"STRASSE", false},  // no ß in French
      {&french(), U"cœur", true},
      {&french(), U"Cœur", true},
      {&french(), U"CŒUR", true},
      {&french(), U"oeuvre", true},
      {&french(), U"OEUVRE", true},
      {&french(), U"Oedipe", true},
      {&french(), U"cueur", false},
      {&defaultLanguage(), U"cœur", false},  // the same letters in French only
      {&german(), U"cœur", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with(*c.language).isListed(c.word), c.listed)
        << c.language->tag << " " << host::toUtf8(c.word);
  }
}

TEST_F(LanguageLookup, TheWordFinderShowsTheEntryItFound) {
  struct Case {
    const Language* language;
    host::Text typed;
    std::optional<host::Text> spelling;
  };
  const Case cases[] = {
      // The case variants with accented letters and ß, as ICU maps whole words.
      {&german(), U"straße", U"Straße"},
      {&german(), U"ärger", U"Ärger"},
      {&german(), U"ÜBEL", U"übel"},
      {&german(), U"Übel", U"übel"},
      // The capitals of straße are STRASSE: found as the capitals of Straße, and the whole
      // text's title case found where the first letter's capital with the rest as typed is not.
      {&german(), U"STRASSE", U"Straße"},
      {&german(), U"ÄRGER", U"Ärger"},
      {&french(), U"PARIS", U"Paris"},
      {&french(), U"cœur", U"coeur"},
      {&french(), U"oeuvre", U"œuvre"},
      {&french(), U"ÉCOLE", U"école"},
      {&french(), U"École", U"école"},
      // The whole text first; an elided word is found as the entry after its elision.
      {&french(), U"aujourd'hui", U"aujourd'hui"},
      {&french(), U"d'aujourd'hui", U"aujourd'hui"},
      {&french(), U"l'élève", U"élève"},
      {&french(), U"L'ÉLÈVE", U"élève"},
      {&french(), U"l’paris", U"Paris"},
      {&french(), U"l'eleve", std::nullopt},
      {&french(), U"l'", std::nullopt},
      {&defaultLanguage(), U"l'élève", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with(*c.language).findSpelling(c.typed), c.spelling)
        << c.language->tag << " " << host::toUtf8(c.typed);
  }
}

}  // namespace
}  // namespace lexivet::dictionary
