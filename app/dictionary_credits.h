// Where each installed language's dictionaries come from and under what licence, for the About
// box: the Debian package its word list is built from, with the holder and the licence that
// package's machine-readable copyright file names, else where that file lies.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/language.h"

namespace lexivet::app {

// One line a language: "German (Germany): hunspell-de-de, 1999-2016 Björn Jacke, GPL-2+".
// `documents`: where the packages keep their copyright files (/usr/share/doc/PACKAGE/copyright).
[[nodiscard]] std::vector<std::string> dictionaryCredits(
    const std::vector<dictionary::Language>& languages,
    const std::filesystem::path& documents = "/usr/share/doc");

}  // namespace lexivet::app
