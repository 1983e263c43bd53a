// The names editors give a dictionary when they start an Ispell-compatible checker: Ispell's and
// Aspell's traditional names (american, deutsch8, francais), brought to language tags. Other
// names (Hunspell's de_DE, a tag) are the installed languages' to resolve, as --language is.
#pragma once

#include <string>
#include <string_view>

namespace lexivet::dictionary {

// The tag that a traditional name stands for (compared in ASCII lower case); any other name as
// given, for dictionary::chooseLanguage to resolve or refuse.
[[nodiscard]] std::string tagOfDictionaryName(std::string_view name);

}  // namespace lexivet::dictionary
