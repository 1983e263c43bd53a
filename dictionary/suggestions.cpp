#include "dictionary/suggestions.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "dictionary/accents.h"
#include "dictionary/near_words.h"
#include "dictionary/spelling_distance.h"

namespace lexivet::dictionary {

namespace {

constexpr double kFirstLetterChanged = 0.5;
constexpr double kSoundsAlikeBonus = 0.3;
constexpr double kUnaskedCapital = 0.5;
// What the commonest words gain over the rarest; in between it falls off with the level.
constexpr double kCommonnessBonus = 1.5;
// Beyond this a candidate is more likely a different word than a slip.
constexpr double kFarthest = 3.0;
// Two edits bring too little near when the best of them scores above this or they are fewer
// than kFewCandidates; words of kThirdEditLength letters or more are then searched a third
// edit deep (among the words sharing their first letter, which keeps it quick).
constexpr double kTooFar = 2.0;
constexpr std::size_t kFewCandidates = 3;
constexpr std::size_t kThirdEditLength = 5;

bool hasUpper(host::TextView word) {
  return host::lower(word) != word;
}

// The suggestion in the case the word was typed in: "Teh" asks for "The", "TEH" for "THE".
host::Text inTypedCase(host::TextView typed, const host::Text& spelling) {
  if (typed.size() > 1 && host::isAllCapitals(typed)) return host::upper(spelling);
  if (!typed.empty() && host::isAllCapitals(typed.substr(0, 1))) {
    return host::capitalFirst(spelling);
  }
  return spelling;
}

double commonnessBonus(int level) {
  return kCommonnessBonus * static_cast<double>(kRarestLevel - level) /
         static_cast<double>(kRarestLevel - kMostCommonLevel);
}

}  // namespace

struct Suggester::Candidate {
  double score;
  std::uint32_t key;
  std::uint32_t spelling;
};

namespace {

SuggestionImage::Parts partsOf(const std::vector<host::Text>& words, const Commonness& commonness,
                               const Language& language) {
  std::vector<std::pair<host::Text, host::Text>> pairs;
  pairs.reserve(words.size());
  for (const host::Text& w : words) pairs.emplace_back(host::lower(w), w);
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  SuggestionImage::Parts p;
  host::WordAutomaton::Builder keys(host::WordAutomaton::Lengths::Kept);
  std::vector<host::Text> sortedKeys;  // for the sounds
  std::vector<std::uint32_t> more;     // the spellings beyond the first of each of manyKeys
  p.otherStart.push_back(0);
  bool graded = false;
  std::vector<std::uint8_t> levels;
  std::uint32_t spellings = 0;
  for (const auto& [key, spelling] : pairs) {
    if (sortedKeys.empty() || sortedKeys.back() != key) {
      static_cast<void>(keys.add(key));
      sortedKeys.push_back(key);
    } else if (p.manyKeys.empty() || p.manyKeys.back() != sortedKeys.size() - 1) {
      p.manyKeys.push_back(static_cast<std::uint32_t>(sortedKeys.size() - 1));
      more.push_back(1);
    } else {
      ++more.back();
    }
    const auto level = commonness.level(spelling);
    graded = graded || level.has_value();
    levels.push_back(static_cast<std::uint8_t>(level.value_or(kRarestLevel)));
    // Most words are written as their key is, or it with a capital: only the others are kept.
    if (spellings % kFormsPerWord == 0) {
      p.forms.push_back(0);
      p.otherBefore.push_back(static_cast<std::uint32_t>(p.otherStart.size() - 1));
    }
    SpellingForm form = SpellingForm::Other;
    if (spelling == key) {
      form = SpellingForm::AsKey;
    } else if (spelling == host::capitalFirst(key)) {
      form = SpellingForm::CapitalFirst;
    } else if (spelling == host::upper(key)) {
      form = SpellingForm::Capitals;
    } else {
      const std::string utf8 = host::toUtf8(spelling);
      p.otherPool.insert(p.otherPool.end(), utf8.begin(), utf8.end());
      p.otherStart.push_back(static_cast<std::uint32_t>(p.otherPool.size()));
    }
    p.forms.back() |= std::uint64_t{static_cast<std::uint8_t>(form)}
                      << (2 * (spellings % kFormsPerWord));
    ++spellings;
  }
  p.manyExtra.push_back(0);
  for (const std::uint32_t n : more) p.manyExtra.push_back(p.manyExtra.back() + n);
  if (graded) p.levels = std::move(levels);
  p.keys = keys.finish();
  p.englishSounds = language.englishSounds;
  p.soundStart.push_back(0);
  if (language.englishSounds) {
    std::vector<std::pair<host::Text, std::uint32_t>> bySound;
    bySound.reserve(sortedKeys.size());
    for (std::uint32_t k = 0; k < sortedKeys.size(); ++k) {
      bySound.emplace_back(soundKey(sortedKeys[k]), k);
    }
    std::sort(bySound.begin(), bySound.end());
    for (const auto& [sound, key] : bySound) {
      const std::string utf8 = host::toUtf8(sound);
      p.soundPool.insert(p.soundPool.end(), utf8.begin(), utf8.end());
      p.soundStart.push_back(static_cast<std::uint32_t>(p.soundPool.size()));
      p.soundKeys.push_back(key);
    }
  }
  return p;
}

}  // namespace

Suggester::Suggester(const std::vector<host::Text>& words, const Commonness& commonness,
                     const Language& language)
    : Suggester(std::make_unique<SuggestionImage>(partsOf(words, commonness, language)), language) {
}

Suggester::Suggester(std::unique_ptr<SuggestionImage> image, const Language& language)
    : language_(language),
      image_(std::move(image)),
      tables_(image_->tables()),
      keys_(tables_.keyArcs, tables_.keyAlphabet, tables_.keyShape),
      spellingCount_(tables_.keyShape.words + tables_.manyExtra.back()) {}

std::unique_ptr<Suggester> Suggester::mapped(const std::filesystem::path& file,
                                             std::string_view identity, const Language& language) {
  auto image = SuggestionImage::map(file, identity);
  if (!image || image->tables().englishSounds != language.englishSounds) return nullptr;
  return std::unique_ptr<Suggester>(new Suggester(std::move(image), language));
}

bool Suggester::write(const std::filesystem::path& file, std::string_view identity,
                      std::string& error) const {
  return image_->write(file, identity, error);
}

std::pair<std::uint32_t, std::uint32_t> Suggester::spellingsOf(std::uint32_t key) const {
  const auto& many = tables_.manyKeys;
  const auto at =
      static_cast<std::size_t>(std::lower_bound(many.begin(), many.end(), key) - many.begin());
  const std::uint32_t first = key + tables_.manyExtra[at];
  const std::uint32_t count = at < many.size() && many[at] == key
                                  ? tables_.manyExtra[at + 1] - tables_.manyExtra[at] + 1
                                  : 1;
  // A damaged file's counts name no spelling beyond the last.
  return {std::min(first, spellingCount_), std::min(first + count, spellingCount_)};
}

void Suggester::spelling(host::TextView word, std::uint32_t s, host::Text& into) const {
  const std::size_t at = s / kFormsPerWord;
  const std::uint64_t forms = at < tables_.forms.size() ? tables_.forms[at] : 0;
  const auto form = static_cast<SpellingForm>((forms >> (2 * (s % kFormsPerWord))) & 3);
  if (form == SpellingForm::Other) {
    tables_.others.decode(tables_.otherBefore[at] + othersIn(forms, s % kFormsPerWord), into);
  } else if (form == SpellingForm::CapitalFirst) {
    into = host::capitalFirst(word);
  } else if (form == SpellingForm::Capitals) {
    into = host::upper(word);
  } else {
    into.assign(word);
  }
}

void Suggester::rank(host::TextView lowered, bool capitalAsked, bool soundsAlike, std::uint32_t key,
                     std::optional<host::TextView> known, std::vector<Candidate>& into,
                     host::Text& scratch) const {
  host::Text read;
  if (!known && (key >= keyCount() || !keys_.wordAt(key, read))) return;
  const host::TextView word = known ? *known : host::TextView(read);
  double score = slipDistance(lowered, word, language_);
  if (!lowered.empty() && !word.empty() &&
      baseLetter(lowered.front()) != baseLetter(word.front())) {
    score += kFirstLetterChanged;
  }
  if (soundsAlike) score -= kSoundsAlikeBonus;
  const auto [first, end] = spellingsOf(key);
  for (std::uint32_t s = first; s < end; ++s) {
    double capital = 0;
    if (!capitalAsked) {
      spelling(word, s, scratch);
      if (hasUpper(scratch)) capital = kUnaskedCapital;
    }
    const int level = tables_.levels.empty() ? kRarestLevel : tables_.levels[s];
    into.push_back({score + capital - commonnessBonus(level), key, s});
  }
}

namespace {

// Every word of `keys` whose letters stand, as keyLetters makes them, as `variant` from
// `at` on, below `state`.
void foldedAs(const host::WordAutomaton& keys, host::TextView variant, bool spellOutAll,
              std::uint32_t state, bool ends, std::uint32_t number, std::size_t at,
              std::vector<std::uint32_t>& found) {
  const std::uint32_t first = number + (ends ? 1 : 0);
  // Each arc takes at least one letter of the variant: a damaged file's cycles end with it.
  for (std::uint32_t i = state; at < variant.size() && i < keys.arcCount(); ++i) {
    const host::WordAutomaton::Arc arc = keys.arc(i);
    char32_t one = 0;
    const host::TextView letters = keyLetters(arc.label, spellOutAll, one);
    if (variant.substr(at, letters.size()) == letters) {
      const std::uint32_t below = first + arc.before;
      const std::size_t next = at + letters.size();
      if (next == variant.size()) {
        if (arc.targetEnds) found.push_back(below);
      } else {
        foldedAs(keys, variant, spellOutAll, arc.target, arc.targetEnds, below, next, found);
      }
    }
    if (arc.last) break;
  }
}

}  // namespace

void Suggester::accentVariants(host::TextView lowered, std::vector<std::uint32_t>& keys) const {
  const host::Text plain = plainKey(lowered);
  const host::Text spelled = spelledOutKey(lowered);
  const host::WordAutomaton::Shape& shape = keys_.shape();
  for (const host::Text* variant : {&plain, &spelled}) {
    if (variant == &spelled && spelled == plain) break;
    // A key that is the typed word's accents left off (Strasse for Straße), and every key
    // whose own accents left off, or spelled out, give the same.
    if (const auto listed = keys_.find(*variant)) keys.push_back(*listed);
    for (const bool spellOutAll : {false, true}) {
      foldedAs(keys_, *variant, spellOutAll, shape.root, shape.rootEnds, 0, 0, keys);
    }
  }
}

std::vector<host::Text> Suggester::suggest(host::TextView typed, std::size_t most) const {
  std::vector<host::Text> out;
  for (Ranked& r : ranked(typed, most)) out.push_back(std::move(r.word));
  return out;
}

std::vector<Suggester::Ranked> Suggester::ranked(host::TextView typed, std::size_t most) const {
  const host::Text lowered = host::lower(typed);
  // Far longer than every listed word, it is near none: not searched, as the search's table
  // grows with the square of the typed word.
  if (lowered.size() > keys_.longest() &&
      leastSlipDistance(lowered.size() - keys_.longest()) - kSoundsAlikeBonus - kCommonnessBonus >
          kFarthest) {
    return {};
  }
  const bool capitalAsked = !typed.empty() && host::isAllCapitals(typed.substr(0, 1));
  // The keys the search finds, with their words, which it has read on its way there.
  std::vector<std::uint32_t> keys;
  struct Walked {
    std::uint32_t key;
    std::size_t at;  // in `words`
    std::size_t size;
  };
  std::vector<Walked> walked;  // in the keys' order, as the search finds them
  host::Text words;
  nearWords(keys_, lowered, lowered.size() <= 3 ? 1 : 2,
            [&](std::uint32_t key, int /*edits*/, host::TextView word) {
              keys.push_back(key);
              walked.push_back({key, words.size(), word.size()});
              words += word;
            });
  const auto wordOf = [&](std::uint32_t key) -> std::optional<host::TextView> {
    const auto at = std::lower_bound(walked.begin(), walked.end(), key,
                                     [](const Walked& w, std::uint32_t k) { return w.key < k; });
    if (at == walked.end() || at->key != key) return std::nullopt;
    return host::TextView(words).substr(at->at, at->size);
  };
  accentVariants(lowered, keys);
  // The words that sound alike are the run of the sounds under `sound`, their keys ascending.
  std::vector<std::uint32_t> alike;
  if (language_.englishSounds) {
    const std::string sound = host::toUtf8(soundKey(lowered));
    const TextRuns& sounds = tables_.sounds;
    // The first sound not below `sound`, by halves (clang 14 cannot build libstdc++'s iota view).
    std::size_t first = 0;
    for (std::size_t count = sounds.size(); count > 0;) {
      const std::size_t half = count / 2;
      const bool below = sounds[first + half] < std::string_view(sound);
      first = below ? first + half + 1 : first;
      count = below ? count - half - 1 : half;
    }
    for (std::size_t at = first; at < sounds.size() && sounds[at] == sound; ++at) {
      alike.push_back(tables_.soundKeys[at]);
    }
  }
  keys.insert(keys.end(), alike.begin(), alike.end());
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  std::vector<Candidate> candidates;
  host::Text scratch;
  for (std::uint32_t key : keys) {
    rank(lowered, capitalAsked, std::binary_search(alike.begin(), alike.end(), key), key,
         wordOf(key), candidates, scratch);
  }
  auto better = [](const Candidate& a, const Candidate& b) { return a.score < b.score; };
  const bool tooLittle =
      candidates.size() < kFewCandidates ||
      std::min_element(candidates.begin(), candidates.end(), better)->score > kTooFar;
  if (tooLittle && lowered.size() >= kThirdEditLength) {
    // The keys within two edits were found above, and those sounding alike ranked as such.
    nearWords(
        keys_, lowered, 3,
        [&](std::uint32_t key, int edits, host::TextView word) {
          if (edits == 3 && !std::binary_search(keys.begin(), keys.end(), key)) {
            rank(lowered, capitalAsked, false, key, word, candidates, scratch);
          }
        },
        true);
  }
  std::stable_sort(candidates.begin(), candidates.end(), better);
  std::vector<Ranked> out;
  for (const Candidate& c : candidates) {
    if (out.size() == most || c.score > kFarthest) break;
    host::Text key;
    if (!keys_.wordAt(c.key, key)) continue;
    spelling(key, c.spelling, scratch);
    host::Text s = inTypedCase(typed, scratch);
    if (std::none_of(out.begin(), out.end(), [&](const Ranked& r) { return r.word == s; })) {
      out.push_back({c.score, std::move(s)});
    }
  }
  return out;
}

}  // namespace lexivet::dictionary
