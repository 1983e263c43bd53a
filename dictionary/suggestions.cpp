#include "dictionary/suggestions.h"

#include <algorithm>

#include "dictionary/accents.h"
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

bool hasAccents(host::TextView word) {
  return std::any_of(word.begin(), word.end(), [](char32_t c) { return c >= 0xC0; });
}

std::size_t hashOf(host::TextView key) {
  return std::hash<host::TextView>{}(key);
}

double commonnessBonus(int level) {
  return kCommonnessBonus * static_cast<double>(kRarestLevel - level) /
         static_cast<double>(kRarestLevel - kMostCommonLevel);
}

}  // namespace

struct Suggester::Candidate {
  double score;
  std::uint32_t spelling;
};

Suggester::Suggester(const std::vector<host::Text>& words, const Commonness& commonness,
                     const Language& language)
    : language_(language) {
  std::vector<std::pair<host::Text, host::Text>> pairs;
  pairs.reserve(words.size());
  for (const host::Text& w : words) pairs.emplace_back(host::lower(w), w);
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  for (auto& [key, spelling] : pairs) {
    if (keys_.empty() || keys_.back() != key) {
      keys_.push_back(key);
      spellingStart_.push_back(static_cast<std::uint32_t>(spellings_.size()));
    }
    levels_.push_back(static_cast<std::uint8_t>(commonness.level(spelling).value_or(kRarestLevel)));
    spellings_.push_back(std::move(spelling));
    longestKey_ = std::max(longestKey_, keys_.back().size());
  }
  spellingStart_.push_back(static_cast<std::uint32_t>(spellings_.size()));
  if (language_.englishSounds) {
    bySound_.reserve(keys_.size());
    for (std::uint32_t k = 0; k < keys_.size(); ++k) bySound_.emplace_back(soundKey(keys_[k]), k);
    std::sort(bySound_.begin(), bySound_.end());
  }
  for (std::uint32_t k = 0; k < keys_.size(); ++k) {
    if (!hasAccents(keys_[k])) continue;
    const host::Text plain = plainKey(keys_[k]);
    const host::Text spelled = spelledOutKey(keys_[k]);
    byPlainKey_.emplace_back(hashOf(plain), k);
    if (spelled != plain) byPlainKey_.emplace_back(hashOf(spelled), k);
  }
  std::sort(byPlainKey_.begin(), byPlainKey_.end());
  trie_ = std::make_unique<WordTrie>(keys_);
}

void Suggester::rank(host::TextView lowered, bool capitalAsked, bool soundsAlike, std::uint32_t key,
                     std::vector<Candidate>& into) const {
  const host::Text& word = keys_[key];
  double score = slipDistance(lowered, word, language_);
  if (!lowered.empty() && !word.empty() &&
      baseLetter(lowered.front()) != baseLetter(word.front())) {
    score += kFirstLetterChanged;
  }
  if (soundsAlike) score -= kSoundsAlikeBonus;
  for (std::uint32_t s = spellingStart_[key]; s < spellingStart_[key + 1]; ++s) {
    const double capital = !capitalAsked && hasUpper(spellings_[s]) ? kUnaskedCapital : 0;
    into.push_back({score + capital - commonnessBonus(levels_[s]), s});
  }
}

void Suggester::accentVariants(host::TextView lowered, std::vector<std::uint32_t>& keys) const {
  const host::Text plain = plainKey(lowered);
  const host::Text spelled = spelledOutKey(lowered);
  for (const host::Text* variant : {&plain, &spelled}) {
    if (variant == &spelled && spelled == plain) break;
    // A key without accents that is the typed word's accents left off (Strasse for Straße).
    const auto listed = std::lower_bound(keys_.begin(), keys_.end(), *variant);
    if (listed != keys_.end() && *listed == *variant) {
      keys.push_back(static_cast<std::uint32_t>(listed - keys_.begin()));
    }
    const std::size_t hash = hashOf(*variant);
    for (auto it = std::lower_bound(byPlainKey_.begin(), byPlainKey_.end(),
                                    std::pair<std::size_t, std::uint32_t>{hash, 0});
         it != byPlainKey_.end() && it->first == hash; ++it) {
      if (plainKey(keys_[it->second]) == *variant || spelledOutKey(keys_[it->second]) == *variant) {
        keys.push_back(it->second);
      }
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
  if (lowered.size() > longestKey_ &&
      leastSlipDistance(lowered.size() - longestKey_) - kSoundsAlikeBonus - kCommonnessBonus >
          kFarthest) {
    return {};
  }
  const bool capitalAsked = !typed.empty() && host::isAllCapitals(typed.substr(0, 1));
  std::vector<std::uint32_t> keys;
  trie_->near(lowered, lowered.size() <= 3 ? 1 : 2,
              [&](std::uint32_t key, int /*edits*/) { keys.push_back(key); });
  accentVariants(lowered, keys);
  // The words that sound alike are the run of bySound_ under `sound`, their keys ascending.
  std::vector<std::uint32_t> alike;
  if (language_.englishSounds) {
    const host::Text sound = soundKey(lowered);
    for (auto it = std::lower_bound(bySound_.begin(), bySound_.end(),
                                    std::pair<host::Text, std::uint32_t>{sound, 0});
         it != bySound_.end() && it->first == sound; ++it) {
      alike.push_back(it->second);
    }
  }
  keys.insert(keys.end(), alike.begin(), alike.end());
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  std::vector<Candidate> candidates;
  for (std::uint32_t key : keys) {
    rank(lowered, capitalAsked, std::binary_search(alike.begin(), alike.end(), key), key,
         candidates);
  }
  auto better = [](const Candidate& a, const Candidate& b) { return a.score < b.score; };
  const bool tooLittle =
      candidates.size() < kFewCandidates ||
      std::min_element(candidates.begin(), candidates.end(), better)->score > kTooFar;
  if (tooLittle && lowered.size() >= kThirdEditLength) {
    // The keys within two edits were found above, and those sounding alike ranked as such.
    trie_->near(
        lowered, 3,
        [&](std::uint32_t key, int edits) {
          if (edits == 3 && !std::binary_search(keys.begin(), keys.end(), key)) {
            rank(lowered, capitalAsked, false, key, candidates);
          }
        },
        true);
  }
  std::stable_sort(candidates.begin(), candidates.end(), better);
  std::vector<Ranked> out;
  for (const Candidate& c : candidates) {
    if (out.size() == most || c.score > kFarthest) break;
    host::Text s = inTypedCase(typed, spellings_[c.spelling]);
    if (std::none_of(out.begin(), out.end(), [&](const Ranked& r) { return r.word == s; })) {
      out.push_back({c.score, std::move(s)});
    }
  }
  return out;
}

}  // namespace lexivet::dictionary
