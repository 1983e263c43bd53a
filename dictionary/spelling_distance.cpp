#include "dictionary/spelling_distance.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/accents.h"

namespace lexivet::dictionary {

namespace {

// An accent is the slip of a keyboard without the key for it, and the least likely to make
// another word of the one meant.
constexpr double kAccent = 0.2;
constexpr double kSwap = 0.5;
constexpr double kDoubling = 0.4;
constexpr double kVowelForVowel = 0.6;
constexpr double kNeighbourKey = 0.7;
constexpr double kSoundsAlike = 0.7;
constexpr double kVowelDropped = 0.8;

bool isPlainVowel(char32_t c) {
  return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u' || c == U'y';
}

// An accented vowel is a vowel, and so are æ and œ.
bool isVowel(char32_t c) {
  if (c < 0x80) return isPlainVowel(c);
  const std::u32string_view spelled = spelledOut(c);
  return isPlainVowel(baseLetter(c)) || (!spelled.empty() && isPlainVowel(spelled.front()));
}

using KeyRows = std::array<std::u32string_view, 3>;

// The letter rows of each keyboard: a key's neighbours are the ones beside it and, the rows
// being staggered, about one key either way in the rows above and below.
constexpr KeyRows kQwerty = {U"qwertyuiop", U"asdfghjkl", U"zxcvbnm"};
constexpr KeyRows kQwertz = {U"qwertzuiopü", U"asdfghjklöä", U"yxcvbnm"};
constexpr KeyRows kAzerty = {U"azertyuiop", U"qsdfghjklmù", U"wxcvbn"};

const KeyRows& keyRows(Keyboard keyboard) {
  switch (keyboard) {
    case Keyboard::Qwertz:
      return kQwertz;
    case Keyboard::Azerty:
      return kAzerty;
    default:
      return kQwerty;
  }
}

constexpr bool neighbourKeys(char32_t a, char32_t b, const KeyRows& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::size_t i = rows[r].find(a);
    if (i == std::u32string_view::npos) continue;
    for (std::size_t s = r > 0 ? r - 1 : 0; s <= std::min(r + 1, rows.size() - 1); ++s) {
      const std::size_t j = rows[s].find(b);
      if (j == std::u32string_view::npos) continue;
      const std::size_t gap = i > j ? i - j : j - i;
      if (s == r ? gap == 1 : gap <= 1) return true;
    }
  }
  return false;
}

// Vowels are left out: a vowel for a vowel already costs less.
constexpr std::array<std::u32string_view, 5> kAlike = {U"ckqs", U"sz", U"fv", U"gj", U"mn"};

constexpr bool soundAlike(char32_t a, char32_t b) {
  return std::any_of(kAlike.begin(), kAlike.end(), [&](std::u32string_view group) {
    return group.find(a) != group.npos && group.find(b) != group.npos;
  });
}

// For each letter a-z, the letters a-z beside it on the keyboard (a bit each), and those that
// sound alike: the ranking asks for them at every cell of its table.
struct LetterMasks {
  std::array<std::uint32_t, 26> neighbours{};
  std::array<std::uint32_t, 26> alike{};
};

constexpr LetterMasks masksOf(const KeyRows& rows) {
  LetterMasks masks;
  for (char32_t a = U'a'; a <= U'z'; ++a) {
    for (char32_t b = U'a'; b <= U'z'; ++b) {
      const std::uint32_t bit = 1U << (b - U'a');
      if (neighbourKeys(a, b, rows)) masks.neighbours[a - U'a'] |= bit;
      if (a != b && soundAlike(a, b)) masks.alike[a - U'a'] |= bit;
    }
  }
  return masks;
}

// Worked out as the program is compiled.
constexpr std::array<LetterMasks, 3> kLetterMasks = {masksOf(kQwerty), masksOf(kQwertz),
                                                     masksOf(kAzerty)};

const LetterMasks& letterMasks(Keyboard keyboard) {
  switch (keyboard) {
    case Keyboard::Qwertz:
      return kLetterMasks[1];
    case Keyboard::Azerty:
      return kLetterMasks[2];
    default:
      return kLetterMasks[0];
  }
}

bool isAsciiLetter(char32_t c) {
  return c >= U'a' && c <= U'z';
}

double substitution(char32_t a, char32_t b, const KeyRows& rows, const LetterMasks& masks,
                    bool englishSounds) {
  if (a == b) return 0;
  // No key of the rows is a character below 0x80 but a letter a-z, and every group of letters
  // that sound alike is of such letters.
  if (a < 0x80 && b < 0x80) {
    if (isPlainVowel(a) && isPlainVowel(b)) return kVowelForVowel;
    if (!isAsciiLetter(a) || !isAsciiLetter(b)) return 1;
    const std::uint32_t bit = 1U << (b - U'a');
    if ((masks.neighbours[a - U'a'] & bit) != 0) return kNeighbourKey;
    if (englishSounds && (masks.alike[a - U'a'] & bit) != 0) return kSoundsAlike;
    return 1;
  }
  if ((a >= 0x80 || b >= 0x80) && accentSlip(a, b)) return kAccent;
  if (isVowel(a) && isVowel(b)) return kVowelForVowel;
  if (neighbourKeys(a, b, rows)) return kNeighbourKey;
  if (englishSounds && soundAlike(a, b)) return kSoundsAlike;
  return 1;
}

// Whether `pair`, the two characters before `end`, is how `letter` is spelled out.
bool spellsOut(host::TextView pair, std::size_t end, char32_t letter) {
  if (letter < 0xC0 || end < 2) return false;
  const std::u32string_view spelled = spelledOut(letter);
  return !spelled.empty() && pair[end - 2] == spelled[0] && pair[end - 1] == spelled[1];
}

// The cost of `word[at]` standing alone, not matched by anything in the other word.
double lone(host::TextView word, std::size_t at) {
  const char32_t c = word[at];
  if ((at > 0 && word[at - 1] == c) || (at + 1 < word.size() && word[at + 1] == c)) {
    return kDoubling;
  }
  return isVowel(c) ? kVowelDropped : 1;
}

}  // namespace

double slipDistance(host::TextView typed, host::TextView word, const Language& language) {
  const KeyRows& rows = keyRows(language.keyboard);
  const LetterMasks& masks = letterMasks(language.keyboard);
  const std::size_t m = typed.size();
  const std::size_t n = word.size();
  // The table, then what each character of either word costs standing alone.
  std::vector<double> d((m + 1) * (n + 1) + m + n);
  const double* loneTyped = d.data() + (m + 1) * (n + 1);
  const double* loneWord = loneTyped + m;
  for (std::size_t i = 0; i < m; ++i) d[(m + 1) * (n + 1) + i] = lone(typed, i);
  for (std::size_t j = 0; j < n; ++j) d[(m + 1) * (n + 1) + m + j] = lone(word, j);
  auto at = [&](std::size_t i, std::size_t j) -> double& { return d[i * (n + 1) + j]; };
  for (std::size_t i = 1; i <= m; ++i) at(i, 0) = at(i - 1, 0) + loneTyped[i - 1];
  for (std::size_t j = 1; j <= n; ++j) at(0, j) = at(0, j - 1) + loneWord[j - 1];
  for (std::size_t i = 1; i <= m; ++i) {
    for (std::size_t j = 1; j <= n; ++j) {
      double best = std::min({at(i - 1, j) + loneTyped[i - 1], at(i, j - 1) + loneWord[j - 1],
                              at(i - 1, j - 1) + substitution(typed[i - 1], word[j - 1], rows,
                                                              masks, language.englishSounds)});
      if (i > 1 && j > 1 && typed[i - 1] == word[j - 2] && typed[i - 2] == word[j - 1] &&
          typed[i - 1] != typed[i - 2]) {
        best = std::min(best, at(i - 2, j - 2) + kSwap);
      }
      if (spellsOut(typed, i, word[j - 1])) best = std::min(best, at(i - 2, j - 1) + kAccent);
      if (spellsOut(word, j, typed[i - 1])) best = std::min(best, at(i - 1, j - 2) + kAccent);
      at(i, j) = best;
    }
  }
  return at(m, n);
}

double leastSlipDistance(std::size_t gap) {
  return static_cast<double>(gap) * std::min({kAccent, kDoubling, kVowelDropped, 1.0});
}

host::Text soundKey(host::TextView word) {
  host::Text key;
  auto next = [&](std::size_t i) { return i + 1 < word.size() ? word[i + 1] : U'\0'; };
  // Repeats collapse only side by side: "tet" keeps both t's, "ett" has one.
  bool vowelBetween = false;
  auto put = [&](char32_t c) {
    if (key.empty() || key.back() != c || vowelBetween) key.push_back(c);
    vowelBetween = false;
  };
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char32_t c = word[i];
    const char32_t after = next(i);
    const bool soft = after == U'e' || after == U'i' || after == U'y';
    if (isVowel(c)) {
      if (i == 0) put(U'a');
      vowelBetween = true;
      continue;
    }
    switch (c) {
      case U'c':
        if (after == U'h') {
          put(U'x');
          ++i;
        } else {
          put(soft ? U's' : U'k');
        }
        break;
      case U'q':
        put(U'k');
        break;
      case U'z':
        put(U's');
        break;
      case U'x':
        put(U'k');
        put(U's');
        break;
      case U'p':
        if (after == U'h') {
          put(U'f');
          ++i;
        } else {
          put(U'p');
        }
        break;
      case U's':
        if (after == U'h') {
          put(U'x');
          ++i;
        } else {
          put(U's');
        }
        break;
      case U't':
        if (after == U'h') {
          put(U'0');
          ++i;
        } else {
          put(U't');
        }
        break;
      case U'g':
        if (after == U'h') {
          ++i;  // mostly silent, as in "night"
        } else {
          put(soft ? U'j' : U'k');
        }
        break;
      case U'd':
        put(after == U'g' ? U'j' : U't');
        break;
      case U'h':
      case U'w':
        if (isVowel(after) && (i == 0 || !isVowel(word[i - 1]))) put(c);
        break;
      case U'\'':
        break;
      default:
        put(c);
    }
  }
  return key;
}

}  // namespace lexivet::dictionary
