#include "dictionary/suggestions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "dictionary/spelling_distance.h"
#include "host/sqlite_handle.h"
#include "host/table_file.h"

namespace lexivet::dictionary {

namespace {

constexpr double kFirstLetterChanged = 0.5;
constexpr double kSoundsAlikeBonus = 0.3;
constexpr double kUnaskedCapital = 0.5;
// Beyond this a candidate is more likely a different word than a slip.
constexpr double kFarthest = 3.0;

bool hasUpper(host::TextView word) {
  return host::lower(word) != word;
}

// The suggestion in the case the word was typed in: "Teh" asks for "The", "TEH" for "THE".
host::Text inTypedCase(host::TextView typed, const host::Text& spelling) {
  if (typed.size() > 1 && host::upper(typed) == typed && hasUpper(typed)) {
    return host::upper(spelling);
  }
  if (!typed.empty() && host::upper(typed.front()) == typed.front() &&
      hasUpper(typed.substr(0, 1))) {
    host::Text out = spelling;
    if (!out.empty()) out.front() = host::upper(out.front());
    return out;
  }
  return spelling;
}

}  // namespace

struct Suggester::Candidate {
  double score;
  std::uint32_t spelling;
};

Suggester::Suggester(const std::vector<host::Text>& words) {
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
    spellings_.push_back(std::move(spelling));
  }
  spellingStart_.push_back(static_cast<std::uint32_t>(spellings_.size()));
  bySound_.reserve(keys_.size());
  for (std::uint32_t k = 0; k < keys_.size(); ++k) bySound_.emplace_back(soundKey(keys_[k]), k);
  std::sort(bySound_.begin(), bySound_.end());
  trie_ = std::make_unique<WordTrie>(keys_);
}

void Suggester::rank(host::TextView lowered, bool soundsAlike, std::uint32_t key,
                     std::vector<Candidate>& into) const {
  const host::Text& word = keys_[key];
  double score = slipDistance(lowered, word);
  if (!lowered.empty() && !word.empty() && lowered.front() != word.front()) {
    score += kFirstLetterChanged;
  }
  if (soundsAlike) score -= kSoundsAlikeBonus;
  for (std::uint32_t s = spellingStart_[key]; s < spellingStart_[key + 1]; ++s) {
    into.push_back({score + (hasUpper(spellings_[s]) ? kUnaskedCapital : 0), s});
  }
}

std::vector<host::Text> Suggester::suggest(host::TextView typed, std::size_t most) const {
  const host::Text lowered = host::lower(typed);
  std::vector<std::uint32_t> keys;
  trie_->near(lowered, lowered.size() <= 3 ? 1 : 2,
              [&](std::uint32_t key, int /*edits*/) { keys.push_back(key); });
  const host::Text sound = soundKey(lowered);
  // The words that sound alike are the run of bySound_ under `sound`, their keys ascending.
  std::vector<std::uint32_t> alike;
  for (auto it = std::lower_bound(bySound_.begin(), bySound_.end(),
                                  std::pair<host::Text, std::uint32_t>{sound, 0});
       it != bySound_.end() && it->first == sound; ++it) {
    alike.push_back(it->second);
  }
  keys.insert(keys.end(), alike.begin(), alike.end());
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  std::vector<Candidate> candidates;
  for (std::uint32_t key : keys) {
    rank(lowered, std::binary_search(alike.begin(), alike.end(), key), key, candidates);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  std::vector<host::Text> out;
  for (const Candidate& c : candidates) {
    if (out.size() == most || c.score > kFarthest) break;
    host::Text s = inTypedCase(typed, spellings_[c.spelling]);
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
  }
  return out;
}

bool readDictionarySet(const std::filesystem::path& checkerDirectory,
                       const std::filesystem::path& privateDirectory,
                       std::vector<host::Text>& words, std::string& error) {
  const std::filesystem::path tables[] = {checkerDirectory / "words1.db",
                                          checkerDirectory / "words2.db",
                                          privateDirectory / "custom.db"};
  for (const std::filesystem::path& file : tables) {
    const bool optional = &file == &tables[2];
    std::error_code ec;
    if (optional && !std::filesystem::exists(file, ec)) continue;
    host::sqlite::Connection db;
    if (auto failed = db.open(file, false)) {
      error = file.string() + ": " + *failed;
      return false;
    }
    host::sqlite::Statement st(
        db.get(), "SELECT Word FROM " + host::sqlite::quoteIdentifier(host::kRecordsTable));
    if (!st.ok()) {
      error = file.string() + ": " + db.lastError();
      return false;
    }
    int rc = 0;
    while ((rc = st.step()) == SQLITE_ROW) {
      if (auto word = st.columnText(0)) words.push_back(host::text(*word));
    }
    if (rc != SQLITE_DONE) {
      error = file.string() + ": " + db.lastError();
      return false;
    }
  }
  return true;
}

}  // namespace lexivet::dictionary
