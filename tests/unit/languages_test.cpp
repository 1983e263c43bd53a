// The languages that ship: each registered language whose word list is installed is built, the
// check finds a sample of its own list and flags exactly the misspellings of a short text in it;
// `lexivet-cli languages` lists what is built, and --language picks a language's directory for
// every command that looks words up, or says which ones there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "checker_directory.h"
#include "dictionary/dictionary_rules.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/hunspell_affixes.h"
#include "dictionary/hunspell_source.h"
#include "dictionary/language_file.h"
#include "dictionary/languages.h"
#include "dictionary/list_encoding.h"
#include "dictionary/word_rules.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace lexivet::dictionary {
namespace {

namespace fs = std::filesystem;

// Set when the test is compiled. The environment variable of the same name, which LanguageFolder
// hands to the CLI, has no effect on this path.
const fs::path kLanguages = LEXIVET_LANGUAGES_DIR;

// A language counts as built once its directory holds the description file; a directory without
// one does not.
bool isBuilt(const std::string& tag) {
  return fs::exists(languageFile(kLanguages / tag));
}

// Whether what the language is made of, its Hunspell dictionary and its list, is installed.
bool sourcesInstalled(const KnownLanguage& known) {
  HunspellFiles files;
  return (known.hunspell.empty() || findHunspellDictionary(known.hunspell, files).ok()) &&
         (known.wordList.empty() || fs::exists(known.wordList));
}

TEST(ShippedLanguages, EachWhoseSourcesAreInstalledIsBuiltWithItsDescription) {
  for (const KnownLanguage& known : knownLanguages()) {
    const std::string& tag = known.language.tag;
    if (!sourcesInstalled(known)) continue;
    const fs::path dir = kLanguages / tag;
    ASSERT_TRUE(isBuilt(tag)) << tag << ": its sources are installed";
    for (const char* file : {"lexivet.lxf", "words1.db", "words2.db", "panel.png"}) {
      EXPECT_TRUE(fs::exists(dir / file)) << tag << ": " << file;
    }
    EXPECT_EQ(fs::exists(dir / "commonness.db"),
              !known.commonnessLists.empty() && fs::exists(known.commonnessLists))
        << tag;
    const auto described = readLanguageOf(dir);
    ASSERT_TRUE(described) << tag << ": " << described.why();
    Language expected = known.language;
    expected.letters = described->letters;
    EXPECT_EQ(languageJson(*described), languageJson(expected));
    // American English's field keeps to A-Z; the others take the letters of their words and
    // their dictionary's beyond A-Z (none for Indonesian and Swahili).
    if (tag == "en-US") {
      EXPECT_TRUE(described->letters.empty());
    }
  }
  // The default checker directory is American English, as it always was.
  if (isBuilt("en-US")) {
    const auto american = readLanguageOf(LEXIVET_SHIPPED_CHECKER);
    ASSERT_TRUE(american) << american.why();
    EXPECT_EQ(languageJson(*american), languageJson(defaultLanguage()));
  }
}

// A short text of the language with three words misspelt, its other words as its list has them.
struct ShippedText {
  // Serves as the --language argument and, with its hyphen replaced, as the test's name, so two
  // rows must not share a tag.
  const char* tag;
  const char* text;
  // In the order they stand in the text, spelt as there: the check's output is compared with these
  // as one string.
  std::vector<std::string> flagged;
};

// Found by GoogleTest through its argument's type. Without it a failing row would be shown as the
// raw bytes of the struct.
void PrintTo(const ShippedText& t, std::ostream* out) {
  *out << t.tag;
}

const ShippedText kTexts[] = {
    {"en-US",
     "The committee will recieve the report on Wendesday and discuss it tommorow.",
     {"recieve", "Wendesday", "tommorow"}},
    {"en-GB",
     "The colour of the neighbour's garden was beautifull, but the hedge needed atention and the "
     "fense was broken.",
     {"beautifull", "atention", "fense"}},
    {"en-CA",
     "Our neighbour brought a cheque to the centre, but the reciept was lost and the adress was "
     "mistaik.",
     {"reciept", "adress", "mistaik"}},
    {"de-DE",
     "Der Fahrer begrüßte die Fahrgäste freundlich, aber die Fahrkarte war leider ungültik und "
     "der Automat kaput, so dass er einen Beleg schreiben muste.",
     {"ungültik", "kaput", "muste"}},
    {"de-CH",
     "Die Strasse vor dem Bahnhof ist gesperrt, deshalb nehmen wir den Bus, der leider oftt "
     "Verspätung hat und ganz voll ist, weil die Leute nich laufen wolen.",
     {"oftt", "nich", "wolen"}},
    {"fr-FR",
     "Nous avons reçu votre lettre hier et nous vous remercions pour votre patiance, mais la "
     "livraison est retardée de deux semaines à cause de la grêve des transporteurs, et le prix "
     "sera légèrement augmanté.",
     {"patiance", "grêve", "augmanté"}},
    {"es-ES",
     "Respuesta rápida para el cliente: el pedido llega el lunes, con un descuento espesial por "
     "el retraso y una disculpa de la ofisina del almasén.",
     {"espesial", "ofisina", "almasén"}},
    {"it-IT",
     "Il cliente ha telefonatto stamattina per chiedere notizzie del suo ordine, che non risulta "
     "ancora arrivato; gli abbiamo promesso una risposta veloce ed uno sconnto speciale.",
     {"telefonatto", "notizzie", "sconnto"}},
    {"pt-PT",
     "O cliente telefonoou ontem de manhã para perguntar pela encommenda, que ainda não chegou; "
     "prometemos uma resposta rápida e um descomto especial.",
     {"telefonoou", "encommenda", "descomto"}},
    {"pt-BR",
     "O cliente ligou ontem de manhã para pergumtar sobre o pedido, que ainda não chegou; "
     "prometemos uma resposda rápida e um descomto especial.",
     {"pergumtar", "resposda", "descomto"}},
    {"nl-NL",
     "De klant belde gisterochtend om te vragen naar zijn bestelingg, die nog steeds niet is "
     "aangekomen; wij hebben een snel antwort en een kortin beloofd.",
     {"bestelingg", "antwort", "kortin"}},
    {"sv-SE",
     "Kunden ringde i går morse för att fråga om sin beställnig, som ännu inte har kommit; vi "
     "lovade ett snabt svar och en rabat.",
     {"beställnig", "snabt", "rabat"}},
    {"da-DK",
     "Kunden ringede i går morges for at spørge om sin bestiling, som endnu ikke er kommet; vi "
     "lovede et hurtigtt svaar og en rabat.",
     {"bestiling", "hurtigtt", "svaar"}},
    {"nb-NO",
     "Kunden ringte i går morges for å spørre om bestilingen sin, som ennå ikke har kommet; vi "
     "lovet et rasskt svar og en rabbatt.",
     {"bestilingen", "rasskt", "rabbatt"}},
    {"pl-PL",
     "Klient zadzwonił wczoraj rano, aby zapytać o swoje zamówiene, które jeszcze nie dotarło; "
     "obiecaliśmy szypką odpowiedść i rabat.",
     {"zamówiene", "szypką", "odpowiedść"}},
    {"ca-ES",
     "El client va trucarr ahir al matí per preguntar per la seva comannda, que encara no ha "
     "arribat; li vam prometre una resposta ràpida i un descomte.",
     {"trucarr", "comannda", "descomte"}},
};

// Those made of a Hunspell dictionary alone are held to their dictionary instead (below).
TEST(ShippedLanguages, EachMadeOfAListHasAText) {
  for (const KnownLanguage& known : knownLanguages()) {
    if (known.wordList.empty()) continue;
    EXPECT_TRUE(std::any_of(std::begin(kTexts), std::end(kTexts), [&](const ShippedText& t) {
      return t.tag == known.language.tag;
    })) << known.language.tag;
  }
}

// The words of a language's list that a check can find: those it cuts out of a text whole and
// looks up. Left out by design: words holding a character that ends a word (a hyphen, a digit,
// a full stop, the Catalan middle dot of "col·lecció"), words beginning or ending with an
// apostrophe (the Dutch "'s-Gravenhage"), which the check takes for a quotation mark, and words
// of more than 30 characters, which it never finds.
std::vector<std::string> checkableWords(const KnownLanguage& known) {
  std::string utf8;
  if (auto read = readAsUtf8(known.wordList, known.encoding, utf8); !read) {
    ADD_FAILURE() << read.why();
    return {};
  }
  std::vector<std::string> words;
  std::istringstream lines(utf8);
  for (std::string line; std::getline(lines, line);) {
    const host::Text word = host::nfc(host::text(line));
    const std::vector<WordSpan> cut = cutWords(word);
    if (cut.size() == 1 && cut[0] == WordSpan{0, word.size()} && word.size() <= kLongWordMax) {
      words.push_back(line);
    }
  }
  return words;
}

// `count` different words of the list, drawn the same way every time.
std::vector<std::string> sampleOf(const std::vector<std::string>& words, std::size_t count) {
  // The standard fixes the numbers this generator gives for a seed, and the plain remainder below
  // keeps them the same across libraries, which a standard distribution would not. A failing
  // sample can therefore be run again.
  std::mt19937 draw(14);
  std::set<std::size_t> chosen;
  std::vector<std::string> sample;
  // The smaller of the two numbers lets the loop end when the list is shorter than `count`. For an
  // empty list it is 0, so the remainder by words.size() is not reached.
  while (sample.size() < std::min(count, words.size())) {
    // A position drawn before is refused by the set and the loop draws again, so the sample grows
    // by distinct positions of the list.
    const std::size_t at = draw() % words.size();
    if (chosen.insert(at).second) sample.push_back(words[at]);
  }
  return sample;
}

// Runs the CLI as a user would, once per row of kTexts, with a temporary directory for each test.
class ShippedLanguage : public ::testing::TestWithParam<ShippedText> {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test's body from running, so an unbuilt language is reported as
    // skipped and not as failed.
    if (!isBuilt(GetParam().tag)) GTEST_SKIP() << GetParam().tag << " is not built";
  }

  // The private directory lies in the test's own temporary directory, so nothing is carried over
  // from one test to another.
  testing::CliResult check(const fs::path& file) {
    return testing::runCli({"check", "--language", GetParam().tag, "--private",
                            (dir_.path() / "private").string(), file.string()},
                           dir_.path());
  }

  testing::TempDir dir_;
};

TEST_P(ShippedLanguage, FindsASampleOfItsOwnList) {
  const KnownLanguage* known = findKnownLanguage(GetParam().tag);
  ASSERT_NE(known, nullptr);
  if (known->wordList.empty()) GTEST_SKIP() << "made of its Hunspell dictionary alone";
  const std::vector<std::string> sample = sampleOf(checkableWords(*known), 3000);
  ASSERT_EQ(sample.size(), 3000u);
  const fs::path file = dir_.path() / "sample.txt";
  {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& word : sample) out << word << "\n";
  }
  const auto r = check(file);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 500), "");
}

TEST_P(ShippedLanguage, FlagsExactlyTheMisspellingsOfAText) {
  const fs::path file = dir_.path() / "text.txt";
  // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
  // the check runs.
  std::ofstream(file, std::ios::binary) << GetParam().text;
  const auto r = check(file);
  // 1 tells that words were flagged; a check that finds every word exits with 0, as in the test
  // above.
  EXPECT_EQ(r.exitCode, 1) << r.err;
  std::string expected;
  for (const std::string& word : GetParam().flagged) expected += word + "\n";
  // The whole output is compared, so a missed word, an extra one or another order fails. For en-US
  // it must be "recieve\nWendesday\ntommorow\n".
  EXPECT_EQ(r.out, expected);
}

// GoogleTest takes letters, digits and underscores in these names, so "pt-BR" becomes "pt_BR".
std::string testName(const ::testing::TestParamInfo<ShippedText>& row) {
  std::string name = row.param.tag;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// Gives names such as Each/ShippedLanguage.FindsASampleOfItsOwnList/en_US, by which one language
// can be run alone.
INSTANTIATE_TEST_SUITE_P(Each, ShippedLanguage, ::testing::ValuesIn(kTexts), testName);

// A language made of a Hunspell dictionary, against Hunspell itself with that dictionary: of a
// sample of the forms its affix rules make, the check flags none that Hunspell accepts, and of
// those forms misspelt, it flags every one that Hunspell flags, the compounds and the forms
// beyond its tables asked of the rules beside them.
class HunspellLanguage : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!isBuilt(GetParam())) GTEST_SKIP() << GetParam() << " is not built";
    known_ = findKnownLanguage(GetParam());
    ASSERT_NE(known_, nullptr);
    const auto found = findHunspellDictionary(known_->hunspell, files_);
    ASSERT_TRUE(found) << found.why();
  }

  // The words of `words` that `program` flags, one a line, as a set.
  std::set<std::string> flaggedBy(const std::vector<std::string>& program,
                                  const std::vector<std::string>& words) {
    const fs::path file = dir_.path() / "words.txt";
    {
      std::ofstream out(file, std::ios::binary);
      for (const std::string& word : words) out << word << "\n";
    }
    std::vector<std::string> args(program.begin() + 1, program.end());
    args.push_back(file.string());
    auto process = testing::startProcess(program.front(), args, dir_.path());
    EXPECT_TRUE(process.wait());
    std::set<std::string> flagged;
    std::istringstream lines(testing::fileContents(process.outFile()));
    for (std::string line; std::getline(lines, line);) flagged.insert(line);
    return flagged;
  }

  const KnownLanguage* known_ = nullptr;
  HunspellFiles files_;
  testing::TempDir dir_;
};

// The forms of a sample of the stems, each as UTF-8: those the check cuts whole, without an
// apostrophe (which Hunspell's own tokens take apart) or one of the language's elisions.
std::vector<std::string> sampleForms(const HunspellFiles& files, std::size_t stems) {
  HunspellAffixes affixes;
  if (auto read = readHunspellAffixes(files, affixes); !read) {
    ADD_FAILURE() << read.why();
    return {};
  }
  std::mt19937 draw(26);
  std::set<std::string> forms;
  for (std::size_t i = 0; i < stems && affixes.stemCount() > 0; ++i) {
    affixes.forEachFormOf(draw() % affixes.stemCount(), [&](const host::Text& form, int, bool) {
      const std::vector<WordSpan> cut = cutWords(form);
      if (form.size() > kLongWordMax || cut.size() != 1 || cut[0].length != form.size() ||
          form.find(U'\'') != host::Text::npos) {
        return;
      }
      forms.insert(host::toUtf8(host::nfc(form)));
    });
  }
  std::vector<std::string> out(forms.begin(), forms.end());
  std::shuffle(out.begin(), out.end(), draw);
  if (out.size() > 1500) out.resize(1500);
  return out;
}

TEST_P(HunspellLanguage, AgreesWithHunspellOnASampleOfItsFormsAndTheirMisspellings) {
  const std::vector<std::string> forms = sampleForms(files_, 300);
  ASSERT_FALSE(forms.empty());
  // Each misspelt by a letter doubled in its middle and another put in: most are no word.
  std::vector<std::string> misspelt;
  for (const std::string& form : forms) {
    const host::Text text = host::text(form);
    if (text.size() < 4) continue;
    host::Text wrong = text;
    wrong.insert(text.size() / 2, 1, text[text.size() / 2]);
    wrong.insert(wrong.begin() + 1, U'q');
    misspelt.push_back(host::toUtf8(wrong));
  }
  std::string base = files_.aff.string();
  base.resize(base.size() - 4);
  const std::vector<std::string> hunspell = {"/usr/bin/hunspell", "-i", "UTF-8", "-d", base, "-l"};
  const std::vector<std::string> ours = {LEXIVET_CLI,  "check",
                                         "--language", GetParam(),
                                         "--private",  (dir_.path() / "private").string()};
  const std::set<std::string> hunspellFlags = flaggedBy(hunspell, forms);
  // A form that nuspell, the build's judge and the rules' reader, rejects as well is where it and
  // Hunspell read the rules apart (a few of Hungarian's forms of two suffixes), not a fault here.
  DictionaryRules rules(kLanguages / GetParam());
  std::vector<std::string> wrongly;
  for (const std::string& word : flaggedBy(ours, forms)) {
    if (hunspellFlags.count(word) == 0 && (!rules.present() || rules.accept(host::text(word)))) {
      wrongly.push_back(word);
    }
  }
  EXPECT_EQ(wrongly, std::vector<std::string>{})
      << "flagged of " << forms.size() << " forms that Hunspell accepts";
  const std::set<std::string> ourFlags = flaggedBy(ours, misspelt);
  std::vector<std::string> passed;
  for (const std::string& word : flaggedBy(hunspell, misspelt)) {
    if (ourFlags.count(word) == 0) passed.push_back(word);
  }
  EXPECT_EQ(passed, std::vector<std::string>{})
      << "passed of " << misspelt.size() << " misspellings that Hunspell flags";
}

std::vector<std::string> hunspellLanguages() {
  std::vector<std::string> tags;
  for (const KnownLanguage& known : knownLanguages()) {
    if (!known.hunspell.empty()) tags.push_back(known.language.tag);
  }
  return tags;
}

INSTANTIATE_TEST_SUITE_P(Each, HunspellLanguage, ::testing::ValuesIn(hunspellLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& row) {
                           std::string name = row.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// A folder of language directories of a test's own, with a few words each.
class LanguageFolder : public ::testing::Test {
 protected:
  LanguageFolder() {
    // The tests below rest on these words and their number: "Die" is there but not "die", "Straße"
    // but not "Strasse", and `languages` must count 4 and 2.
    make("de-DE", {"Die", "Straße", "Gasse", "Donaudampfschifffahrt"});
    make("fr-FR", {"rue", "café"});
    // Neither is a language: one has no description, one's description is of another tag.
    testing::makeCheckerDirectory(folder() / "junk", {"x"});
    // The directory is named de-AT but described as de-DE, and the listings below must leave it
    // out.
    make("de-AT", {"Gasse"}, "de-DE");
  }

  void make(const std::string& dirName, const std::vector<std::string>& words,
            const std::string& tag = "") {
    const fs::path dir = folder() / dirName;
    testing::makeCheckerDirectory(dir, words);
    Language language = findKnownLanguage(tag.empty() ? dirName : tag)->language;
    const auto written = writeLanguageFile(dir, language);
    ASSERT_TRUE(written) << written.why();
  }

  [[nodiscard]] fs::path folder() const { return dir_.path() / "languages"; }

  // `environment` beside the folder of languages.
  testing::CliResult run(std::vector<std::string> args, const std::string& input = "",
                         std::vector<std::string> environment = {}) {
    std::ofstream(dir_.path() / "input.txt", std::ios::binary) << input;
    args.insert(args.end(), {"--private", (dir_.path() / "private").string()});
    environment.push_back("LEXIVET_LANGUAGES_DIR=" + folder().string());
    return testing::finishCli(
        testing::startCli(args, dir_.path(), environment, {.input = dir_.path() / "input.txt"}));
  }

  testing::TempDir dir_;
};

TEST_F(LanguageFolder, LanguagesListsEachBuiltOneWithItsNameAndNumberOfWords) {
  auto r = testing::finishCli(testing::startCli({"languages"}, dir_.path(),
                                                {"LEXIVET_LANGUAGES_DIR=" + folder().string()}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // In order of tag, with tabs between the columns; junk and de-AT are missing from it.
  EXPECT_EQ(r.out, "de-DE\tGerman (Germany)\t4\nfr-FR\tFrench (France)\t2\n");

  r = testing::finishCli(testing::startCli({"languages"}, dir_.path(),
                                           {"LEXIVET_LANGUAGES_DIR=" + folder().string() + "/no"}));
  // Having no languages is no error: the output is an empty list, and the remark goes to the error
  // stream, where it does not mix with the list.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("none in"), std::string::npos) << r.err;
}

TEST_F(LanguageFolder, EachLookupCommandTakesThatLanguagesDirectory) {
  const fs::path scenario = dir_.path() / "german.scn";
  // The field holds "Die Strasse" and the dictionary "Straße", so the misspelling must end up
  // selected. With another language's words "Die" would be the first word not found.
  std::ofstream(scenario) << "open checker\n"
                             "open Letters\n"
                             "field body \"Die Strasse\"\n"
                             "click Letters body\n"
                             "click Lexivet b1\n"
                             "expect selection Letters body Strasse\n";
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    std::string out;
  };
  // In the first row "die" is flagged because the list has the capitalised "Die" alone, while a
  // lookup of "straße" finds "Straße". That lookup still exits with 1, since "rue" is not in the
  // German list.
  const Case cases[] = {
      {{"check", "--language", "de-DE"}, "Die Strasse, die Gasse", 1, "Strasse\ndie\n"},
      {{"check", "--language", "fr-FR"}, "rue café", 0, ""},
      {{"dict", "lookup", "--language", "de-DE", "straße", "rue"},
       "",
       1,
       "FOUND:  Straße\nNOT FOUND\n"},
      {{"suggest", "--language", "de-DE", "--most", "1", "Strase"}, "", 0, "Straße\n"},
  };
  for (const Case& c : cases) {
    const auto r = run(c.args, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0];
  }
  // The player starts each file with the language's words1, words2 and language.json.
  const auto r = testing::finishCli(
      testing::startCli({"play", "--language", "de-DE", scenario.string()}, dir_.path(),
                        {"LEXIVET_LANGUAGES_DIR=" + folder().string()}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("1 passed, 0 failed"), std::string::npos) << r.out;
}

TEST_F(LanguageFolder, WithoutLanguageTheEnvironmentsIsTakenUnlessACheckerIsNamed) {
  const std::string german = "Die Strasse, die Gasse";
  const std::string fromGerman = "Strasse\ndie\n";
  const std::string american = "Strasse\nGasse\n";  // the build's own dictionaries
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    std::string out;
  };
  const Case cases[] = {
      {{"check"}, {"LANG=de_DE.UTF-8"}, fromGerman},
      {{"check"}, {"LC_ALL=de_AT.UTF-8"}, fromGerman},
      {{"check"},
       {"LC_ALL=C.UTF-8", "LC_MESSAGES=fr_FR.UTF-8", "LANG=de_DE.UTF-8"},
       "Die\nStrasse\ndie\nGasse\n"},
      {{"check"}, {"LEXIVET_LANGUAGE=DE", "LANG=fr_FR.UTF-8"}, fromGerman},
      {{"check"}, {"LANG=pl_PL.UTF-8"}, american},
      {{"check"}, {}, american},
      {{"check", "--language", "de_de"}, {"LANG=fr_FR.UTF-8"}, fromGerman},
      {{"check", "--checker", (folder() / "fr-FR").string()},
       {"LEXIVET_LANGUAGE=de-DE"},
       "Die\nStrasse\ndie\nGasse\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + " " + ::testing::PrintToString(c.environment));
    const auto r = run(c.args, german, c.environment);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, c.out);
  }

  // LEXIVET_LANGUAGE is asked for by name: one that is not installed is told, not passed over.
  auto r = run({"check"}, german, {"LEXIVET_LANGUAGE=pl", "LANG=de_DE.UTF-8"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err,
            "lexivet-cli check: LEXIVET_LANGUAGE: pl-PL (Polish (Poland)) is not installed (its "
            "word list comes with the package wpolish); installed: de-DE fr-FR\n");

  // A scenario plays the same anywhere: the player's workspaces start empty whatever the
  // locale says.
  const fs::path scenario = dir_.path() / "empty.scn";
  std::ofstream(scenario) << "open checker\n"
                             "click Lexivet f2\n"
                             "type Gasse\n"
                             "expect value Lexivet f1 \"NOT FOUND\"\n";
  r = testing::finishCli(
      testing::startCli({"play", scenario.string()}, dir_.path(),
                        {"LEXIVET_LANGUAGES_DIR=" + folder().string(), "LEXIVET_LANGUAGE=de-DE"}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST_F(LanguageFolder, AnUnknownOrUninstalledLanguageIsToldWithTheInstalledOnes) {
  const std::vector<std::vector<std::string>> commands = {
      {"check"}, {"dict", "lookup", "word"}, {"suggest", "word"}, {"play", "none.scn"}};
  // Two different refusals: xx-XX is not registered at all, while pl-PL is registered but has no
  // directory here, so its message can name the package to install.
  const std::pair<const char*, std::string> tags[] = {
      {"xx-XX", "unknown language xx-XX; installed: de-DE fr-FR"},
      {"pl-PL",
       "pl-PL (Polish (Poland)) is not installed (its word list comes with the package wpolish); "
       "installed: de-DE fr-FR"},
  };
  // The scenario must exist, so that `play` is refused for its language and not for a missing
  // file.
  std::ofstream(dir_.path() / "none.scn") << "";
  for (const auto& command : commands) {
    for (const auto& [tag, message] : tags) {
      std::vector<std::string> args = command;
      // The option goes behind the command's name, which for `dict lookup` is two words: "dict
      // lookup --language pl-PL word", but "suggest --language pl-PL word".
      args.insert(args.begin() + (command[0] == "dict" ? 2 : 1), {"--language", tag});
      // The last argument stood for the scenario; its full path is not known until the temporary
      // directory exists.
      if (command[0] == "play") args.back() = (dir_.path() / "none.scn").string();
      const auto r = command[0] == "play"
                         ? testing::finishCli(testing::startCli(
                               args, dir_.path(), {"LEXIVET_LANGUAGES_DIR=" + folder().string()}))
                         : run(args);
      // 2 keeps a refused command apart from 1, which means that a word was not found.
      EXPECT_EQ(r.exitCode, 2) << command[0] << " " << tag;
      EXPECT_NE(r.err.find(message), std::string::npos) << command[0] << ": " << r.err;
      EXPECT_EQ(r.out, "") << command[0];
    }
    // A language and a checker directory at once are refused: which one was meant is not clear.
    std::vector<std::string> both = command;
    both.insert(both.begin() + (command[0] == "dict" ? 2 : 1),
                {"--language", "de-DE", "--checker", folder().string() + "/fr-FR"});
    if (command[0] == "play") both.back() = (dir_.path() / "none.scn").string();
    const auto r = testing::finishCli(testing::startCli(both, dir_.path()));
    EXPECT_NE(r.exitCode, 0) << command[0];
    EXPECT_NE(r.err.find("excludes"), std::string::npos) << command[0] << ": " << r.err;
  }
}

TEST_F(LanguageFolder, DictBuildTakesALanguagesListOrOneGivenWithItsEncoding) {
  // Polish, a language of a list alone: a list given replaces its own.
  const fs::path list = dir_.path() / "polish.txt";
  std::ofstream(list, std::ios::binary) << "\xB3\xB1ka\n\xBCle\ndom\n";
  const fs::path out = dir_.path() / "pl";
  const auto build = [&](const std::vector<std::string>& args) {
    return testing::runCli(args, dir_.path());
  };
  auto r = build({"dict", "build", "--language", "pl-PL", "--encoding", "ISO-8859-2", list.string(),
                  "--out", out.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("language: pl-PL, 6 letters beyond A-Z"), std::string::npos) << r.out;
  const auto polish = readLanguageOf(out);
  ASSERT_TRUE(polish) << polish.why();
  EXPECT_EQ(host::toUtf8(polish->letters), "ĄąŁłŹź");

  // Read as UTF-8, the same list is not: its two lines are told and left out.
  r = build({"dict", "build", list.string(), "--out", out.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("words1: 1 words"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("polish.txt:1: not UTF-8"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(languageFile(out)));

  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"dict", "build", "--language", "xx-XX"}, "unknown language xx-XX; known: en-US en-GB"},
      {{"dict", "build", "--out", out.string()}, "no word list given"},
      {{"dict", "build", list.string(), "--encoding", "klingon", "--out", out.string()},
       "unknown encoding klingon"},
  };
  for (const auto& [args, message] : refused) {
    r = build(args);
    EXPECT_EQ(r.exitCode, 2) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace lexivet::dictionary
