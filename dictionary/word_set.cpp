#include "dictionary/word_set.h"

#include <cstring>

namespace lexivet::dictionary {

namespace {

// Two characters a round, multiplied and folded: words are short, so this beats a byte-wise hash.
std::uint64_t hashOf(host::TextView word) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = word.size() * kMultiplier;
  std::size_t i = 0;
  for (; i + 2 <= word.size(); i += 2) {
    const std::uint64_t pair = std::uint64_t(word[i]) | (std::uint64_t(word[i + 1]) << 32);
    h = (h ^ pair) * kMultiplier;
    h ^= h >> 29;
  }
  if (i < word.size()) {
    h = (h ^ word[i]) * kMultiplier;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

}  // namespace

host::TextView WordSet::at(std::uint32_t index) const {
  return {letters_.data() + starts_[index], starts_[index + 1] - starts_[index]};
}

bool WordSet::insert(host::TextView word) {
  const auto hash = static_cast<std::uint32_t>(hashOf(word));
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  for (;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.word == 0) break;
    if (slot.hash != hash) continue;
    const host::TextView held = at(slot.word - 1);
    if (held.size() == word.size() &&
        std::memcmp(held.data(), word.data(), word.size() * sizeof(char32_t)) == 0) {
      return false;
    }
  }
  letters_.insert(letters_.end(), word.begin(), word.end());
  starts_.push_back(letters_.size());
  slots_[i] = {hash, static_cast<std::uint32_t>(size())};
  // At most half full, so that a probe for a new word soon meets an empty slot.
  if (size() * 2 > slots_.size()) grow();
  return true;
}

void WordSet::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.word == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].word != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void WordSet::clear() {
  letters_.clear();
  starts_.assign(1, 0);
  slots_.assign(64, Slot{});
}

}  // namespace lexivet::dictionary
