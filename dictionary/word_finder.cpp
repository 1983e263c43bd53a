#include "dictionary/word_finder.h"

#include <algorithm>
#include <array>

#include "host/virtual_keys.h"

namespace lexivet::dictionary {

namespace {

constexpr std::array<int, 12> kAcceptedKeys = {
    host::vk::kBack,    host::vk::kDelete,  host::vk::kEnd,  host::vk::kHome,
    host::vk::kShift,   host::vk::kCapital, host::vk::kTab,  host::vk::kSnapshot,
    host::vk::kLButton, host::vk::kRButton, host::vk::kLeft, host::vk::kRight};

// One of the language's letters, or the other case of one: the field takes A-Z and a-z alike,
// and the word finder looks a text up in either case, so Œ is typed where the list holds œ.
bool isLetterOf(const Language& language, char32_t c) {
  if (c < 128 || language.letters.empty()) return false;
  if (language.letters.find(c) != host::Text::npos) return true;
  const host::Text one(1, c);
  for (const host::Text& other : {host::lower(one), host::upper(one)}) {
    if (other.size() == 1 && language.letters.find(other.front()) != host::Text::npos) return true;
  }
  return false;
}

}  // namespace

bool acceptsKey(const Language& language, int vCharCode, char32_t character, bool alt) {
  if (std::find(kAcceptedKeys.begin(), kAcceptedKeys.end(), vCharCode) != kAcceptedKeys.end()) {
    return true;
  }
  const int oemCode = character == 0 ? 0 : host::oemCode(character);
  if ((oemCode >= 65 && oemCode <= 90) || (oemCode >= 97 && oemCode <= 122) || oemCode == 39) {
    return true;
  }
  // A language with letters of its own takes its writers' curly apostrophe too, which the
  // finder looks up as the ASCII one.
  const bool apostrophe = character == U'\u2019' || character == U'\u02BC';
  return isLetterOf(language, character) || (apostrophe && !language.letters.empty()) || alt;
}

host::Text wordFinderText(host::TextView searchfor, const std::optional<host::Text>& spelling) {
  if (host::isBlank(searchfor)) return {};
  return spelling ? U"FOUND:  " + *spelling : U"NOT FOUND";
}

}  // namespace lexivet::dictionary
