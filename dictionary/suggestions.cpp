#include "dictionary/suggestions.h"

#include <algorithm>
#include <ranges>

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

// FNV-1a over the code points: the same in every process, as the hashes are kept in a file.
std::uint64_t hashOf(host::TextView key) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char32_t c : key) {
    hash ^= static_cast<std::uint64_t>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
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
  std::vector<host::Text> keys;  // for the trie, which is made over whole texts
  p.keyStart.push_back(0);
  p.spellingStart.push_back(0);
  for (const auto& [key, spelling] : pairs) {
    if (keys.empty() || keys.back() != key) {
      keys.push_back(key);
      const std::string utf8 = host::toUtf8(key);
      p.keyPool.insert(p.keyPool.end(), utf8.begin(), utf8.end());
      p.keyStart.push_back(static_cast<std::uint32_t>(p.keyPool.size()));
      p.keySpellings.push_back(static_cast<std::uint32_t>(p.levels.size()));
      p.longestKey = std::max(p.longestKey, static_cast<std::uint32_t>(key.size()));
    }
    p.levels.push_back(
        static_cast<std::uint8_t>(commonness.level(spelling).value_or(kRarestLevel)));
    // Most words are written as their key is: their spelling is left empty.
    if (spelling != key) {
      const std::string utf8 = host::toUtf8(spelling);
      p.spellingPool.insert(p.spellingPool.end(), utf8.begin(), utf8.end());
    }
    p.spellingStart.push_back(static_cast<std::uint32_t>(p.spellingPool.size()));
  }
  p.keySpellings.push_back(static_cast<std::uint32_t>(p.levels.size()));
  p.englishSounds = language.englishSounds;
  p.soundStart.push_back(0);
  if (language.englishSounds) {
    std::vector<std::pair<host::Text, std::uint32_t>> bySound;
    bySound.reserve(keys.size());
    for (std::uint32_t k = 0; k < keys.size(); ++k) bySound.emplace_back(soundKey(keys[k]), k);
    std::sort(bySound.begin(), bySound.end());
    for (const auto& [sound, key] : bySound) {
      const std::string utf8 = host::toUtf8(sound);
      p.soundPool.insert(p.soundPool.end(), utf8.begin(), utf8.end());
      p.soundStart.push_back(static_cast<std::uint32_t>(p.soundPool.size()));
      p.soundKeys.push_back(key);
    }
  }
  std::vector<std::pair<std::uint64_t, std::uint32_t>> byPlainKey;
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    if (!hasAccents(keys[k])) continue;
    const host::Text plain = plainKey(keys[k]);
    const host::Text spelled = spelledOutKey(keys[k]);
    byPlainKey.emplace_back(hashOf(plain), k);
    if (spelled != plain) byPlainKey.emplace_back(hashOf(spelled), k);
  }
  std::sort(byPlainKey.begin(), byPlainKey.end());
  for (const auto& [hash, key] : byPlainKey) {
    p.plainHashes.push_back(hash);
    p.plainKeys.push_back(key);
  }
  p.trie = WordTrie::build(keys);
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
      trie_(tables_.trie, tables_.trieEndBits, tables_.trieEndsBefore) {}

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

void Suggester::spelling(std::uint32_t key, std::uint32_t s, host::Text& into) const {
  if (tables_.spellings[s].empty()) {
    tables_.keys.decode(key, into);
  } else {
    tables_.spellings.decode(s, into);
  }
}

void Suggester::rank(host::TextView lowered, bool capitalAsked, bool soundsAlike, std::uint32_t key,
                     std::vector<Candidate>& into, host::Text& scratch) const {
  if (key >= keyCount()) return;
  tables_.keys.decode(key, scratch);
  const host::TextView word = scratch;
  double score = slipDistance(lowered, word, language_);
  if (!lowered.empty() && !word.empty() &&
      baseLetter(lowered.front()) != baseLetter(word.front())) {
    score += kFirstLetterChanged;
  }
  if (soundsAlike) score -= kSoundsAlikeBonus;
  const std::uint32_t end =
      std::min(tables_.keySpellings[key + 1], static_cast<std::uint32_t>(tables_.levels.size()));
  for (std::uint32_t s = tables_.keySpellings[key]; s < end; ++s) {
    double capital = 0;
    if (!capitalAsked) {
      spelling(key, s, scratch);
      if (hasUpper(scratch)) capital = kUnaskedCapital;
    }
    into.push_back({score + capital - commonnessBonus(tables_.levels[s]), key, s});
  }
}

void Suggester::accentVariants(host::TextView lowered, std::vector<std::uint32_t>& keys) const {
  const host::Text plain = plainKey(lowered);
  const host::Text spelled = spelledOutKey(lowered);
  host::Text candidate;
  for (const host::Text* variant : {&plain, &spelled}) {
    if (variant == &spelled && spelled == plain) break;
    // A key without accents that is the typed word's accents left off (Strasse for Straße). The
    // keys' UTF-8 sorts as their code points do.
    const std::string utf8 = host::toUtf8(*variant);
    const std::uint32_t listed = *std::ranges::partition_point(
        std::views::iota(std::uint32_t{0}, keyCount()),
        [&](std::uint32_t k) { return tables_.keys[k] < std::string_view(utf8); });
    if (listed < keyCount() && tables_.keys[listed] == utf8) keys.push_back(listed);
    const std::uint64_t hash = hashOf(*variant);
    const auto& hashes = tables_.plainHashes;
    for (auto at = static_cast<std::size_t>(std::lower_bound(hashes.begin(), hashes.end(), hash) -
                                            hashes.begin());
         at < hashes.size() && hashes[at] == hash; ++at) {
      tables_.keys.decode(tables_.plainKeys[at], candidate);
      if (plainKey(candidate) == *variant || spelledOutKey(candidate) == *variant) {
        keys.push_back(tables_.plainKeys[at]);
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
  if (lowered.size() > tables_.longestKey &&
      leastSlipDistance(lowered.size() - tables_.longestKey) - kSoundsAlikeBonus -
              kCommonnessBonus >
          kFarthest) {
    return {};
  }
  const bool capitalAsked = !typed.empty() && host::isAllCapitals(typed.substr(0, 1));
  std::vector<std::uint32_t> keys;
  trie_.near(lowered, lowered.size() <= 3 ? 1 : 2,
             [&](std::uint32_t key, int /*edits*/) { keys.push_back(key); });
  accentVariants(lowered, keys);
  // The words that sound alike are the run of the sounds under `sound`, their keys ascending.
  std::vector<std::uint32_t> alike;
  if (language_.englishSounds) {
    const std::string sound = host::toUtf8(soundKey(lowered));
    const TextRuns& sounds = tables_.sounds;
    for (auto at = *std::ranges::partition_point(
             std::views::iota(std::size_t{0}, sounds.size()),
             [&](std::size_t i) { return sounds[i] < std::string_view(sound); });
         at < sounds.size() && sounds[at] == sound; ++at) {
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
         candidates, scratch);
  }
  auto better = [](const Candidate& a, const Candidate& b) { return a.score < b.score; };
  const bool tooLittle =
      candidates.size() < kFewCandidates ||
      std::min_element(candidates.begin(), candidates.end(), better)->score > kTooFar;
  if (tooLittle && lowered.size() >= kThirdEditLength) {
    // The keys within two edits were found above, and those sounding alike ranked as such.
    trie_.near(
        lowered, 3,
        [&](std::uint32_t key, int edits) {
          if (edits == 3 && !std::binary_search(keys.begin(), keys.end(), key)) {
            rank(lowered, capitalAsked, false, key, candidates, scratch);
          }
        },
        true);
  }
  std::stable_sort(candidates.begin(), candidates.end(), better);
  std::vector<Ranked> out;
  for (const Candidate& c : candidates) {
    if (out.size() == most || c.score > kFarthest) break;
    spelling(c.key, c.spelling, scratch);
    host::Text s = inTypedCase(typed, scratch);
    if (std::none_of(out.begin(), out.end(), [&](const Ranked& r) { return r.word == s; })) {
      out.push_back({c.score, std::move(s)});
    }
  }
  return out;
}

}  // namespace lexivet::dictionary
