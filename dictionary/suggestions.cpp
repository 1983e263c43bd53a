#include "dictionary/suggestions.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>

#include "dictionary/accents.h"
#include "dictionary/near_words.h"
#include "dictionary/spelling_distance.h"

namespace lexivet::dictionary {

namespace {

// A slip in the first letter is rare.
constexpr double kFirstLetterChanged = 0.3;
constexpr double kSoundsAlikeBonus = 0.3;
constexpr double kUnaskedCapital = 0.5;
// What the commonest words gain over the rarest; in between it falls off with the level.
constexpr double kCommonnessBonus = 1.25;
// Two listed words run together (alot, eachother) cost as much as a likely slip, and they sound
// as the typed word does. Each must be at least as common as kRunTogetherLevel (one letter, as
// kRunTogetherLetterLevel: a and I, not the letters' names), so that a word cut into rare ones
// (a gains for agains) is not offered; two of the commonest words of all (a lot, in fact) are
// likelier still than two less common ones (for head, state man).
constexpr double kRunTogether = 1.3;
constexpr double kRunTogetherCommonest = 0.9;
constexpr int kRunTogetherCommonestLevel = 10;
constexpr int kRunTogetherLevel = 20;
constexpr int kRunTogetherLetterLevel = 10;
// Without commonness, a word of one letter is too often a letter's name to stand alone.
constexpr std::size_t kShortestUngradedPart = 2;
constexpr std::size_t kShortestPlainPart = 2;
// Beyond this a candidate is more likely a different word than a slip.
constexpr double kFarthest = 3.0;
// Two edits bring too little near when the best of them scores above this or they are fewer
// than kFewCandidates; words of kThirdEditLength letters or more are then searched a third
// edit deep (among the words sharing their first letter, which keeps it quick).
constexpr double kTooFar = 2.0;
constexpr std::size_t kFewCandidates = 3;
constexpr std::size_t kThirdEditLength = 5;
// When the best candidate scores no better than this, the words whose sound keys are one edit
// from the typed word's (kOneSoundEdit sounds or more), or two (kTwoSoundEdits or more), are
// ranked too, those of a length within kSoundsNearLengthGap of the typed word's; shorter keys
// are near too many.
constexpr double kSoundsNearWhenPoor = 0.5;
constexpr std::size_t kSoundsNearLengthGap = 2;
// Of this many suggestions or more, one may go to a word one edit away (see best).
constexpr std::size_t kFewestToShare = 3;
constexpr std::size_t kOneSoundEdit = 4;
constexpr std::size_t kTwoSoundEdits = 7;
// A compound is searched for in words of kShortestCompound letters or more, cut where the part
// left as typed has kShortestTypedPart letters or more and the other kShortestNearPart; a part
// of kNearPartOneEdit letters or more may be one edit from the listed word, a shorter one only
// its accents. The rules are asked about at most kMostCompoundsAsked joined words, the likeliest
// first, as each question costs a compound search of their own.
constexpr std::size_t kShortestCompound = 6;
constexpr std::size_t kShortestTypedPart = 2;
constexpr std::size_t kShortestNearPart = 3;
constexpr std::size_t kNearPartOneEdit = 4;
constexpr std::size_t kMostCompoundsAsked = 24;

bool hasUpper(host::TextView word) {
  return host::lower(word) != word;
}

// A capital the typist did not ask for, but for the pronoun I (i'm, ive asking for I'm, I've).
bool unaskedCapital(host::TextView spelling) {
  if (spelling == U"I" || (spelling.starts_with(U"I'") && !hasUpper(spelling.substr(2)))) {
    return false;
  }
  return hasUpper(spelling);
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
  static constexpr std::uint32_t kNone = UINT32_MAX;
  double score;
  std::uint32_t key;
  std::uint32_t spelling;
  // For two words run together, the second; kNone for one.
  std::uint32_t secondKey = kNone;
  std::uint32_t secondSpelling = kNone;
  // One insertion, deletion, substitution or swap from the typed word (a space left out is one),
  // and the score before commonness counted.
  bool oneEdit = false;
  double letters = 0;
  // For a compound no table lists, its place in Search::compounds; kNone for a listed word.
  std::uint32_t compound = kNone;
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
  if (language.englishSounds) {
    std::vector<std::pair<host::Text, std::uint32_t>> bySound;
    bySound.reserve(sortedKeys.size());
    for (std::uint32_t k = 0; k < sortedKeys.size(); ++k) {
      bySound.emplace_back(soundKey(sortedKeys[k]), k);
    }
    std::sort(bySound.begin(), bySound.end());
    host::WordAutomaton::Builder sounds(host::WordAutomaton::Lengths::Kept);
    for (std::size_t i = 0; i < bySound.size(); ++i) {
      if (i == 0 || bySound[i].first != bySound[i - 1].first) {
        static_cast<void>(sounds.add(bySound[i].first));
        p.soundStart.push_back(static_cast<std::uint32_t>(i));
      }
      p.soundKeys.push_back(bySound[i].second);
    }
    if (!bySound.empty()) p.soundStart.push_back(static_cast<std::uint32_t>(bySound.size()));
    p.sounds = sounds.finish();
  } else {
    p.sounds = host::WordAutomaton::Builder(host::WordAutomaton::Lengths::Kept).finish();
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
      sounds_(tables_.soundArcs, tables_.soundAlphabet, tables_.soundShape),
      spellingCount_(tables_.keyShape.words + tables_.manyExtra.back()) {}

std::unique_ptr<Suggester> Suggester::mapped(const std::filesystem::path& file,
                                             std::string_view identity, const Language& language) {
  auto image = SuggestionImage::map(file, identity);
  if (!image || image->tables().englishSounds != language.englishSounds) return nullptr;
  return std::unique_ptr<Suggester>(new Suggester(std::move(image), language));
}

host::Result<void> Suggester::write(const std::filesystem::path& file,
                                    std::string_view identity) const {
  return image_->write(file, identity);
}

std::pair<std::uint32_t, std::uint32_t> Suggester::soundRun(std::uint32_t sound) const {
  const auto& start = tables_.soundStart;
  if (std::size_t{sound} + 1 >= start.size()) return {0, 0};
  // A damaged file's runs end within the keys, and never before they start.
  const auto end =
      static_cast<std::uint32_t>(std::min<std::size_t>(start[sound + 1], tables_.soundKeys.size()));
  return {std::min(start[sound], end), end};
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

// What one call of ranked works with.
struct Suggester::Search {
  Search(host::TextView typed, const Language& language, std::size_t wanted)
      : lowered(host::lower(typed)),
        capitalAsked(!typed.empty() && host::isAllCapitals(typed.substr(0, 1))),
        capitalsAsked(typed.size() > 1 && host::isAllCapitals(typed)),
        innerCapitalAsked(typed.size() > 1 && hasUpper(typed.substr(1))),
        distances(lowered, language),
        most(wanted) {}

  // The score a candidate must reach to be among the `most` best of the keys ranked so far:
  // kFarthest until there are that many. Each key counts once, with its best spelling, since
  // its spellings may come out alike ("Cat" for both cat and Cat).
  [[nodiscard]] double toBeat() const {
    return bestOfKeys.size() < most ? kFarthest : std::min(kFarthest, bestOfKeys.front());
  }
  void ranked(double score) {
    if (bestOfKeys.size() < most) {
      bestOfKeys.push_back(score);
      std::push_heap(bestOfKeys.begin(), bestOfKeys.end());
    } else if (most > 0 && score < bestOfKeys.front()) {
      std::pop_heap(bestOfKeys.begin(), bestOfKeys.end());
      bestOfKeys.back() = score;
      std::push_heap(bestOfKeys.begin(), bestOfKeys.end());
    }
  }

  host::Text lowered;
  bool capitalAsked;
  bool capitalsAsked;
  bool innerCapitalAsked;  // a capital after the first letter
  SlipDistances distances;
  std::size_t most;
  std::vector<Candidate> candidates;
  std::size_t considered = 0;          // spellings ranked, kept among the candidates or not
  std::vector<double> bestOfKeys;      // a max-heap of at most `most`
  std::vector<std::uint32_t> oneEdit;  // the keys one edit away, ascending
  std::vector<host::Text> compounds;   // as the rules took them
  host::Text word, scratch;
};

bool Suggester::writtenAsKey(std::uint32_t s) const {
  const std::size_t at = s / kFormsPerWord;
  const std::uint64_t forms = at < tables_.forms.size() ? tables_.forms[at] : 0;
  return static_cast<SpellingForm>((forms >> (2 * (s % kFormsPerWord))) & 3) == SpellingForm::AsKey;
}

void Suggester::rank(Search& search, std::uint32_t key, bool soundsAlike,
                     std::optional<host::TextView> known, std::size_t lengthGap) const {
  if (!known && (key >= keyCount() || !keys_.wordAt(key, search.word))) return;
  const host::TextView word = known ? *known : host::TextView(search.word);
  const std::size_t typedLength = search.lowered.size();
  if ((word.size() > typedLength ? word.size() - typedLength : typedLength - word.size()) >
      lengthGap) {
    return;
  }
  const auto [first, end] = spellingsOf(key);
  search.considered += end - first;
  // Nothing it adds lowers a score more than its commonest spelling and its sound: beyond that,
  // the letters alone keep it from the best.
  int commonest = kRarestLevel;
  for (std::uint32_t s = first; s < end && !tables_.levels.empty(); ++s) {
    commonest = std::min<int>(commonest, tables_.levels[s]);
  }
  const double sound = soundsAlike ? kSoundsAlikeBonus : 0.0;
  // A word one edit away may take the last place whatever its score (see best).
  const bool oneEdit = std::binary_search(search.oneEdit.begin(), search.oneEdit.end(), key);
  const double limit = (oneEdit ? kFarthest : search.toBeat()) + sound + commonnessBonus(commonest);
  double score = search.distances.to(word, limit);
  if (score > limit) return;
  if (!sameStart(search.lowered, word, language_)) score += kFirstLetterChanged;
  score -= sound;
  double best = std::numeric_limits<double>::infinity();
  for (std::uint32_t s = first; s < end; ++s) {
    double capital = 0;
    if (!search.capitalAsked && !writtenAsKey(s)) {
      spelling(word, s, search.scratch);
      if (unaskedCapital(search.scratch)) capital = kUnaskedCapital;
    } else if (!search.innerCapitalAsked && !writtenAsKey(s)) {
      // A capital inside the word is asked only by one typed there (Schwimmerin, not
      // SchwimmerIn).
      spelling(word, s, search.scratch);
      if (search.scratch.size() > 1 && hasUpper(search.scratch.substr(1))) {
        capital = kUnaskedCapital;
      }
    }
    const int level = tables_.levels.empty() ? kRarestLevel : tables_.levels[s];
    const double total = score + capital - commonnessBonus(level);
    if (total > kFarthest) continue;
    search.candidates.push_back(
        {total, key, s, Candidate::kNone, Candidate::kNone, oneEdit, score + capital});
    best = std::min(best, total);
  }
  if (best <= kFarthest) search.ranked(best);
}

void Suggester::runTogether(Search& search) const {
  const host::TextView lowered = search.lowered;
  const bool graded = !tables_.levels.empty();
  const std::size_t shortest = graded ? 1 : kShortestUngradedPart;
  // What a part spelled `s` adds, its level into `level`; false when it is too rare to stand.
  auto part = [&](host::TextView word, std::uint32_t s, bool first, double& cost, int& level) {
    level = graded ? tables_.levels[s] : kRarestLevel;
    spelling(word, s, search.scratch);
    // The typed word's capital is the first word's.
    const bool asked = search.capitalsAsked || (first && search.capitalAsked);
    cost = !asked && unaskedCapital(search.scratch) ? kUnaskedCapital : 0.0;
    // A short word with a capital is an abbreviation or a name (St, Al), the pronoun I apart.
    if (search.scratch.size() <= kShortestPlainPart && unaskedCapital(search.scratch)) return false;
    if (!graded) return true;
    return level <= (search.scratch.size() == 1 ? kRunTogetherLetterLevel : kRunTogetherLevel);
  };
  for (std::size_t cut = shortest; cut + shortest <= lowered.size(); ++cut) {
    const auto left = keys_.find(lowered.substr(0, cut));
    if (!left) continue;
    const auto right = keys_.find(lowered.substr(cut));
    if (!right) continue;
    // The best way to spell the two words, once for the cut.
    const auto [leftFirst, leftEnd] = spellingsOf(*left);
    const auto [rightFirst, rightEnd] = spellingsOf(*right);
    Candidate best{std::numeric_limits<double>::infinity(), *left, 0, *right, 0, true};
    for (std::uint32_t l = leftFirst; l < leftEnd; ++l) {
      double leftCost = 0;
      int leftLevel = 0;
      if (!part(lowered.substr(0, cut), l, true, leftCost, leftLevel)) continue;
      for (std::uint32_t r = rightFirst; r < rightEnd; ++r) {
        double rightCost = 0;
        int rightLevel = 0;
        if (!part(lowered.substr(cut), r, false, rightCost, rightLevel)) continue;
        // As common as the rarer of the two.
        const int level = std::max(leftLevel, rightLevel);
        const double score =
            (graded && level <= kRunTogetherCommonestLevel ? kRunTogetherCommonest : kRunTogether) -
            kSoundsAlikeBonus + leftCost + rightCost - commonnessBonus(level);
        if (score < best.score) {
          best.score = score;
          best.spelling = l;
          best.secondSpelling = r;
          best.letters = score + commonnessBonus(level);
        }
      }
    }
    ++search.considered;
    if (best.score <= kFarthest) {
      search.candidates.push_back(best);
      search.ranked(best.score);
    }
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
  return ranked(typed, most, Accepts());
}

std::vector<Suggester::Ranked> Suggester::ranked(host::TextView typed, std::size_t most,
                                                 const Accepts& accepts,
                                                 host::TextView marks) const {
  Search search(typed, language_, most);
  const host::TextView lowered = search.lowered;
  runTogether(search);
  // Far longer than every listed word, it is near none: not searched, as the search's table
  // grows with the square of the typed word.
  if (lowered.size() > keys_.longest() &&
      leastSlipDistance(lowered, lowered.size() - keys_.longest()) - kSoundsAlikeBonus -
              kCommonnessBonus >
          kFarthest) {
    return best(search, typed);
  }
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
            [&](std::uint32_t key, int edits, host::TextView word) {
              keys.push_back(key);
              if (edits <= 1) search.oneEdit.push_back(key);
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
  // The words that sound alike.
  std::vector<std::uint32_t> alike;
  const host::Text sound = language_.englishSounds ? soundKey(lowered) : host::Text();
  if (language_.englishSounds) {
    if (const auto number = sounds_.find(sound)) {
      const auto [first, end] = soundRun(*number);
      alike.assign(tables_.soundKeys.begin() + first, tables_.soundKeys.begin() + end);
    }
  }
  keys.insert(keys.end(), alike.begin(), alike.end());
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (std::uint32_t key : keys) {
    rank(search, key, std::binary_search(alike.begin(), alike.end(), key), wordOf(key));
  }
  const bool tooLittle = search.considered < kFewCandidates || search.candidates.empty() ||
                         std::min_element(
                             search.candidates.begin(), search.candidates.end(),
                             [](const Candidate& a, const Candidate& b) {
                               return a.score < b.score;
                             })->score > kTooFar;
  if (tooLittle && lowered.size() >= kThirdEditLength) {
    // The keys within two edits were found above, and those sounding alike ranked as such.
    std::vector<std::uint32_t> third;
    nearWords(
        keys_, lowered, 3,
        [&](std::uint32_t key, int edits, host::TextView word) {
          if (edits == 3 && !std::binary_search(keys.begin(), keys.end(), key)) {
            rank(search, key, false, word);
            third.push_back(key);
          }
        },
        true);
    // In the words' order, as the search finds them.
    const auto middle = static_cast<std::ptrdiff_t>(keys.size());
    keys.insert(keys.end(), third.begin(), third.end());
    std::inplace_merge(keys.begin(), keys.begin() + middle, keys.end());
  }
  // When the best so far is still poor, the words whose sound is a sound or two away
  // (bivwack, bivouac), ranked by their letters alone; after the third edit, which they would
  // keep from being searched.
  const bool poor =
      search.candidates.empty() || std::min_element(
                                       search.candidates.begin(), search.candidates.end(),
                                       [](const Candidate& a, const Candidate& b) {
                                         return a.score < b.score;
                                       })->score >= kSoundsNearWhenPoor;
  if (language_.englishSounds && poor && sound.size() >= kOneSoundEdit) {
    std::vector<std::uint32_t> soundsNear;
    nearWords(
        sounds_, sound, sound.size() >= kTwoSoundEdits ? 2 : 1,
        [&](std::uint32_t number, int soundEdits, host::TextView /*sound*/) {
          if (soundEdits == 0) return;
          const auto [first, end] = soundRun(number);
          soundsNear.insert(soundsNear.end(), tables_.soundKeys.begin() + first,
                            tables_.soundKeys.begin() + end);
        },
        true);
    std::sort(soundsNear.begin(), soundsNear.end());
    soundsNear.erase(std::unique(soundsNear.begin(), soundsNear.end()), soundsNear.end());
    for (std::uint32_t key : soundsNear) {
      if (!std::binary_search(keys.begin(), keys.end(), key)) {
        rank(search, key, false, std::nullopt, kSoundsNearLengthGap);
      }
    }
  }
  if (accepts) compounds(search, typed, accepts, marks);
  return best(search, typed);
}

void Suggester::nearParts(host::TextView part, std::vector<std::uint32_t>& keys) const {
  if (part.size() >= kNearPartOneEdit) {
    nearWords(keys_, part, 1, [&](std::uint32_t key, int /*edits*/, host::TextView /*word*/) {
      keys.push_back(key);
    });
  } else if (const auto key = keys_.find(part)) {
    keys.push_back(*key);
  }
  accentVariants(part, keys);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

void Suggester::compounds(Search& search, host::TextView typed, const Accepts& accepts,
                          host::TextView marks) const {
  const host::TextView lowered = search.lowered;
  if (lowered.size() < kShortestCompound) return;
  struct Joined {
    double score;
    host::Text text;  // in lower case
    bool capital;     // its first part is written with a capital (a German noun)
    bool asTyped;     // the typed word with a mark put in: quick to ask, and not counted
  };
  std::vector<Joined> joined;
  std::vector<std::uint32_t> keys;
  host::Text text;
  const auto add = [&](bool capital, bool asTyped = false) {
    double score = search.distances.to(text, kFarthest);
    if (score > kFarthest) return;
    if (!sameStart(lowered, text, language_)) score += kFirstLetterChanged;
    joined.push_back({score, text, capital, asTyped});
  };
  const auto join = [&](host::TextView first, host::TextView second, bool capital) {
    text.assign(first);
    text += second;
    add(capital);
    for (const char32_t mark : marks) {
      text.assign(first);
      text += mark;
      text += second;
      add(capital);
    }
  };
  // The word as typed with a mark left out.
  for (std::size_t cut = kShortestTypedPart; cut + kShortestTypedPart <= lowered.size(); ++cut) {
    for (const char32_t mark : marks) {
      text.assign(lowered);
      text.insert(cut, 1, mark);
      add(false, true);
    }
  }
  // Three listed words, with a hyphen between each two.
  const bool hyphens = marks.find(U'-') != host::TextView::npos;
  for (std::size_t cut = 1; hyphens && cut + 2 <= lowered.size(); ++cut) {
    if (!keys_.find(lowered.substr(0, cut))) continue;
    for (std::size_t second = cut + 1; second < lowered.size(); ++second) {
      if (!keys_.find(lowered.substr(cut, second - cut)) || !keys_.find(lowered.substr(second))) {
        continue;
      }
      text.assign(lowered.substr(0, cut));
      text += U'-';
      text += lowered.substr(cut, second - cut);
      text += U'-';
      text += lowered.substr(second);
      add(false);
    }
  }
  for (std::size_t cut = kShortestTypedPart; cut + kShortestTypedPart <= lowered.size(); ++cut) {
    for (const bool firstNear : {true, false}) {
      const host::TextView near = firstNear ? lowered.substr(0, cut) : lowered.substr(cut);
      const host::TextView asTyped = firstNear ? lowered.substr(cut) : lowered.substr(0, cut);
      if (near.size() < kShortestNearPart) continue;
      keys.clear();
      nearParts(near, keys);
      for (const std::uint32_t key : keys) {
        if (!keys_.wordAt(key, search.word)) continue;
        if (!firstNear) {
          join(asTyped, search.word, false);
          continue;
        }
        // Capitalised where the word is written so only (a German noun), or asked so.
        bool lower = false;
        bool capital = false;
        const auto [first, end] = spellingsOf(key);
        for (std::uint32_t s = first; s < end && !lower; ++s) {
          lower = writtenAsKey(s);
          if (lower) break;
          spelling(search.word, s, search.scratch);
          capital = capital || search.scratch == host::capitalFirst(search.word);
        }
        capital = capital && !lower;
        join(search.word, asTyped, capital);
      }
    }
  }
  std::sort(joined.begin(), joined.end(), [](const Joined& a, const Joined& b) {
    return a.text != b.text ? a.text < b.text : a.score < b.score;
  });
  joined.erase(std::unique(joined.begin(), joined.end(),
                           [](const Joined& a, const Joined& b) { return a.text == b.text; }),
               joined.end());
  std::stable_sort(joined.begin(), joined.end(),
                   [](const Joined& a, const Joined& b) { return a.score < b.score; });
  std::size_t asked = 0;
  std::size_t found = 0;
  for (const Joined& j : joined) {
    if (found == search.most || j.score > search.toBeat()) break;
    if (!j.asTyped && asked++ == kMostCompoundsAsked) break;
    // As the typed word or its first part asks; a compound in lower case whose rules want a
    // capital (kindergaerten for Kindergärten) is asked about once more with it.
    host::Text spelled = j.capital || search.capitalAsked ? host::capitalFirst(j.text) : j.text;
    bool taken = accepts(spelled);
    if (!taken && spelled == j.text) {
      spelled = host::capitalFirst(j.text);
      taken = spelled != j.text && accepts(spelled);
    }
    // The typed word itself is no suggestion, whatever its case.
    if (!taken || inTypedCase(typed, spelled) == typed) continue;
    ++found;
    const double score =
        j.score + (!search.capitalAsked && spelled != j.text ? kUnaskedCapital : 0.0);
    Candidate c{score, Candidate::kNone, Candidate::kNone};
    c.letters = score;
    c.compound = static_cast<std::uint32_t>(search.compounds.size());
    search.compounds.push_back(std::move(spelled));
    search.candidates.push_back(c);
    search.ranked(score);
  }
}

std::vector<Suggester::Ranked> Suggester::best(Search& search, host::TextView typed) const {
  std::vector<Candidate>& candidates = search.candidates;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  std::vector<Ranked> out;
  std::vector<bool> oneEdit;  // of each of `out`
  host::Text& text = search.scratch;
  // Words two edits away or more, nearer only for being commoner, must not crowd out every word
  // one edit away: the best of those left out takes the place of the last of the farther ones
  // whose letters alone are farther than its own.
  bool swapped = search.most < kFewestToShare;
  std::vector<double> letters;  // of each of `out`
  for (const Candidate& c : candidates) {
    if (c.score > kFarthest) break;
    const bool full = out.size() == search.most;
    if (full && (swapped || !c.oneEdit)) {
      if (swapped) break;
      continue;
    }
    if (c.compound != Candidate::kNone) {
      text = search.compounds[c.compound];
    } else if (!keys_.wordAt(c.key, search.word)) {
      continue;
    } else {
      spelling(search.word, c.spelling, text);
    }
    if (c.secondKey != Candidate::kNone) {
      host::Text second;
      if (!keys_.wordAt(c.secondKey, search.word)) continue;
      spelling(search.word, c.secondSpelling, second);
      text += U' ';
      text += second;
    }
    host::Text s = inTypedCase(typed, text);
    if (std::any_of(out.begin(), out.end(), [&](const Ranked& r) { return r.word == s; })) {
      continue;
    }
    if (full) {
      swapped = true;
      std::size_t at = out.size();
      while (at > 0 && (oneEdit[at - 1] || letters[at - 1] <= c.letters)) --at;
      if (at == 0) break;
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(at - 1));
      oneEdit.erase(oneEdit.begin() + static_cast<std::ptrdiff_t>(at - 1));
      letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(at - 1));
    }
    out.push_back({c.score, std::move(s)});
    oneEdit.push_back(c.oneEdit);
    letters.push_back(c.letters);
  }
  return out;
}

}  // namespace lexivet::dictionary
