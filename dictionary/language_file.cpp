/*
 * Turns a Language into JSON and back, and collects the letters a word list is written with.
 * Reading goes from the file to its text, through a JSON parse that does not throw, to checks key
 * by key; the first fault is returned as a refusal, so no half-filled Language leaves the parser.
 * Writing builds the whole text before handing it on to be stored. Both directions share one table
 * of keyboard names.
 */
#include "dictionary/language_file.h"

#include "host/whole_file.h"

#include <unicode/uchar.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lexivet::dictionary {

namespace {

using nlohmann::json;

// Used by keyboardName for writing and by parseLanguageJson for reading. A new Keyboard value
// needs a row here and a larger array size; without the row it would be written as "qwerty" and
// read back as the wrong layout.
constexpr std::array<std::pair<Keyboard, const char*>, 3> kKeyboards = {{
    {Keyboard::Qwerty, "qwerty"},
    {Keyboard::Qwertz, "qwertz"},
    {Keyboard::Azerty, "azerty"},
}};

const char* keyboardName(Keyboard keyboard) {
  for (const auto& [k, name] : kKeyboards) {
    if (k == keyboard) return name;
  }
  return "qwerty";
}

// The string at `key`, as text; refused when it is missing, no string, or not UTF-8.
host::Result<host::Text> textAt(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) {
    return host::refused(std::string(key) + ": " +
                         (found == object.end() ? "missing" : "not a string"));
  }
  auto decoded = host::fromUtf8(found->get_ref<const std::string&>());
  if (!decoded) return host::refused(std::string(key) + ": not valid UTF-8");
  return std::move(*decoded);
}

}  // namespace

// The six keys of the initial list are written even when their values are empty, because the
// parser requires them. It takes a missing "ligatures" as false, so leaving that key out loses
// nothing.
std::string languageJson(const Language& language) {
  nlohmann::ordered_json elisions = nlohmann::ordered_json::array();
  for (const host::Text& e : language.elisions) elisions.push_back(host::toUtf8(e));
  // In the order a person reads it.
  nlohmann::ordered_json description = {
      {"tag", language.tag},
      {"name", language.name},
      {"keyboard", keyboardName(language.keyboard)},
      {"englishSounds", language.englishSounds},
      {"letters", host::toUtf8(language.letters)},
      {"elisions", elisions},
  };
  // Only where the language has them, so that the others' descriptions stay as they were.
  if (language.ligatures) description["ligatures"] = true;
  return description.dump(2) + "\n";
}

host::Result<Language> parseLanguageJson(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw; valid
  // JSON that is no object, such as [1], is refused by the same test.
  const json description = json::parse(text, nullptr, false);
  if (description.is_discarded() || !description.is_object()) {
    return host::refused("not a JSON object");
  }
  Language language;
  const auto tag = textAt(description, "tag");
  if (!tag) return tag.error();
  const auto name = textAt(description, "name");
  if (!name) return name.error();
  const auto keyboard = textAt(description, "keyboard");
  if (!keyboard) return keyboard.error();
  const auto letters = textAt(description, "letters");
  if (!letters) return letters.error();
  language.tag = host::toUtf8(*tag);
  language.name = host::toUtf8(*name);
  // Brought to composed form, so that é is one code point however the file spells it; the elisions
  // below are treated alike.
  language.letters = host::nfc(*letters);
  bool known = false;
  for (const auto& [k, keyName] : kKeyboards) {
    if (host::toUtf8(*keyboard) == keyName) {
      language.keyboard = k;
      known = true;
    }
  }
  if (!known) {
    return host::refused("keyboard: \"" + host::toUtf8(*keyboard) +
                         "\" is none of qwerty, qwertz, azerty");
  }
  const auto sounds = description.find("englishSounds");
  if (sounds == description.end() || !sounds->is_boolean()) {
    return host::refused("englishSounds: " + std::string(sounds == description.end()
                                                             ? "missing"
                                                             : "not true or false"));
  }
  language.englishSounds = sounds->get<bool>();
  const auto elisions = description.find("elisions");
  if (elisions == description.end() || !elisions->is_array()) {
    return host::refused("elisions: " +
                         std::string(elisions == description.end() ? "missing" : "not an array"));
  }
  for (std::size_t i = 0; i < elisions->size(); ++i) {
    const json& e = (*elisions)[i];
    // An element that is no string and a string of bad UTF-8 both end as an empty optional, so one
    // refusal covers them. Its index counts from zero: elisions[2] is the third.
    const auto decoded =
        e.is_string() ? host::fromUtf8(e.get_ref<const std::string&>()) : std::nullopt;
    if (!decoded)
      return host::refused("elisions[" + std::to_string(i) + "]: not a string of UTF-8");
    language.elisions.push_back(host::nfc(*decoded));
  }
  const auto ligatures = description.find("ligatures");
  if (ligatures != description.end() && !ligatures->is_boolean()) {
    return host::refused("ligatures: not true or false");
  }
  language.ligatures = ligatures != description.end() && ligatures->get<bool>();
  return language;
}

host::Result<Language> readLanguageOf(const std::filesystem::path& directory) {
  const std::filesystem::path file = languageFile(directory);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return defaultLanguage();
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open leaves the stream in a failed state too, so this test also covers a file that
  // could not be opened.
  if (!in) return host::refused("cannot be read");
  return parseLanguageJson(text.str());
}

host::Result<void> writeLanguageFile(const std::filesystem::path& directory,
                                     const Language& language) {
  // A checker opening meanwhile reads the old file or the new.
  return host::writeWholeFile(languageFile(directory), languageJson(language));
}

// Marks code points in a table with one flag for each possible value, then scans it upward, which
// gives code point order without duplicates or a sort. The word "été" marks é (U+00E9) and its
// capital É (U+00C9), and the result is "Éé".
host::Text lettersOf(const std::vector<host::Text>& words, const std::vector<host::Text>& more) {
  std::vector<bool> seen(0x110000, false);
  const auto note = [&](UChar32 c) {
    // The lower bound is tested again here because a case mapping can land in ASCII: the capital
    // of ı (U+0131) is plain I, which must stay out.
    if (c >= 128 && c < 0x110000 && u_isUAlphabetic(c)) seen[static_cast<std::size_t>(c)] = true;
  };
  const auto noteWord = [&](const host::Text& word) {
    for (char32_t c : word) {
      if (c < 128 || c >= 0x110000 || seen[c]) continue;
      const auto letter = static_cast<UChar32>(c);
      if (!u_isUAlphabetic(letter)) continue;
      note(letter);
      note(u_toupper(letter));
      note(u_tolower(letter));
    }
  };
  for (const host::Text& word : words) noteWord(word);
  for (const host::Text& word : more) noteWord(word);
  host::Text letters;
  for (std::size_t c = 128; c < seen.size(); ++c) {
    if (seen[c]) letters.push_back(static_cast<char32_t>(c));
  }
  return letters;
}

}  // namespace lexivet::dictionary
