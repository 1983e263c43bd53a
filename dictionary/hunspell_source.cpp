#include "dictionary/hunspell_source.h"

#include <nuspell/dictionary.hxx>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "dictionary/dictionary_tables.h"
#include "dictionary/hunspell_affixes.h"
#include "dictionary/list_encoding.h"
#include "dictionary/word_rules.h"
#include "host/whole_file.h"

namespace lexivet::dictionary {

namespace {

bool readBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  bytes = std::move(read).str();
  return true;
}

// The value of the .aff's first line that starts with `key` and a blank, or "".
std::string directive(std::string_view aff, std::string_view key) {
  std::size_t at = 0;
  while (at < aff.size()) {
    std::size_t end = aff.find('\n', at);
    if (end == std::string_view::npos) end = aff.size();
    std::string_view line = aff.substr(at, end - at);
    if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (line.size() > key.size() && line.starts_with(key) &&
        (line[key.size()] == ' ' || line[key.size()] == '\t')) {
      line.remove_prefix(key.size());
      const std::size_t from = line.find_first_not_of(" \t");
      if (from == std::string_view::npos) return "";
      line.remove_prefix(from);
      return std::string(line.substr(0, line.find_first_of(" \t\r")));
    }
    at = end + 1;
  }
  return "";
}

// Hunspell's names of encodings as ICU's converters know them; none means ISO 8859-1.
std::string icuEncoding(std::string set) {
  if (set.empty()) return "ISO-8859-1";
  if (set.starts_with("ISO8859-")) return "ISO-8859-" + set.substr(8);
  if (set == "microsoft-cp1251") return "windows-1251";
  if (set == "TIS620-2533") return "TIS-620";
  return set;
}

// The .aff made UTF-8 says so, and reads a flag a character, as its bytes were before.
std::string utf8Affixes(std::string_view converted) {
  std::string out = "SET UTF-8\n";
  if (directive(converted, "FLAG").empty()) out += "FLAG UTF-8\n";
  std::size_t at = 0;
  while (at < converted.size()) {
    std::size_t end = converted.find('\n', at);
    if (end == std::string_view::npos) end = converted.size();
    std::string_view line = converted.substr(at, end - at);
    if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (!line.starts_with("SET ") && !line.starts_with("SET\t")) {
      out.append(line);
      out += '\n';
    }
    at = end + 1;
  }
  return out;
}

// Loads the dictionary into nuspell, leaving out the .dic lines that it refuses (Debian's Danish
// has "A/S" with numbers for flags); each is counted in `badLines`.
bool loadAccepting(const std::string& aff, std::string& dic, nuspell::Dictionary& dictionary,
                   std::size_t& badLines, std::string& error) {
  constexpr std::string_view kDicLine = "while parsing .dic file. ";
  for (;;) {
    std::istringstream affIn(aff);
    std::istringstream dicIn(dic);
    try {
      dictionary.load_aff_dic(affIn, dicIn);
      return true;
    } catch (const nuspell::Dictionary_Loading_Error& e) {
      const std::string_view what = e.what();
      const std::size_t at = what.find(kDicLine);
      std::size_t line = 0;
      if (at != std::string_view::npos) {
        const char* from = what.data() + at + kDicLine.size();
        std::from_chars(from, what.data() + what.size(), line);
      }
      if (line < 2 || badLines >= 10000) {
        error = std::string(what.substr(0, what.find('\n')));
        return false;
      }
      // Lines count from 1; the first is the count, which stays.
      std::size_t start = 0;
      for (std::size_t n = 1; n < line && start != std::string::npos; ++n) {
        start = dic.find('\n', start);
        if (start != std::string::npos) ++start;
      }
      if (start == std::string::npos || start >= dic.size()) {
        error = std::string(what.substr(0, what.find('\n')));
        return false;
      }
      const std::size_t end = dic.find('\n', start);
      dic.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
      ++badLines;
    }
  }
}

// Whether the check cuts the form as one word: nothing in it ends a word, and no apostrophe
// stands at either end.
bool cutWhole(const host::Text& form) {
  for (char32_t c : form) {
    if (classOf(c) == CharClass::Break) return false;
  }
  return classOf(form.front()) != CharClass::Apostrophe &&
         classOf(form.back()) != CharClass::Apostrophe;
}

bool beginsWithElision(const host::Text& form, const std::vector<host::Text>& elisions) {
  if (elisions.empty()) return false;
  const host::Text lowered = host::lower(form);
  for (const host::Text& elision : elisions) {
    if (lowered.size() > elision.size() && lowered.starts_with(elision)) return true;
  }
  return false;
}

}  // namespace

const std::vector<std::filesystem::path>& hunspellFolders() {
  static const std::vector<std::filesystem::path> kFolders = {
      "/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
  return kFolders;
}

host::Result<void> findHunspellDictionary(std::string_view written, HunspellFiles& files) {
  const std::string name(written);
  std::vector<std::filesystem::path> candidates;
  if (name.find('/') != std::string::npos) {
    candidates.emplace_back(name);
  } else {
    for (const auto& folder : hunspellFolders()) candidates.push_back(folder / name);
  }
  std::error_code ec;
  for (const auto& base : candidates) {
    std::filesystem::path aff = base;
    aff += ".aff";
    std::filesystem::path dic = base;
    dic += ".dic";
    if (std::filesystem::is_regular_file(aff, ec) && std::filesystem::is_regular_file(dic, ec)) {
      files = {aff, dic};
      return {};
    }
  }
  return host::refused(name.find('/') != std::string::npos
                           ? "no Hunspell dictionary " + name + " (.aff and .dic)"
                           : "no Hunspell dictionary " + name +
                                 " in /usr/share/hunspell (package hunspell-*)");
}

namespace {

// The .aff and .dic as UTF-8, the .aff saying so.
bool readUtf8(const HunspellFiles& files, std::string& affUtf8, std::string& dicUtf8,
              std::string& error) {
  std::string aff;
  std::string dic;
  if (!readBytes(files.aff, aff, error) || !readBytes(files.dic, dic, error)) return false;
  const std::string encoding = icuEncoding(directive(aff, "SET"));
  if (isUtf8Encoding(encoding)) {
    affUtf8 = std::move(aff);
    dicUtf8 = std::move(dic);
    return true;
  }
  std::string converted;
  if (auto made = toUtf8From(encoding, aff, converted); !made) {
    error = files.aff.string() + ": " + made.why();
    return false;
  }
  affUtf8 = utf8Affixes(converted);
  if (auto made = toUtf8From(encoding, dic, dicUtf8); !made) {
    error = files.dic.string() + ": " + made.why();
    return false;
  }
  return true;
}

}  // namespace

host::Result<void> readHunspellAffixes(const HunspellFiles& files, HunspellAffixes& into) {
  std::string aff;
  std::string dic;
  std::string error;
  if (!readUtf8(files, aff, dic, error)) return host::refused(error);
  into.readAffixFile(aff);
  into.readDictionaryFile(dic);
  return {};
}

host::Result<void> readHunspellWords(const HunspellFiles& files,
                                     const std::vector<host::Text>& elisions, HunspellWords& into,
                                     std::size_t most) {
  std::string error;
  if (!readUtf8(files, into.affUtf8, into.dicUtf8, error)) return host::refused(error);
  // A .dic whose first line is no count (Hunspell reads it all the same) is given one.
  const std::string firstLine = into.dicUtf8.substr(0, into.dicUtf8.find_first_of("\r\n"));
  if (firstLine.find_first_not_of(" \t0123456789") != std::string::npos ||
      firstLine.find_first_of("0123456789") == std::string::npos) {
    const auto lines = std::count(into.dicUtf8.begin(), into.dicUtf8.end(), '\n') + 1;
    into.dicUtf8.insert(0, std::to_string(lines) + "\n");
  }
  nuspell::Dictionary accepting;
  if (!loadAccepting(into.affUtf8, into.dicUtf8, accepting, into.badLines, error)) {
    return host::refused(files.aff.string() + ": " + error);
  }
  HunspellAffixes affixes;
  affixes.readAffixFile(into.affUtf8);
  affixes.readDictionaryFile(into.dicUtf8);
  into.stems = affixes.stemCount();
  into.tryLetters = affixes.tryLetters();
  into.compounds = affixes.compounds();
  into.readsOtherwise = affixes.readsWordsOtherwise();
  // First how many forms there are of each number of affixes and length, to know which the
  // tables can take; then those are asked about.
  constexpr std::size_t kLongest = 64;
  std::vector<std::array<std::size_t, kLongest + 1>> counts(3);
  for (auto& row : counts) row.fill(0);
  const auto usable = [&](const host::Text& form) {
    return cutWhole(form) && !beginsWithElision(form, elisions);
  };
  // Those of two affixes are counted only when the others leave room for them.
  const auto count = [&](const host::Text& form, int depth, bool) {
    if (usable(form)) ++counts[depth][std::min(form.size(), kLongest)];
  };
  affixes.forEachForm(count, 1);
  std::size_t fewer = 0;
  for (const auto& row : counts) {
    for (std::size_t n : row) fewer += n;
  }
  const int mostAffixes = fewer < most ? 2 : 1;
  if (mostAffixes == 2) {
    for (auto& n : counts[0]) n = 0;
    for (auto& n : counts[1]) n = 0;
    affixes.forEachForm(count, 2);
  }
  // The longest form of each number of affixes that is taken.
  std::array<std::size_t, 3> longest = {kLongest, kLongest, kLongest};
  std::size_t taken = 0;
  for (std::size_t depth = 0; depth < counts.size(); ++depth) {
    std::size_t length = 0;
    for (; length <= kLongest && taken + counts[depth][length] <= most; ++length) {
      taken += counts[depth][length];
    }
    if (length <= kLongest) {
      into.capped = true;
      longest[depth] = length == 0 ? 0 : length - 1;
      for (std::size_t after = depth + 1; after < counts.size(); ++after) longest[after] = 0;
      break;
    }
  }
  std::unordered_map<std::string, bool> seen;  // each form made, and whether it was kept
  std::string utf8;
  affixes.forEachForm(
      [&](const host::Text& form, int depth, bool plain) {
        // The cheap questions first: the dictionary is asked only about forms the check can use.
        if (!cutWhole(form)) {
          ++into.uncuttable;
          return;
        }
        if (beginsWithElision(form, elisions)) {
          ++into.elided;
          return;
        }
        if (std::min(form.size(), kLongest) > longest[depth]) return;
        host::toUtf8(form, utf8);
        // A plain form is what its rules made it; the others are asked of the dictionary. A form
        // made both ways counts as plain once it comes so.
        const auto [known, first] = seen.try_emplace(utf8, false);
        if (known->second || (!first && !plain)) return;
        if (plain || accepting.spell(utf8)) {
          known->second = true;
          // As the lookups ask for it: in NFC, with the ASCII apostrophe for a curly one.
          into.words.push_back(lookupForm(form));
          if (!first) --into.rejected;
        } else {
          ++into.rejected;
        }
      },
      mostAffixes);
  if (mostAffixes < 2) into.capped = true;
  affixes.forEachForbiddenStem([&](const host::Text& stem) {
    host::toUtf8(stem, utf8);
    if (cutWhole(stem) && !accepting.spell(utf8)) into.forbidden.push_back(lookupForm(stem));
  });
  // Two spellings of one form in NFC count once.
  std::unordered_set<host::Text> kept;
  std::erase_if(into.words, [&](const host::Text& word) { return !kept.insert(word).second; });
  return {};
}

host::Result<void> writeHunspellRules(const HunspellWords& read,
                                      const std::filesystem::path& directory) {
  auto written = host::writeWholeFile(rulesAffixFile(directory), read.affUtf8);
  if (written) written = host::writeWholeFile(rulesWordsFile(directory), read.dicUtf8);
  return written;
}

host::Result<void> removeHunspellRules(const std::filesystem::path& directory) {
  for (const auto& file : {rulesAffixFile(directory), rulesWordsFile(directory)}) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) return host::refused("cannot remove " + file.string() + ": " + ec.message());
  }
  return {};
}

host::Result<void> writeForbiddenWords(const std::vector<host::Text>& forbidden,
                                       const std::filesystem::path& directory) {
  const std::filesystem::path file = forbiddenWordsFile(directory);
  if (forbidden.empty()) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) return host::refused("cannot remove " + file.string() + ": " + ec.message());
    return {};
  }
  std::string lines;
  for (const host::Text& word : forbidden) lines += host::toUtf8(word) + "\n";
  return host::writeWholeFile(file, lines);
}

}  // namespace lexivet::dictionary
