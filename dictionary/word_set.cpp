#include "dictionary/word_set.h"

#include <algorithm>
#include <cstring>

#include "host/byte_hash.h"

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

}  // namespace

std::string_view WordSet::at(std::uint32_t entry) const {
  const char* at = bytes_.data() + entry - 1;
  std::uint16_t shortLength = 0;
  std::memcpy(&shortLength, at, sizeof shortLength);
  at += sizeof shortLength;
  std::size_t length = shortLength;
  if (shortLength == kLongWord) {
    std::uint32_t longLength = 0;
    std::memcpy(&longLength, at, sizeof longLength);
    at += sizeof longLength;
    length = longLength;
  }
  return {at, length};
}

bool WordSet::insert(host::TextView word) {
  std::uint32_t entry = 0;
  return insert(word, entry);
}

bool WordSet::insert(host::TextView word, std::uint32_t& entry) {
  if (probe_.size() < word.size() * 5) probe_.resize(word.size() * 5);
  return insertUtf8(
      std::string_view(probe_.data(), std::size_t(putUtf8(probe_.data(), word) - probe_.data())),
      entry);
}

std::uint32_t WordSet::add(std::string_view bytes, std::uint32_t hash, std::size_t slot) {
  const auto entry = static_cast<std::uint32_t>(bytes_.size() + 1);
  slots_[slot] = {hash, entry};
  const auto shortLength =
      static_cast<std::uint16_t>(bytes.size() < kLongWord ? bytes.size() : kLongWord);
  bytes_.append(reinterpret_cast<const char*>(&shortLength), sizeof shortLength);
  if (shortLength == kLongWord) {
    const auto longLength = static_cast<std::uint32_t>(bytes.size());
    bytes_.append(reinterpret_cast<const char*>(&longLength), sizeof longLength);
  }
  bytes_.append(bytes);
  ++count_;
  // At most three quarters full: nearly every insert is of a word seen before, whose probe ends
  // within the cache line it starts in, and the fewer slots stay in the cache.
  if (count_ * 4 > slots_.size() * 3) grow();
  return entry;
}

void WordSet::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void WordSet::clear() {
  bytes_.clear();
  count_ = 0;
  slots_.assign(64, Slot{});
}

}  // namespace lexivet::dictionary
