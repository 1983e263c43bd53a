// The names editors give a dictionary when they start an Ispell-compatible checker: Ispell's and
// Aspell's traditional names (american, deutsch8, francais) and Hunspell's locale names (de_DE),
// each brought to the language tag that the checker directories are named by.
#pragma once

#include <string>
#include <string_view>

namespace lexivet::dictionary {

// The tag that `name` stands for: a traditional name's tag (compared in ASCII lower case), a
// locale name with its underscore as a hyphen ("de_DE" gives "de-DE"), and any other name as
// given, for the installed languages to resolve or refuse.
[[nodiscard]] std::string tagOfDictionaryName(std::string_view name);

}  // namespace lexivet::dictionary
