#include "dictionary/spelling_distance.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/accents.h"

namespace lexivet::dictionary {

namespace {

// An accent is the slip of a keyboard without the key for it, and the least likely to make
// another word of the one meant; an apostrophe or a hyphen left out (dont, peutêtre) is nearly
// as cheap.
constexpr double kAccent = 0.2;
constexpr double kJoinLeftOut = 0.3;
// An apostrophe before a last s left out makes a plural of a possessive as often as it leaves
// out that of a contraction (potatos, thats): no cheaper than a letter.
constexpr double kPossessiveLeftOut = 0.8;
constexpr double kSwap = 0.5;
constexpr double kDoubling = 0.4;
constexpr double kVowelForVowel = 0.6;
constexpr double kNeighbourKey = 0.7;
constexpr double kSoundsAlike = 0.7;
// A letter left out, a consonant (higer, staion) likelier than a vowel, is as likely as a
// letter for its neighbour; a letter struck beside the key of the letter before or after it is
// a stray key.
constexpr double kConsonantDropped = 0.55;
constexpr double kVowelDropped = 0.7;
constexpr double kStrayKey = 0.8;
// Two letters swapped over the one between them (munbers), or one moved two or three places
// (Ghandi): one slip each, if a less likely one than neighbours swapped.
constexpr double kFarSwap = 0.7;
constexpr double kMoved = 0.8;
constexpr std::size_t kFarthestMove = 3;

constexpr bool isPlainVowel(char32_t c) {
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

// Letters English writes for one sound in two ways, the one or the other typed for it (feromone
// for pheromone, wich for which): a sound-alike slip however many letters they differ by.
struct SoundPiece {
  std::u32string_view one, other;
};
constexpr std::array<SoundPiece, 13> kSoundPieces = {{{U"f", U"ph"},
                                                      {U"f", U"gh"},
                                                      {U"k", U"ch"},
                                                      {U"k", U"ck"},
                                                      {U"c", U"ck"},
                                                      {U"j", U"dg"},
                                                      {U"s", U"sc"},
                                                      {U"w", U"wh"},
                                                      {U"r", U"wr"},
                                                      {U"n", U"kn"},
                                                      {U"n", U"gn"},
                                                      {U"m", U"mb"},
                                                      {U"kw", U"qu"}}};
static_assert(2 * kSoundPieces.size() <= 32);

// For each letter a-z, the sound pieces that end with it: the bit that stands for the piece
// there (see pieceEnds) and the letter before it in the piece, 0 for a piece of one letter.
struct PieceEnding {
  std::uint32_t bit;
  char32_t before;
};
struct PieceEndings {
  std::array<std::array<PieceEnding, 8>, 26> byLetter{};
  std::array<std::size_t, 26> count{};
};

// Bit 2p stands for piece p's `one` in the typed word and its `other` in the listed one, bit
// 2p + 1 for the other way round, so that a bit set at i for the typed word and at j for the
// listed one means that the one sound stands before both.
constexpr PieceEndings pieceEndingsOf(bool listed) {
  PieceEndings e;
  for (std::size_t p = 0; p < kSoundPieces.size(); ++p) {
    for (const bool oneSide : {true, false}) {
      const std::u32string_view piece =
          oneSide != listed ? kSoundPieces[p].one : kSoundPieces[p].other;
      const std::size_t letter = piece.back() - U'a';
      e.byLetter[letter][e.count[letter]++] = {1U << (2 * p + (oneSide ? 0 : 1)),
                                               piece.size() > 1 ? piece[0] : U'\0'};
    }
  }
  return e;
}
constexpr std::array<PieceEndings, 2> kPieceEndings = {pieceEndingsOf(false), pieceEndingsOf(true)};

// For each end position of `word` (0 to its size), the bits of the sound pieces ending there.
void pieceEnds(host::TextView word, bool listed, std::uint32_t* masks) {
  const PieceEndings& endings = kPieceEndings[listed ? 1 : 0];
  masks[0] = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    const char32_t c = word[end - 1];
    std::uint32_t m = 0;
    if (c >= U'a' && c <= U'z') {
      const auto& here = endings.byLetter[c - U'a'];
      for (std::size_t k = 0; k < endings.count[c - U'a']; ++k) {
        if (here[k].before == U'\0' || (end > 1 && word[end - 2] == here[k].before)) {
          m |= here[k].bit;
        }
      }
    }
    masks[end] = m;
  }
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

constexpr bool isAsciiLetter(char32_t c) {
  return c >= U'a' && c <= U'z';
}

// What one letter a-z typed for another costs, for each keyboard with and without English
// sounds, worked out as the program is compiled: the ranking asks at every cell of its table.
using LetterCosts = std::array<std::array<double, 26>, 26>;

constexpr LetterCosts letterCostsOf(const LetterMasks& masks, bool englishSounds) {
  LetterCosts costs{};
  for (std::size_t a = 0; a < 26; ++a) {
    for (std::size_t b = 0; b < 26; ++b) {
      const auto ca = static_cast<char32_t>(U'a' + a);
      const auto cb = static_cast<char32_t>(U'a' + b);
      const std::uint32_t bit = 1U << b;
      double cost = 1;
      if (a == b) {
        cost = 0;
      } else if (isPlainVowel(ca) && isPlainVowel(cb)) {
        cost = kVowelForVowel;
      } else if ((masks.neighbours[a] & bit) != 0) {
        cost = kNeighbourKey;
      } else if (englishSounds && (masks.alike[a] & bit) != 0) {
        cost = kSoundsAlike;
      }
      costs[a][b] = cost;
    }
  }
  return costs;
}

// By keyboard, then without and with English sounds.
constexpr std::array<std::array<LetterCosts, 2>, 3> kLetterCosts = {
    {{letterCostsOf(kLetterMasks[0], false), letterCostsOf(kLetterMasks[0], true)},
     {letterCostsOf(kLetterMasks[1], false), letterCostsOf(kLetterMasks[1], true)},
     {letterCostsOf(kLetterMasks[2], false), letterCostsOf(kLetterMasks[2], true)}}};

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

bool hasSpelling(char32_t c) {
  return c >= 0xC0 && !spelledOut(c).empty();
}

// Whether `pair`, the two characters before `end`, is how `letter` is spelled out.
bool spellsOut(host::TextView pair, std::size_t end, char32_t letter) {
  if (letter < 0xC0 || end < 2) return false;
  const std::u32string_view spelled = spelledOut(letter);
  return !spelled.empty() && pair[end - 2] == spelled[0] && pair[end - 1] == spelled[1];
}

bool neighbours(char32_t a, char32_t b, const KeyRows& rows, const LetterMasks& masks) {
  if (isAsciiLetter(a) && isAsciiLetter(b)) {
    return (masks.neighbours[a - U'a'] & (1U << (b - U'a'))) != 0;
  }
  return a >= 0x80 && b >= 0x80 && neighbourKeys(a, b, rows);
}

enum class Side { Typed, Meant };

// The cost of `word[at]` standing alone, not matched by anything in the other word: a key
// struck that was not meant when `word` is the typed one, a letter left out when it is the
// listed one.
double lone(host::TextView word, std::size_t at, Side side, const KeyRows& rows,
            const LetterMasks& masks) {
  const char32_t c = word[at];
  const char32_t before = at > 0 ? word[at - 1] : 0;
  const char32_t after = at + 1 < word.size() ? word[at + 1] : 0;
  if (before == c || after == c) return kDoubling;
  if (c == U'\'' && side == Side::Meant && at + 2 == word.size() && after == U's') {
    return kPossessiveLeftOut;
  }
  if (c == U'\'' || c == U'-') return kJoinLeftOut;
  double cost = isVowel(c) ? kVowelDropped : side == Side::Meant ? kConsonantDropped : 1;
  if (side == Side::Typed &&
      (neighbours(c, before, rows, masks) || neighbours(c, after, rows, masks))) {
    cost = std::min(cost, kStrayKey);
  }
  return cost;
}

// Whether `typed[i - n - 1, i)` is `word[j - n - 1, j)` with its first or its last letter
// moved to the other end.
bool movedBy(host::TextView typed, std::size_t i, host::TextView word, std::size_t j,
             std::size_t n) {
  if (i < n + 1 || j < n + 1) return false;
  const host::TextView t = typed.substr(i - n - 1, n + 1);
  const host::TextView w = word.substr(j - n - 1, n + 1);
  return (t.front() == w.back() && t.substr(1) == w.substr(0, n) && t.front() != t[1]) ||
         (t.back() == w.front() && t.substr(0, n) == w.substr(1) && t.back() != t[n - 1]);
}

}  // namespace

SlipDistances::SlipDistances(host::TextView typed, const Language& language)
    : typed_(typed), language_(language) {
  const KeyRows& rows = keyRows(language.keyboard);
  const LetterMasks& masks = letterMasks(language.keyboard);
  loneTyped_.resize(typed_.size());
  for (std::size_t i = 0; i < typed_.size(); ++i) {
    loneTyped_[i] = lone(typed_, i, Side::Typed, rows, masks);
  }
  typedSpellsOut_ = std::any_of(typed_.begin(), typed_.end(), hasSpelling);
  if (language.englishSounds) {
    typedPieces_.resize(typed_.size() + 1);
    pieceEnds(typed_, false, typedPieces_.data());
    typedHasPieces_ = std::any_of(typedPieces_.begin(), typedPieces_.end(),
                                  [](std::uint32_t m) { return m != 0; });
  }
}

double SlipDistances::to(host::TextView word, double limit) {
  const KeyRows& rows = keyRows(language_.keyboard);
  const LetterMasks& masks = letterMasks(language_.keyboard);
  const bool sounds = language_.englishSounds;
  const LetterCosts& letterCosts =
      kLetterCosts[static_cast<std::size_t>(&masks - kLetterMasks.data())][sounds ? 1 : 0];
  const host::TextView typed = typed_;
  const std::size_t m = typed.size();
  const std::size_t n = word.size();
  table_.resize((m + 1) * (n + 1));
  loneWord_.resize(n);
  for (std::size_t j = 0; j < n; ++j) loneWord_[j] = lone(word, j, Side::Meant, rows, masks);
  // Two letters stand for one only where the other word has a letter spelled so (ß, ü, æ).
  const bool wordSpellsOut = std::any_of(word.begin(), word.end(), hasSpelling);
  // The listed word's pieces matter only where the typed word has some.
  const bool pieces = sounds && typedHasPieces_;
  if (pieces) {
    wordPieces_.resize(n + 1);
    pieceEnds(word, true, wordPieces_.data());
  }
  double* d = table_.data();
  auto at = [&](std::size_t i, std::size_t j) -> double& { return d[i * (n + 1) + j]; };
  at(0, 0) = 0;
  for (std::size_t i = 1; i <= m; ++i) at(i, 0) = at(i - 1, 0) + loneTyped_[i - 1];
  for (std::size_t j = 1; j <= n; ++j) at(0, j) = at(0, j - 1) + loneWord_[j - 1];
  // The least of each of the last rows: every path goes through one of them, the longest step
  // (a letter moved) skipping kFarthestMove rows.
  std::array<double, kFarthestMove + 1> rowLeast{};
  rowLeast.fill(0);
  for (std::size_t i = 1; i <= m; ++i) {
    const char32_t t = typed[i - 1];
    double least = at(i, 0);
    const bool typedLetter = isAsciiLetter(t);
    const std::uint32_t typedPieces = pieces ? typedPieces_[i] : 0;
    for (std::size_t j = 1; j <= n; ++j) {
      const char32_t w = word[j - 1];
      const double replaced = typedLetter && isAsciiLetter(w)
                                  ? letterCosts[t - U'a'][w - U'a']
                                  : substitution(t, w, rows, masks, sounds);
      double best = std::min({at(i - 1, j) + loneTyped_[i - 1], at(i, j - 1) + loneWord_[j - 1],
                              at(i - 1, j - 1) + replaced});
      // Letters swapped or moved end on two that differ.
      if (t != w) {
        if (i > 1 && j > 1 && t == word[j - 2] && typed[i - 2] == w && t != typed[i - 2]) {
          best = std::min(best, at(i - 2, j - 2) + kSwap);
        }
        if (i > 2 && j > 2 && t == word[j - 3] && typed[i - 3] == w &&
            typed[i - 2] == word[j - 2] && t != typed[i - 3]) {
          best = std::min(best, at(i - 3, j - 3) + kFarSwap);
        }
        const std::size_t farthest = std::min({kFarthestMove, i - 1, j - 1});
        for (std::size_t k = 2; k <= farthest; ++k) {
          if ((typed[i - k - 1] == w || t == word[j - k - 1]) && movedBy(typed, i, word, j, k)) {
            best = std::min(best, at(i - k - 1, j - k - 1) + kMoved);
          }
        }
      }
      if (wordSpellsOut && spellsOut(typed, i, w)) {
        best = std::min(best, at(i - 2, j - 1) + kAccent);
      }
      if (typedSpellsOut_ && spellsOut(word, j, t)) {
        best = std::min(best, at(i - 1, j - 2) + kAccent);
      }
      for (std::uint32_t both = typedPieces == 0 ? 0 : typedPieces & wordPieces_[j]; both != 0;
           both &= both - 1) {
        const auto bit = static_cast<std::size_t>(std::countr_zero(both));
        const SoundPiece& piece = kSoundPieces[bit / 2];
        const bool oneTyped = bit % 2 == 0;
        const std::size_t typedLength = (oneTyped ? piece.one : piece.other).size();
        const std::size_t wordLength = (oneTyped ? piece.other : piece.one).size();
        best = std::min(best, at(i - typedLength, j - wordLength) + kSoundsAlike);
      }
      at(i, j) = best;
      least = std::min(least, best);
    }
    rowLeast[i % rowLeast.size()] = least;
    if (i >= kFarthestMove && *std::min_element(rowLeast.begin(), rowLeast.end()) > limit) {
      return *std::min_element(rowLeast.begin(), rowLeast.end());
    }
  }
  return at(m, n);
}

double slipDistance(host::TextView typed, host::TextView word, const Language& language) {
  return SlipDistances(typed, language).to(word);
}

bool sameStart(host::TextView typed, host::TextView word, const Language& language) {
  if (typed.empty() || word.empty() || baseLetter(typed[0]) == baseLetter(word[0])) return true;
  // The first letter left out (ost for most), swapped with the next (hte) or over it (munbers).
  if ((word.size() > 1 && typed[0] == word[1]) ||
      (typed.size() > 2 && word.size() > 2 && typed[0] == word[2] && typed[2] == word[0] &&
       typed[1] == word[1])) {
    return true;
  }
  return language.englishSounds &&
         std::any_of(kSoundPieces.begin(), kSoundPieces.end(), [&](const SoundPiece& p) {
           return (typed.starts_with(p.one) && word.starts_with(p.other)) ||
                  (typed.starts_with(p.other) && word.starts_with(p.one));
         });
}

double leastSlipDistance(host::TextView longer, std::size_t gap) {
  const auto joins = static_cast<std::size_t>(std::count_if(
      longer.begin(), longer.end(), [](char32_t c) { return c == U'\'' || c == U'-'; }));
  const std::size_t cheapest = std::min(joins, gap);
  return static_cast<double>(cheapest) * kJoinLeftOut +
         static_cast<double>(gap - cheapest) *
             std::min({kAccent, kDoubling, kVowelDropped, kConsonantDropped, kStrayKey});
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
          if (i == 0) put(U'k');  // ghost; after a vowel mostly silent, as in "night"
          ++i;
        } else {
          put(soft ? U'j' : U'k');
        }
        break;
      case U'd':
        put(after == U'g' ? U'j' : U't');
        break;
      case U'w':
        if (after == U'h') {
          put(U'w');  // which as wich
          ++i;
        } else if (isVowel(after) && (i == 0 || !isVowel(word[i - 1]))) {
          put(c);
        }
        break;
      case U'h':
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
