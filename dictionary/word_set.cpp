#include "dictionary/word_set.h"

#include <algorithm>
#include <cstring>

namespace lexivet::dictionary {

namespace {

// UTF-8, which keeps words apart as their characters do, in a quarter of the room for most;
// into `out`, which has room for five bytes a character. Returns the end.
char* putUtf8(char* out, host::TextView word) {
  for (const char32_t c : word) {
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | (c >> 6));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x200000) {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Not a character, but the set tells every value apart: a lead byte UTF-8 never uses.
      *out++ = static_cast<char>(0xF8);
      std::memcpy(out, &c, sizeof c);
      out += sizeof c;
    }
  }
  return out;
}

// Eight bytes a round, multiplied and folded: most words take one or two rounds.
std::uint32_t hashOf(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = bytes.size() * kMultiplier;
  std::size_t i = 0;
  for (; i < bytes.size(); i += 8) {
    std::uint64_t part = 0;
    std::memcpy(&part, bytes.data() + i, std::min<std::size_t>(8, bytes.size() - i));
    h = (h ^ part) * kMultiplier;
    h ^= h >> 29;
  }
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

std::string_view WordSet::at(std::uint32_t index) const {
  return std::string_view(bytes_).substr(starts_[index], starts_[index + 1] - starts_[index]);
}

bool WordSet::insert(host::TextView word) {
  if (probe_.size() < word.size() * 5) probe_.resize(word.size() * 5);
  const std::string_view bytes(probe_.data(),
                               std::size_t(putUtf8(probe_.data(), word) - probe_.data()));
  const std::uint32_t hash = hashOf(bytes);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  for (; slots_[i].word != 0; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && at(slots_[i].word - 1) == bytes) return false;
  }
  bytes_.append(bytes);
  starts_.push_back(bytes_.size());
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
  bytes_.clear();
  starts_.assign(1, 0);
  slots_.assign(64, Slot{});
}

}  // namespace lexivet::dictionary
