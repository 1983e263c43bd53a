/*
 * Maps key bytes to rowids with an open-addressing hash table that probes linearly. Each key is
 * appended to the arena behind its length, and a slot keeps that offset, the rowid and part of the
 * hash. Keys arrive either singly through add or in bulk through stage, and staged keys stay
 * invisible to find until placeStaged has run. The table must keep at least one empty slot, since
 * an empty slot is what ends a probe for an absent key.
 */
#include "host/key_index.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "host/text.h"

namespace lexivet::host {

namespace {

std::size_t hashOf(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

std::uint32_t tagOf(std::size_t hash) {
  // The home slot comes from the low hash bits, so the high ones tell apart keys that share a
  // neighbourhood. Widening first keeps the shift defined where size_t has 32 bits; the tag is
  // then 0 and the key bytes decide.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
}

}  // namespace

std::optional<std::string> otherNfcForm(std::string_view key) {
  if (surelyNfc(key)) return std::nullopt;
  std::string normal = nfcUtf8(key);
  if (normal == key) return std::nullopt;
  return normal;
}

void KeyIndex::clear() {
  arena_ = {};
  slots_ = {};
  staged_ = {};
  count_ = 0;
}

std::string_view KeyIndex::keyAt(std::uint32_t offset) const {
  std::uint32_t length = 0;
  // Copied out because a length prefix can start at any byte of the arena, not just at an aligned
  // one.
  std::memcpy(&length, arena_.data() + offset, sizeof length);
  return {arena_.data() + offset + sizeof length, length};
}

// The slot holding `key`, or the empty slot where it would go.
std::size_t KeyIndex::slotOf(std::string_view key, std::size_t hash) const {
  // Masking replaces a remainder only because the length is a power of two. With no slots the mask
  // would wrap round, so callers grow the table or return first.
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = tagOf(hash);
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.offset == kEmpty || (slot.tag == tag && keyAt(slot.offset) == key)) return i;
  }
}

void KeyIndex::grow() {
  std::vector<Slot> old =
      std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, slots_.size() * 2)));
  for (const Slot& slot : old) {
    if (slot.offset == kEmpty) continue;
    // Only the slot moves; its offset stays valid because the arena is untouched.
    slots_[slotOf(keyAt(slot.offset), hashOf(keyAt(slot.offset)))] = slot;
  }
}

std::optional<std::uint32_t> KeyIndex::store(std::string_view key) {
  const auto length = static_cast<std::uint32_t>(key.size());
  // The first test keeps the subtraction in the second from wrapping. Together they also keep
  // every offset below kEmpty, which marks a free slot.
  if (key.size() > kEmpty - sizeof length || arena_.size() >= kEmpty - sizeof length - key.size()) {
    return std::nullopt;
  }
  const auto offset = static_cast<std::uint32_t>(arena_.size());
  arena_.append(reinterpret_cast<const char*>(&length), sizeof length);
  arena_.append(key);
  return offset;
}

bool KeyIndex::add(std::string_view key, long long rowid) {
  // Must come before the slot is looked up, since growing replaces the slots. An empty table gets
  // 16; the twelfth key makes 120 > 112 and doubles them to 32.
  if ((count_ + 1) * 10 > slots_.size() * 7) grow();
  const std::size_t hash = hashOf(key);
  Slot& slot = slots_[slotOf(key, hash)];
  if (slot.offset != kEmpty) {
    slot.rowid = rowid;
    return true;
  }
  const auto offset = store(key);
  if (!offset) return false;
  slot = {rowid, *offset, tagOf(hash)};
  ++count_;
  return true;
}

bool KeyIndex::remove(std::string_view key, long long rowid) {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = slotOf(key, hashOf(key));
  if (slots_[hole].offset == kEmpty || slots_[hole].rowid != rowid) return false;
  slots_[hole] = Slot{};
  --count_;
  // Backward shift: each key after the hole that could sit in it moves there, so no probe
  // for a key further on stops at the hole. The key's bytes stay in the arena until a reload.
  for (std::size_t i = (hole + 1) & mask; slots_[i].offset != kEmpty; i = (i + 1) & mask) {
    const std::size_t home = hashOf(keyAt(slots_[i].offset)) & mask;
    // Distances are taken modulo the table's length, so runs that wrap work too. With 16 slots,
    // the hole at 15 and a key at 1: home 0 gives 1 < 2 and the key stays, home 15 gives 2 < 2 and
    // it moves.
    const bool homeAfterHole = ((i - home) & mask) < ((i - hole) & mask);
    if (homeAfterHole) continue;
    slots_[hole] = slots_[i];
    slots_[i] = Slot{};
    hole = i;
  }
  return true;
}

void KeyIndex::reserve(std::size_t keys, std::size_t keyBytes) {
  staged_.reserve(staged_.size() + keys);
  arena_.reserve(
      std::min<std::size_t>(kEmpty, arena_.size() + keys * sizeof(std::uint32_t) + keyBytes));
}

bool KeyIndex::stage(std::string_view key, long long rowid) {
  // No duplicate check is made here or when the key is placed, so a key staged twice, or already
  // in a slot, would take two slots.
  const auto offset = store(key);
  if (!offset) return false;
  staged_.push_back({hashOf(key), *offset, rowid});
  return true;
}

bool KeyIndex::placeStaged(const LaterKeys& notNfc) {
  std::size_t capacity = std::max<std::size_t>(16, slots_.size());
  while ((count_ + staged_.size()) * 10 > capacity * 7) capacity *= 2;
  if (capacity != slots_.size()) {
    // At a new size the placed keys lose their home slots, so they join the staged ones and the
    // count restarts at 0. At an unchanged size they stay put and new keys probe past them.
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    for (const Slot& slot : old) {
      if (slot.offset != kEmpty) {
        staged_.push_back({hashOf(keyAt(slot.offset)), slot.offset, slot.rowid});
      }
    }
    count_ = 0;
  }
  // A counting sort on the home slot's top bits is order enough: the writes then move through
  // the slots in small windows. Any order of insertion gives the same lookups.
  const std::size_t mask = slots_.size() - 1;
  constexpr std::size_t kWindows = 4096;
  const std::size_t windowSize = std::max<std::size_t>(1, slots_.size() / kWindows);
  std::vector<std::uint32_t> start(kWindows + 1, 0);
  // Counting one place further on makes the running sum below turn start[w] into the first
  // position of window w. With 8192 slots a window is 2 wide, so home 5 falls in window 2.
  for (const Staged& key : staged_) ++start[(key.hash & mask) / windowSize + 1];
  for (std::size_t w = 1; w <= kWindows; ++w) start[w] += start[w - 1];
  std::vector<std::uint32_t> order(staged_.size());
  for (std::size_t k = 0; k < staged_.size(); ++k) {
    order[start[(staged_[k].hash & mask) / windowSize]++] = static_cast<std::uint32_t>(k);
  }
  for (std::uint32_t k : order) {
    const Staged& key = staged_[k];
    std::size_t i = key.hash & mask;
    while (slots_[i].offset != kEmpty) i = (i + 1) & mask;
    slots_[i] = {key.rowid, key.offset, tagOf(key.hash)};
  }
  count_ += staged_.size();
  staged_ = {};
  for (const auto& [key, rowid] : notNfc) {
    // The find keeps a row already placed under the NFC form, and among several later keys with
    // one form the first wins.
    if (!find(key) && !add(key, rowid)) return false;
  }
  return true;
}

std::optional<long long> KeyIndex::find(std::string_view key) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[slotOf(key, hashOf(key))];
  if (slot.offset == kEmpty) return std::nullopt;
  return slot.rowid;
}

}  // namespace lexivet::host
