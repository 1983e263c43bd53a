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

}  // namespace

bool acceptsKey(int vCharCode, int oemCode, bool alt) {
  if (std::find(kAcceptedKeys.begin(), kAcceptedKeys.end(), vCharCode) != kAcceptedKeys.end()) {
    return true;
  }
  if ((oemCode >= 65 && oemCode <= 90) || (oemCode >= 97 && oemCode <= 122) || oemCode == 39) {
    return true;
  }
  return alt;
}

host::Text wordFinderText(host::TextView searchfor, const std::optional<host::Text>& spelling) {
  if (host::isBlank(searchfor)) return {};
  return spelling ? U"FOUND:  " + *spelling : U"NOT FOUND";
}

}  // namespace lexivet::dictionary
