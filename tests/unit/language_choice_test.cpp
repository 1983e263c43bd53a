// Which installed language a program takes: --language as people write it (any letter case, _
// for -, a locale name, a bare language for its main country), else LEXIVET_LANGUAGE's, else
// the first of LC_ALL, LC_MESSAGES and LANG that names an installed one, else the default.
#include <gtest/gtest.h>

#include "dictionary/installed_languages.h"

namespace lexivet::dictionary {
namespace {

const std::vector<std::string> kInstalled = {"ca-ES", "de-CH", "de-DE", "en-GB", "en-US",
                                             "nb-NO", "pt-BR", "pt-PT", "sv-SE"};

struct Case {
  std::string asked;  // --language's
  LanguageVariables environment;
  TagChoice expected;
  std::vector<std::string> installed = kInstalled;
};

const Case kCases[] = {
    // --language as written.
    {"de-DE", {}, {"de-DE", "--language", ""}},
    {"DE-de", {}, {"de-DE", "--language", ""}},
    {"de_CH", {}, {"de-CH", "--language", ""}},
    {"de_CH.UTF-8", {}, {"de-CH", "--language", ""}},
    {"ca_ES@valencia", {}, {"ca-ES", "--language", ""}},
    // A bare language: its main country's tag, else the first of its tags.
    {"de", {}, {"de-DE", "--language", ""}},
    {"PT", {}, {"pt-PT", "--language", ""}},
    {"en", {}, {"en-US", "--language", ""}},
    {"sv", {}, {"sv-SE", "--language", ""}},
    {"no", {}, {"nb-NO", "--language", ""}},
    {"no_NO.UTF-8", {}, {"nb-NO", "--language", ""}},
    {"de", {}, {"de-CH", "--language", ""}, {"de-CH", "en-US"}},
    {"pt", {}, {"pt-BR", "--language", ""}, {"pt-BR"}},
    // Asked for and not there: refused, never another country of the language.
    {"de-AT", {}, {"", "--language", "de-AT"}},
    {"fr", {}, {"", "--language", "fr"}},
    {"C", {}, {"", "--language", "C"}},
    {"de-DE", {}, {"", "--language", "de-DE"}, {}},
    // --language goes before the environment, and LEXIVET_LANGUAGE before the locale.
    {"xx-YY", {.lexivet = "de-DE"}, {"", "--language", "xx-YY"}},
    {"", {.lexivet = "de_ch", .lang = "en_GB.UTF-8"}, {"de-CH", "LEXIVET_LANGUAGE", ""}},
    {"", {.lexivet = "klingon", .lang = "de_DE.UTF-8"}, {"", "LEXIVET_LANGUAGE", "klingon"}},
    // The locale: the first variable that names an installed language, its country or not.
    {"", {.lcAll = "de_CH.UTF-8", .lang = "de_DE.UTF-8"}, {"de-CH", "LC_ALL", ""}},
    {"", {.lcAll = "C", .lcMessages = "en_GB.UTF-8"}, {"en-GB", "LC_MESSAGES", ""}},
    {"", {.lcAll = "fr_FR.UTF-8", .lang = "pt_BR.UTF-8"}, {"pt-BR", "LANG", ""}},
    {"", {.lang = "de_AT.UTF-8"}, {"de-DE", "LANG", ""}},
    {"", {.lang = "pt_AO.UTF-8"}, {"pt-PT", "LANG", ""}},
    {"", {.lang = "nn_NO.UTF-8"}, {"", "", ""}},
    // Nothing named: the default.
    {"", {.lcAll = "C.UTF-8", .lang = "POSIX"}, {"", "", ""}},
    {"", {}, {"", "", ""}},
};

TEST(LanguageChoice, FollowsWhatIsAskedThenTheEnvironment) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("--language '" + c.asked + "', LEXIVET_LANGUAGE '" + c.environment.lexivet +
                 "', LC_ALL '" + c.environment.lcAll + "', LC_MESSAGES '" +
                 c.environment.lcMessages + "', LANG '" + c.environment.lang + "'");
    const TagChoice chosen = chooseTag(c.asked, c.environment, c.installed);
    EXPECT_EQ(chosen.tag, c.expected.tag);
    EXPECT_EQ(chosen.from, c.expected.from);
    EXPECT_EQ(chosen.refused, c.expected.refused);
  }
}

TEST(KnownTag, IsReadAsAnInstalledOneIs) {
  const std::pair<const char*, const char*> cases[] = {
      {"SV_se", "sv-SE"}, {"de", "de-DE"}, {"en", "en-US"}, {"pt_BR.UTF-8", "pt-BR"},
      {"nb", "nb-NO"},    {"xx", ""},      {"de-LU", ""},
  };
  for (const auto& [written, tag] : cases) EXPECT_EQ(knownTag(written), tag) << written;
}

}  // namespace
}  // namespace lexivet::dictionary
