/*
 * Finds which languages a folder holds and picks the one a program is to use. The names of the
 * subdirectories serve as candidate tags: asTag brings a request into the form of a tag,
 * matchingTag finds a candidate for it, chooseTag decides which request counts, and chooseLanguage
 * reads only the directory that comes out, choosing again without it when it holds no language.
 * Tags are matched without regard to ASCII case, but a directory must bear its language's tag
 * exactly.
 */
#include "dictionary/installed_languages.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "dictionary/dictionary_tables.h"
#include "dictionary/language_file.h"
#include "dictionary/languages.h"
#include "host/host_path.h"
#include "host/table_engine.h"

namespace lexivet::dictionary {

namespace {

// Adds up the records of both tables; one that does not open adds nothing, so a directory without
// words2 still gives a count.
std::size_t wordsIn(const std::filesystem::path& directory) {
  host::TableEngine tables(directory, {});
  std::size_t words = 0;
  for (const std::filesystem::path& file : {shortWordsFile(directory), longWordsFile(directory)}) {
    host::Cursor cursor;
    if (cursor.open(tables, host::hostPathOf(file))) words += cursor.recordCount();
  }
  return words;
}

char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowered(x) == lowered(y);
         });
}

// The language subtag: "de" of "de-CH".
std::string_view languageOf(std::string_view tag) {
  return tag.substr(0, tag.find('-'));
}

// The country a bare language means where it is not the language's own code as a country
// (de: DE, fr: FR, pt: PT, pl: PL).
constexpr std::pair<std::string_view, std::string_view> kMainCountries[] = {
    {"ca", "ES"}, {"cs", "CZ"}, {"da", "DK"}, {"el", "GR"}, {"en", "US"}, {"et", "EE"},
    {"ga", "IE"}, {"he", "IL"}, {"ja", "JP"}, {"ko", "KR"}, {"nb", "NO"}, {"nn", "NO"},
    {"sl", "SI"}, {"sv", "SE"}, {"uk", "UA"}, {"vi", "VN"}, {"zh", "CN"},
};

// Languages that locales name by a code the tags do not use: Norwegian as Bokmål.
constexpr std::pair<std::string_view, std::string_view> kLanguageAliases[] = {{"no", "nb"}};

std::string mainCountry(std::string_view language) {
  for (const auto& [lang, country] : kMainCountries) {
    if (sameLetters(lang, language)) return std::string(country);
  }
  std::string own(language);
  for (char& c : own) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return own;
}

// `written` as a tag: a locale's encoding and modifier left out, _ as -, an alias's language
// replaced.
std::string asTag(std::string_view written) {
  // de_CH.UTF-8@euro becomes de-CH here; no_NO becomes no-NO and then, through the alias, nb-NO.
  std::string tag(written.substr(0, written.find_first_of(".@")));
  std::replace(tag.begin(), tag.end(), '_', '-');
  const std::string_view language = languageOf(tag);
  for (const auto& [alias, code] : kLanguageAliases) {
    if (sameLetters(language, alias)) return std::string(code) + tag.substr(language.size());
  }
  return tag;
}

// The main country's tag wins wherever it stands in `tags`; failing that, the first of the
// language does. For de, the tags de-AT and de-DE give de-DE, while de-AT and de-CH give de-AT.
// Empty when no tag is of the language.
std::string firstOfLanguage(std::string_view language, const std::vector<std::string>& tags) {
  const std::string main = std::string(language) + "-" + mainCountry(language);
  std::string first;
  for (const std::string& tag : tags) {
    if (!sameLetters(languageOf(tag), language)) continue;
    if (sameLetters(tag, main)) return tag;
    if (first.empty()) first = tag;
  }
  return first;
}

// The names of the directories of `folder`, sorted. Read with readdir, whose entries say
// their kind: std::filesystem makes a path and a status of each, a twentieth of a start-up.
std::vector<std::string> directoryNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // The pointer closes the listing on every way out. A folder that cannot be opened gives no
  // names, as an empty one does.
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool directory = entry->d_type == DT_DIR;
    // Some file systems report no kind, and a link's entry does not tell its target's. With no
    // flags fstatat follows the link, so a linked directory counts and a dangling link does not.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      directory =
          fstatat(dirfd(listing.get()), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
    }
    if (directory) names.emplace_back(name);
  }
  // readdir promises no order; sorting keeps the tag that firstOfLanguage falls back on the same
  // from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// The language whose checker directory `directory` is: one that holds words1 and a
// language.json whose tag is the directory's name.
std::optional<InstalledLanguage> installedLanguage(const std::filesystem::path& directory) {
  std::error_code ignored;
  if (!std::filesystem::exists(shortWordsFile(directory), ignored) ||
      !std::filesystem::exists(languageFile(directory), ignored)) {
    return std::nullopt;
  }
  auto language = readLanguageOf(directory);
  // chooseLanguage matches directory names before it reads any language file, so a directory under
  // another name could be picked for the wrong language. The comparison is exact, case included.
  if (!language || language->tag != directory.filename().string()) return std::nullopt;
  return InstalledLanguage{*std::move(language), directory, 0};
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Why `refused` names no language installed in `folder`: that it is unknown, or that it is not
// installed and which package has its word list; and which are installed.
std::string refusal(const std::filesystem::path& folder, const std::string& refused) {
  const KnownLanguage* known = findKnownLanguage(knownTag(refused));
  std::string told = known == nullptr ? "unknown language " + refused
                                      : known->language.tag + " (" + known->language.name +
                                            ") is not installed (its word list comes with the "
                                            "package " +
                                            known->package + ")";
  const std::vector<InstalledLanguage> installed = installedLanguages(folder);
  if (installed.empty()) return told + "; no language is installed in " + folder.string();
  told += "; installed:";
  for (const InstalledLanguage& language : installed) told += " " + language.language.tag;
  return told;
}

}  // namespace

// A variable set to nothing counts as unset and leaves `builtIn` in force.
std::filesystem::path languagesFolder(const std::filesystem::path& builtIn) {
  const char* chosen = std::getenv("LEXIVET_LANGUAGES_DIR");
  return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen) : builtIn;
}

std::vector<InstalledLanguage> installedLanguages(const std::filesystem::path& folder,
                                                  bool countWords) {
  std::vector<InstalledLanguage> installed;
  for (const std::string& name : directoryNames(folder)) {
    if (auto language = installedLanguage(folder / name)) {
      if (countWords) language->words = wordsIn(language->directory);
      installed.push_back(*std::move(language));
    }
  }
  return installed;
}

std::string matchingTag(std::string_view written, const std::vector<std::string>& tags,
                        CountryFallback fallback) {
  const std::string tag = asTag(written);
  // asTag has already cut C.UTF-8 to C, so that locale too asks for no language.
  if (tag.empty() || sameLetters(tag, "C") || sameLetters(tag, "POSIX")) return {};
  for (const std::string& candidate : tags) {
    if (sameLetters(candidate, tag)) return candidate;
  }
  const std::string_view language = languageOf(tag);
  // Equal sizes mean a bare language, which may take any of its countries. A tag with a country,
  // such as de-AT, has failed the exact match by now and goes to another country's, de-DE say,
  // only under ToMainCountry.
  if (language.size() == tag.size() || fallback == CountryFallback::ToMainCountry) {
    return firstOfLanguage(language, tags);
  }
  return {};
}

LanguageVariables languageVariables() {
  return {variable("LEXIVET_LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"),
          variable("LANG")};
}

// A language asked for by option or by LEXIVET_LANGUAGE is final: with no match, its text comes
// back in `refused` and nothing further is tried. The locale variables are only hints: one that is
// empty, C or without a match passes to the next, so LC_ALL=C with LANG=de_DE.UTF-8 can still give
// de-DE.
TagChoice chooseTag(std::string_view asked, const LanguageVariables& environment,
                    const std::vector<std::string>& installed) {
  const auto named = [&](std::string_view from, std::string_view written) {
    std::string tag = matchingTag(written, installed);
    return TagChoice{tag, std::string(from), tag.empty() ? std::string(written) : ""};
  };
  if (!asked.empty()) return named("--language", asked);
  if (!environment.lexivet.empty()) return named("LEXIVET_LANGUAGE", environment.lexivet);
  const std::pair<const char*, const std::string&> locales[] = {
      {"LC_ALL", environment.lcAll},
      {"LC_MESSAGES", environment.lcMessages},
      {"LANG", environment.lang}};
  for (const auto& [from, written] : locales) {
    std::string tag = matchingTag(written, installed, CountryFallback::ToMainCountry);
    if (!tag.empty()) return {std::move(tag), from, ""};
  }
  return {};
}

LanguageChoice chooseLanguage(const std::filesystem::path& folder, std::string_view asked,
                              const LanguageVariables& environment) {
  // Only the directory chosen is read: a program uses one language, not every one installed.
  std::vector<std::string> candidates = directoryNames(folder);
  // A candidate is only a directory's name until installedLanguage has read it. One that proves to
  // be no language is struck out and the choice made anew: asked for de, a de-DE without words1
  // gives way to a complete de-CH. The loop ends because each further turn has one candidate
  // fewer, and with none left the choice is either refused or empty.
  for (;;) {
    const TagChoice chosen = chooseTag(asked, environment, candidates);
    if (!chosen.refused.empty()) return {{}, {}, refusal(folder, chosen.refused)};
    if (chosen.tag.empty()) return {};
    if (const auto language = installedLanguage(folder / chosen.tag)) {
      return {language->directory, chosen.tag, {}};
    }
    std::erase(candidates, chosen.tag);
  }
}

std::string knownTag(std::string_view written) {
  std::vector<std::string> tags;
  for (const KnownLanguage& known : knownLanguages()) tags.push_back(known.language.tag);
  // Sorted as directoryNames sorts, so that the fallback to a language's first tag does not hang
  // on the order of knownLanguages().
  std::sort(tags.begin(), tags.end());
  return matchingTag(written, tags);
}

}  // namespace lexivet::dictionary
