/*
 * Spells a word's letter pairs as single letters and the reverse, and appends the results to the
 * caller's list without emptying it. To join pairs, both functions note where they stand, left to
 * right and without overlap, then copy the word around the chosen places. A word with nothing to
 * change adds nothing.
 */
#include "dictionary/spelling_variants.h"

#include <array>

namespace lexivet::dictionary {

namespace {

// More SS than this in one word are left as they are: each doubles the variants.
constexpr std::size_t kMostSharpS = 4;

struct Ligature {
  char32_t joined;
  char32_t first;
  char32_t second;
};
constexpr std::array<Ligature, 4> kLigatures = {{
    {U'œ', U'o', U'e'},
    {U'Œ', U'O', U'E'},
    {U'æ', U'a', U'e'},
    {U'Æ', U'A', U'E'},
}};

char32_t asLower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

}  // namespace

void sharpSVariants(host::TextView word, std::vector<host::Text>& out) {
  if (!host::isAllCapitals(word)) return;
  std::vector<std::size_t> at;
  // Goes on to a fifth SS before stopping, so that too many can be told from exactly kMostSharpS.
  // In SSS the first two make the pair.
  for (std::size_t i = 0; i + 1 < word.size() && at.size() <= kMostSharpS; ++i) {
    if (word[i] == U'S' && word[i + 1] == U'S') {
      at.push_back(i);
      ++i;
    }
  }
  if (at.empty() || at.size() > kMostSharpS) return;
  // Each bit of chosen stands for one place in at; 0 is left out, as it would give the word
  // unchanged. STRASSE has its SS at 4: STRA, ß, then the rest from 6, E.
  for (std::size_t chosen = 1; chosen < (std::size_t{1} << at.size()); ++chosen) {
    host::Text variant;
    std::size_t from = 0;
    for (std::size_t k = 0; k < at.size(); ++k) {
      if ((chosen & (std::size_t{1} << k)) == 0) continue;
      variant.append(word.substr(from, at[k] - from));
      variant.push_back(U'ß');
      from = at[k] + 2;
    }
    variant.append(word.substr(from));
    const host::Text lowered = host::lower(variant);
    out.push_back(lowered);
    out.push_back(host::capitalised(lowered));
  }
}

void ligatureVariants(host::TextView word, std::vector<host::Text>& out) {
  const bool capitals = host::isAllCapitals(word);
  host::Text apart;
  bool joined = false;
  for (char32_t c : word) {
    bool split = false;
    for (const Ligature& l : kLigatures) {
      if (c != l.joined) continue;
      apart.push_back(l.first);
      apart.push_back(capitals ? l.second : asLower(l.second));
      split = joined = true;
    }
    if (!split) apart.push_back(c);
  }
  // A word that has a ligature is only spelled apart: an oe or ae also in it stays as it is.
  if (joined) {
    out.push_back(std::move(apart));
    return;
  }
  // oe and ae as ligatures: all of them at once, then each alone.
  std::vector<std::size_t> at;
  std::vector<char32_t> ligature;
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    for (const Ligature& l : kLigatures) {
      // A capital ligature needs OE in a word wholly in capitals and Oe in any other, so OEuvre
      // matches nothing.
      if (word[i] == l.first && (word[i + 1] == l.second || word[i + 1] == asLower(l.second)) &&
          (l.joined == U'œ' || l.joined == U'æ' || capitals == (word[i + 1] == l.second))) {
        at.push_back(i);
        ligature.push_back(l.joined);
        ++i;
        break;
      }
    }
  }
  const auto joinedAt = [&](const std::vector<bool>& which) {
    host::Text variant;
    std::size_t from = 0;
    for (std::size_t k = 0; k < at.size(); ++k) {
      if (!which[k]) continue;
      variant.append(word.substr(from, at[k] - from));
      variant.push_back(ligature[k]);
      from = at[k] + 2;
    }
    variant.append(word.substr(from));
    return variant;
  };
  if (at.empty()) return;
  out.push_back(joinedAt(std::vector<bool>(at.size(), true)));
  // With one place, joining all and joining it alone give the same text.
  if (at.size() == 1) return;
  for (std::size_t k = 0; k < at.size(); ++k) {
    std::vector<bool> one(at.size(), false);
    one[k] = true;
    out.push_back(joinedAt(one));
  }
}

}  // namespace lexivet::dictionary
