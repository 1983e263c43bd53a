/*
 * Finds the language directories under one folder, reading the disk anew at each call.
 * installedLanguages filters and sorts them; languageDirectory searches that result for a tag and
 * turns to the registry of known languages only to word its error.
 */
#include "dictionary/installed_languages.h"

#include <algorithm>
#include <cstdlib>

#include "dictionary/dictionary_tables.h"
#include "dictionary/language_file.h"
#include "dictionary/languages.h"
#include "host/host_path.h"
#include "host/table_engine.h"

namespace lexivet::dictionary {

namespace {

// Uses a table engine of its own, which lives only for this call. A table that does not open adds
// nothing to the sum.
std::size_t wordsIn(const std::filesystem::path& directory) {
  host::TableEngine tables(directory, {});
  std::size_t words = 0;
  for (const std::filesystem::path& file : {shortWordsFile(directory), longWordsFile(directory)}) {
    host::Cursor cursor;
    if (cursor.open(tables, host::hostPathOf(file))) words += cursor.recordCount();
  }
  return words;
}

}  // namespace

std::filesystem::path languagesFolder(const std::filesystem::path& builtIn) {
  const char* chosen = std::getenv("LEXIVET_LANGUAGES_DIR");
  // A variable that is set but empty counts as unset.
  return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen) : builtIn;
}

std::vector<InstalledLanguage> installedLanguages(const std::filesystem::path& folder,
                                                  bool countWords) {
  std::vector<InstalledLanguage> installed;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields an end iterator, so the result is an
  // empty list and not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& directory = entry.path();
    std::error_code ignored;
    // readLanguageOf answers en-US for a directory without language.json, so the file's presence
    // is tested here first.
    if (!std::filesystem::is_directory(directory, ignored) ||
        !std::filesystem::exists(shortWordsFile(directory), ignored) ||
        !std::filesystem::exists(languageFile(directory), ignored)) {
      continue;
    }
    std::string why;
    auto language = readLanguageOf(directory, why);
    // A copy of de-DE kept as de-DE-old still has the tag de-DE and is left out, so no two entries
    // share a tag.
    if (!language || language->tag != directory.filename().string()) continue;
    installed.push_back({*std::move(language), directory, countWords ? wordsIn(directory) : 0});
  }
  // The directory iterator promises no order.
  std::sort(installed.begin(), installed.end(),
            [](const auto& a, const auto& b) { return a.language.tag < b.language.tag; });
  return installed;
}

std::optional<std::filesystem::path> languageDirectory(const std::filesystem::path& folder,
                                                       std::string_view tag, std::string& error) {
  const std::vector<InstalledLanguage> installed = installedLanguages(folder);
  for (const InstalledLanguage& language : installed) {
    if (language.language.tag == tag) return language.directory;
  }
  const KnownLanguage* known = findKnownLanguage(tag);
  error = known == nullptr ? "unknown language " + std::string(tag)
                           : std::string(tag) + " (" + known->language.name +
                                 ") is not installed (its word list comes with the package " +
                                 known->package + ")";
  if (installed.empty()) {
    error += "; no language is installed in " + folder.string();
    return std::nullopt;
  }
  error += "; installed:";
  for (const InstalledLanguage& language : installed) error += " " + language.language.tag;
  return std::nullopt;
}

}  // namespace lexivet::dictionary
