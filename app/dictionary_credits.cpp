#include "app/dictionary_credits.h"

#include <fstream>

#include "dictionary/languages.h"

namespace lexivet::app {

namespace {

struct Rights {
  std::string holder;
  std::string licence;
};

// The first paragraph's Copyright and License fields, when the file is machine readable.
Rights rightsIn(const std::filesystem::path& copyright) {
  // A file that cannot be opened makes the first getline fail, so both fields stay empty and the
  // caller names the path.
  std::ifstream in(copyright);
  Rights rights;
  std::string line;
  while (std::getline(in, line) && (rights.holder.empty() || rights.licence.empty())) {
    // Called only once the line is known to start with the field, so substr stays in range.
    // "License: GPL-2+" gives "GPL-2+"; a bare "License:" gives an empty string, and the search
    // goes on.
    const auto value = [&](std::string_view field) {
      std::string v = line.substr(field.size());
      v.erase(0, v.find_first_not_of(' '));
      return v;
    };
    if (rights.holder.empty() && line.starts_with("Copyright:"))
      rights.holder = value("Copyright:");
    if (rights.licence.empty() && line.starts_with("License:")) rights.licence = value("License:");
  }
  return rights;
}

}  // namespace

std::vector<std::string> dictionaryCredits(const std::vector<dictionary::Language>& languages,
                                           const std::filesystem::path& documents) {
  std::vector<std::string> credits;
  for (const dictionary::Language& language : languages) {
    const dictionary::KnownLanguage* known = dictionary::findKnownLanguage(language.tag);
    if (known == nullptr || known->package.empty()) {
      credits.push_back(language.name + ": built here, no package named");
      continue;
    }
    const std::filesystem::path copyright = documents / known->package / "copyright";
    const Rights rights = rightsIn(copyright);
    std::string line = language.name + ": " + known->package;
    if (!rights.holder.empty() && !rights.licence.empty()) {
      line += ", " + rights.holder + ", " + rights.licence;
    } else {
      line += ", its licence in " + copyright.string();
    }
    credits.push_back(std::move(line));
  }
  return credits;
}

}  // namespace lexivet::app
