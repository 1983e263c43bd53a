/*
 * Turns a character or a key's name into the key data that pressing it would give on a US
 * keyboard. keyNamed tries its table of names, then the function keys, and hands a remaining
 * single character to keyTyping. The shifted and unshifted characters of a key share one code; the
 * character field tells them apart.
 */
#include "host/virtual_keys.h"

#include <array>
#include <utility>

#include "host/text.h"

namespace lexivet::host {

namespace {

constexpr int kPacket = 231;

// US layout: each punctuation key with its unshifted and shifted character.
constexpr std::array<std::pair<std::u32string_view, int>, 11> kPunctuationKeys = {{
    {U";:", 186},
    {U"=+", 187},
    {U",<", 188},
    {U"-_", 189},
    {U".>", 190},
    {U"/?", 191},
    {U"`~", 192},
    {U"[{", 219},
    {U"\\|", 220},
    {U"]}", 221},
    {U"'\"", 222},
}};

// The index is the digit whose key types the character with Shift: '@' stands at 2 and so gets the
// code of '2', 50.
constexpr std::u32string_view kShiftedDigits = U")!@#$%^&*(";

}  // namespace

KeyData keyTyping(char32_t c) {
  KeyData key;
  key.character = c;
  if (c >= U'a' && c <= U'z') {
    key.vCharCode = static_cast<int>(c - U'a' + U'A');
  } else if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ') {
    key.vCharCode = static_cast<int>(c);
  } else if (const auto digit = kShiftedDigits.find(c); digit != std::u32string_view::npos) {
    key.vCharCode = static_cast<int>(U'0' + digit);
  } else if (c == U'\t') {
    key.vCharCode = vk::kTab;
  } else if (c == U'\n' || c == U'\r') {
    key.vCharCode = vk::kReturn;
    // A line feed is delivered as the carriage return that "Enter" gives.
    key.character = U'\r';
  } else if (c == U'\b') {
    key.vCharCode = vk::kBack;
  } else {
    // The fallback stands unless the loop finds the character on a punctuation key.
    key.vCharCode = kPacket;
    for (const auto& [characters, code] : kPunctuationKeys) {
      if (characters.find(c) != std::u32string_view::npos) key.vCharCode = code;
    }
  }
  return key;
}

std::optional<KeyData> keyNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    int code;
    char32_t character;
  };
  static constexpr std::array<Named, 14> kNamed = {{
      {"Backspace", vk::kBack, U'\b'},
      {"Delete", vk::kDelete, 0},
      {"End", vk::kEnd, 0},
      {"Home", vk::kHome, 0},
      {"Shift", vk::kShift, 0},
      {"CapsLock", vk::kCapital, 0},
      {"Tab", vk::kTab, U'\t'},
      {"PrintScreen", vk::kSnapshot, 0},
      {"Left", vk::kLeft, 0},
      {"Right", vk::kRight, 0},
      {"Up", vk::kUp, 0},
      {"Down", vk::kDown, 0},
      {"Enter", vk::kReturn, U'\r'},
      {"Escape", vk::kEscape, 0x1B},
  }};
  for (const Named& n : kNamed) {
    if (n.name == name) return KeyData{n.code, n.character, false};
  }
  // "F" alone is too short for this branch and is taken as a letter below. "F12" adds 11 to the
  // code of F1; "F0" and "F13" give nothing.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (char d : name.substr(1)) {
      if (d < '0' || d > '9') return std::nullopt;
      number = number * 10 + (d - '0');
    }
    if (number >= 1 && number <= 12) return KeyData{vk::kF1 + number - 1, 0, false};
    return std::nullopt;
  }
  // Decoded before counting, so that a character of several bytes still counts as one.
  const Text single = text(name);
  if (single.size() == 1) return keyTyping(single.front());
  return std::nullopt;
}

}  // namespace lexivet::host
