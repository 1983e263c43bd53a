/*
 * Makes misspellings by putting one random slip into a word drawn from a list, and pairs each with
 * the word it came from. singleSlipCases keeps the plain words and lets oneSlip draw the place and
 * the kind; languageSlipCases settles the kind first, asks placesFor where it fits, has made apply
 * it, and then adds fixed run-together pairs. All draws of a call share one seeded Random, so
 * adding, dropping or moving a draw changes the cases after it.
 */
#include "slip_cases.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <set>
#include <span>
#include <unordered_set>

#include "dictionary/accents.h"

namespace lexivet::bench {

namespace {

// The rows of a QWERTY keyboard as they lie, each a little to the right of the one above it.
constexpr std::array<std::u32string_view, 3> kRows = {U"qwertyuiop", U"asdfghjkl", U"zxcvbnm"};

// The keys around `c`: beside it in its row, and the two it touches in the rows above and below.
host::Text neighboursOf(char32_t c) {
  host::Text out;
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const std::size_t i = kRows[r].find(c);
    if (i == std::u32string_view::npos) continue;
    // `at` is signed so that the place before the first key is -1 and gets dropped, as does one
    // past the end: p, at 9 in the top row, gets only o and l.
    auto put = [&](std::size_t row, std::ptrdiff_t at) {
      if (at >= 0 && static_cast<std::size_t>(at) < kRows[row].size())
        out.push_back(kRows[row][at]);
    };
    const auto at = static_cast<std::ptrdiff_t>(i);
    put(r, at - 1);
    put(r, at + 1);
    // With the rows shifted, the keys above are at the same index and the next, those below at the
    // one before and the same: s, at 1 in the middle row, gives a, d, w, e, z, x.
    if (r > 0) {
      put(r - 1, at);
      put(r - 1, at + 1);
    }
    if (r + 1 < kRows.size()) {
      put(r + 1, at - 1);
      put(r + 1, at);
    }
  }
  // Empty for a character in no row, such as a capital or an accented letter.
  return out;
}

// oneSlip relies on this test: every letter a to z has neighbours in kRows, so its draw among them
// is never below(0).
bool isPlainWord(const host::Text& w) {
  return w.size() >= 3 &&
         std::all_of(w.begin(), w.end(), [](char32_t c) { return c >= U'a' && c <= U'z'; });
}

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  // mt19937's numbers are the same everywhere; the library's distributions are not.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  // `from` must not be empty, as below(0) would divide by zero; the callers return early on an
  // empty list.
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    return from[below(from.size())];
  }

 private:
  std::mt19937 engine_;
};

// The result can equal `word`, so the caller has to compare the two.
host::Text oneSlip(const host::Text& word, Random& random) {
  host::Text typed = word;
  const std::size_t at = random.below(word.size());
  switch (random.below(4)) {
    case 0: {  // a key beside the one meant struck with it, before or after
      const host::Text near = neighboursOf(word[at]);
      typed.insert(typed.begin() + static_cast<std::ptrdiff_t>(at + random.below(2)),
                   near[random.below(near.size())]);
      break;
    }
    case 1:
      typed.erase(at, 1);
      break;
    case 2: {
      const host::Text near = neighboursOf(word[at]);
      typed[at] = near[random.below(near.size())];
      break;
    }
    default:
      // The last letter has none after it to swap with, and swapping the two t's of "letter"
      // changes nothing; both give the word back as it was.
      if (at + 1 < typed.size()) std::swap(typed[at], typed[at + 1]);
  }
  return typed;
}

// The kinds of slip of one language, each the places in a word where it can be made.
enum class Slip {
  AccentLeftOff,
  SharpSAsSs,
  UmlautSpelledOut,
  WrongAccent,
  HyphenLeftOut,
  ApostropheLeftOut,
  DoubleMadeSingle,
  SingleDoubled
};

// The base letter is looked up, so an accented vowel counts too; y is a vowel here.
bool isVowel(char32_t c) {
  return host::TextView(U"aeiouy").find(dictionary::baseLetter(c)) != host::TextView::npos;
}

// Characters outside a to z, such as ç, ñ, ß and capitals, do not count, so they are neither
// doubled nor made single.
bool isConsonant(char32_t c) {
  return c >= U'a' && c <= U'z' && !isVowel(c);
}

// The other accents a French writer puts on the same letter.
host::TextView otherAccents(char32_t c) {
  switch (c) {
    case U'é':
      return U"èê";
    case U'è':
    case U'ê':
      return U"é";
    case U'â':
      return U"à";
    case U'à':
      return U"â";
    case U'û':
      return U"ù";
    case U'î':
      return U"ï";
    default:
      // Empty means no wrong accent to offer, and placesFor passes the letter over.
      return {};
  }
}

// Where `slip` can be made in `word`: the positions it starts at.
std::vector<std::size_t> placesFor(Slip slip, const host::Text& w) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char32_t c = w[i];
    bool here = false;
    switch (slip) {
      case Slip::AccentLeftOff:
        // ß has a kind of its own, so it is kept out of this one.
        here = c != U'ß' && dictionary::baseLetter(c) != c;
        break;
      case Slip::SharpSAsSs:
        here = c == U'ß';
        break;
      case Slip::UmlautSpelledOut:
        here = c == U'ä' || c == U'ö' || c == U'ü';
        break;
      case Slip::WrongAccent:
        here = !otherAccents(c).empty();
        break;
      case Slip::HyphenLeftOut:
        here = c == U'-' && i > 0 && i + 1 < w.size();
        break;
      case Slip::ApostropheLeftOut:
        here = c == U'\'' && i > 0 && i + 1 < w.size();
        break;
      case Slip::DoubleMadeSingle:
        // The place is the first of the pair: 2 in "kommen", which made turns into "komen".
        here = i + 1 < w.size() && isConsonant(c) && w[i + 1] == c;
        break;
      case Slip::SingleDoubled:
        // A vowel on both sides rules out consonants already doubled: the b at 2 in "leben"
        // qualifies and gives "lebben".
        here =
            i > 0 && i + 1 < w.size() && isConsonant(c) && isVowel(w[i - 1]) && isVowel(w[i + 1]);
        break;
    }
    if (here) at.push_back(i);
  }
  return at;
}

// `i` must come from placesFor for the same slip and word; it is not checked again here.
host::Text made(Slip slip, host::Text w, std::size_t i, Random& random) {
  switch (slip) {
    case Slip::AccentLeftOff:
      w[i] = dictionary::baseLetter(w[i]);
      break;
    case Slip::SharpSAsSs:
      // The word grows by one letter: "straße", with its ß at 4, becomes "strasse".
      w.replace(i, 1, U"ss");
      break;
    case Slip::UmlautSpelledOut:
      w.replace(i, 1, dictionary::spelledOut(w[i]));
      break;
    case Slip::WrongAccent: {
      const host::TextView others = otherAccents(w[i]);
      // placesFor took only letters with another accent, so `others` is not empty.
      w[i] = others[random.below(others.size())];
      break;
    }
    case Slip::HyphenLeftOut:
    case Slip::ApostropheLeftOut:
    case Slip::DoubleMadeSingle:
      w.erase(i, 1);
      break;
    case Slip::SingleDoubled:
      w.insert(w.begin() + static_cast<std::ptrdiff_t>(i), w[i]);
      break;
  }
  return w;
}

struct RunTogether {
  const char32_t* typed;
  const char32_t* meant;
};

// Words run together that the language writes apart, as they are often seen written.
constexpr std::array kGermanRunTogether = {
    RunTogether{U"garnicht", U"gar nicht"},     RunTogether{U"garnichts", U"gar nichts"},
    RunTogether{U"vorallem", U"vor allem"},     RunTogether{U"zumbeispiel", U"zum Beispiel"},
    RunTogether{U"ersteinmal", U"erst einmal"}, RunTogether{U"nocheinmal", U"noch einmal"},
    RunTogether{U"nichtmehr", U"nicht mehr"},   RunTogether{U"schonmal", U"schon mal"},
    RunTogether{U"zuende", U"zu Ende"},         RunTogether{U"jedesmal", U"jedes Mal"},
    RunTogether{U"garkein", U"gar kein"},       RunTogether{U"bisdann", U"bis dann"},
};
// The meant forms with a hyphen hold no space, so languageSlipCases looks them up whole, as
// "peut-être".
constexpr std::array kFrenchRunTogether = {
    RunTogether{U"quelquechose", U"quelque chose"}, RunTogether{U"parcontre", U"par contre"},
    RunTogether{U"plutard", U"plus tard"},          RunTogether{U"tantpis", U"tant pis"},
    RunTogether{U"parceque", U"parce que"},         RunTogether{U"bienque", U"bien que"},
    RunTogether{U"tousles", U"tous les"},           RunTogether{U"apartir", U"à partir"},
    RunTogether{U"peutêtre", U"peut-être"},         RunTogether{U"audessus", U"au-dessus"},
};
constexpr std::array kSpanishRunTogether = {
    RunTogether{U"aveces", U"a veces"},
    RunTogether{U"osea", U"o sea"},
    RunTogether{U"talvez", U"tal vez"},
    RunTogether{U"enserio", U"en serio"},
    RunTogether{U"apesar", U"a pesar"},
    RunTogether{U"sinembargo", U"sin embargo"},
    RunTogether{U"porfavor", U"por favor"},
    RunTogether{U"derrepente", U"de repente"},
    RunTogether{U"porsupuesto", U"por supuesto"},
    RunTogether{U"almenos", U"al menos"},
    RunTogether{U"envez", U"en vez"},
    RunTogether{U"depronto", U"de pronto"},
};

}  // namespace

std::vector<MisspellingCase> singleSlipCases(const std::vector<host::Text>& words,
                                             std::uint32_t seed, std::size_t count) {
  std::vector<host::Text> plain;
  std::copy_if(words.begin(), words.end(), std::back_inserter(plain), isPlainWord);
  std::vector<MisspellingCase> out;
  if (plain.empty()) return out;
  Random random(seed);
  std::set<host::Text> seen;
  // A short list may not yield `count` different slips, so the draws end at 100 for each case
  // asked for, and fewer cases may come back.
  for (std::size_t tries = 0; out.size() < count && tries < 100 * count; ++tries) {
    const host::Text& word = random.pick(plain);
    host::Text typed = oneSlip(word, random);
    // Compared first, so that an unchanged word does not enter `seen`; insert takes a copy, which
    // leaves `typed` free to be moved from.
    if (typed != word && seen.insert(typed).second) {
      out.push_back({std::move(typed), {word}, Half::HeldOut});
    }
  }
  return out;
}

std::vector<MisspellingCase> languageSlipCases(const std::vector<host::Text>& words,
                                               std::string_view tag, std::uint32_t seed,
                                               std::size_t count) {
  std::vector<Slip> kinds;
  std::span<const RunTogether> runTogether;
  if (tag == "de-DE") {
    kinds = {Slip::AccentLeftOff, Slip::SharpSAsSs, Slip::UmlautSpelledOut, Slip::DoubleMadeSingle,
             Slip::SingleDoubled};
    runTogether = kGermanRunTogether;
  } else if (tag == "fr-FR") {
    kinds = {Slip::AccentLeftOff,     Slip::WrongAccent,      Slip::HyphenLeftOut,
             Slip::ApostropheLeftOut, Slip::DoubleMadeSingle, Slip::SingleDoubled};
    runTogether = kFrenchRunTogether;
  } else if (tag == "es-ES") {
    kinds = {Slip::AccentLeftOff, Slip::DoubleMadeSingle, Slip::SingleDoubled};
    runTogether = kSpanishRunTogether;
  } else {
    return {};
  }
  std::vector<MisspellingCase> out;
  if (words.empty()) return out;
  Random random(seed);
  std::set<host::Text> seen;
  for (std::size_t tries = 0; out.size() < count && tries < 1000 * count; ++tries) {
    // The kind moves on only when a case is added, so one that fits few words is drawn for again
    // until it succeeds or the tries run out. With the five German kinds and 6 cases made, 6 % 5 =
    // 1 picks SharpSAsSs.
    const Slip kind = kinds[out.size() % kinds.size()];
    const host::Text& word = random.pick(words);
    const std::vector<std::size_t> places = placesFor(kind, word);
    if (places.empty()) continue;
    host::Text typed = made(kind, word, places[random.below(places.size())], random);
    if (seen.insert(typed).second) out.push_back({std::move(typed), {word}, Half::HeldOut});
  }
  const std::unordered_set<host::Text> listed(words.begin(), words.end());
  // These come on top of `count`. The lookup minds capitals: "zum Beispiel" is kept when "zum" and
  // "Beispiel" are both listed just so.
  for (const RunTogether& r : runTogether) {
    const std::vector<host::Text> parts = host::breakapart(r.meant, U" ");
    if (std::all_of(parts.begin(), parts.end(),
                    [&](const host::Text& p) { return listed.contains(p); })) {
      out.push_back({r.typed, {r.meant}, Half::HeldOut});
    }
  }
  return out;
}

}  // namespace lexivet::bench
