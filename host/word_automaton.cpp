#include "host/word_automaton.h"

#include <algorithm>
#include <limits>

#include "host/byte_hash.h"

namespace lexivet::host {

namespace {

constexpr std::uint32_t kMostWords = (1U << WordAutomaton::Arc::kCountBits) - 1;
constexpr char32_t kLargestLabel = 0x10FFFF;

std::uint32_t capped(std::uint32_t n) {
  return std::min(n, WordAutomaton::Arc::kLengthCap);
}

// One code point of well-formed UTF-8 at `at`, moving past it; nullopt for anything else.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (utf8.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  if (c < least || c > kLargestLabel || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += length;
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

// A state of the last word's path, its arcs still open to change.
struct WordAutomaton::Builder::Open {
  struct Out {
    char32_t label;
    std::uint32_t target;  // the state made of the next open one, once that is closed
    bool targetEnds;
  };
  std::vector<Out> arcs;
  bool ends = false;
};

// What a stored state holds, for the arcs that lead to it: how many words, and their lengths.
struct WordAutomaton::Builder::Made {
  std::uint32_t words = 0;
  std::uint32_t most = 0;
  std::uint32_t fewest = 0;
};

WordAutomaton::Builder::Builder() : open_(1), register_(1024) {}

WordAutomaton::Builder::~Builder() = default;

bool WordAutomaton::Builder::add(TextView word) {
  if ((any_ && word <= last_) || parts_.shape.words == kMostWords) return false;
  if (std::any_of(word.begin(), word.end(), [](char32_t c) { return c > kLargestLabel; })) {
    return false;
  }
  std::size_t shared = 0;
  while (shared < word.size() && shared < last_.size() && word[shared] == last_[shared]) ++shared;
  close(shared);
  for (std::size_t i = shared; i < word.size(); ++i) {
    open_[i].arcs.push_back({word[i], kNoArcs, false});
    open_.emplace_back();
  }
  open_.back().ends = true;
  last_.assign(word);
  any_ = true;
  ++parts_.shape.words;
  parts_.shape.longest = std::max(parts_.shape.longest, static_cast<std::uint32_t>(word.size()));
  return true;
}

// Stores the open states below `depth`, deepest first, each as the state already made with the
// same arcs where there is one.
void WordAutomaton::Builder::close(std::size_t depth) {
  while (open_.size() > depth + 1) {
    Open& child = open_.back();
    Made made;
    const std::uint32_t stored = store(child, made);
    const bool ends = child.ends;
    open_.pop_back();
    Open::Out& arc = open_.back().arcs.back();
    arc.target = stored;
    arc.targetEnds = ends;
  }
}

std::uint32_t WordAutomaton::Builder::store(const Open& state, Made& made) {
  if (state.arcs.empty()) return kNoArcs;
  std::uint64_t hash = state.arcs.size();
  for (const Open::Out& a : state.arcs) {
    const std::uint64_t parts[2] = {(std::uint64_t{a.label} << 1) | (a.targetEnds ? 1 : 0),
                                    a.target};
    hash = hashBytes(parts, sizeof parts) ^ (hash * 0x9e3779b97f4a7c15ULL);
  }
  const auto same = [&](std::uint32_t first) {
    for (std::size_t i = 0; i < state.arcs.size(); ++i) {
      const Arc& stored = parts_.arcs[first + i];
      const Open::Out& a = state.arcs[i];
      if (stored.label() != a.label || stored.target != a.target ||
          stored.targetEnds() != a.targetEnds || stored.last() != (i + 1 == state.arcs.size())) {
        return false;
      }
    }
    return true;
  };
  // Slots hold first arc + 1, so that 0 is free.
  std::size_t mask = register_.size() - 1;
  std::size_t slot = hash & mask;
  for (; register_[slot].first != 0; slot = (slot + 1) & mask) {
    const std::uint32_t first = register_[slot].first - 1;
    if (register_[slot].hash == hash && same(first)) {
      made = made_[first];
      return first;
    }
  }
  const auto first = static_cast<std::uint32_t>(parts_.arcs.size());
  std::uint32_t before = 0;
  made = {0, 0, std::numeric_limits<std::uint32_t>::max()};
  for (std::size_t i = 0; i < state.arcs.size(); ++i) {
    const Open::Out& a = state.arcs[i];
    const Made below = a.target == kNoArcs ? Made{} : made_[a.target];
    // After this arc's label: none more where the target ends a word, else the target's.
    const std::uint32_t most = below.words > 0 ? below.most : 0;
    const std::uint32_t fewest = a.targetEnds ? 0 : below.fewest;
    Arc arc;
    arc.packed = a.label | (i + 1 == state.arcs.size() ? 1U << Arc::kLabelBits : 0U) |
                 (a.targetEnds ? 1U << (Arc::kLabelBits + 1) : 0U) |
                 capped(most) << (Arc::kLabelBits + 2);
    arc.target = a.target;
    arc.counted = before | capped(fewest) << Arc::kCountBits;
    parts_.arcs.push_back(arc);
    before += below.words + (a.targetEnds ? 1 : 0);
    made.most = std::max(made.most, most + 1);
    made.fewest = std::min(made.fewest, fewest + 1);
  }
  made.words = before;
  made_.resize(parts_.arcs.size());
  made_[first] = made;
  register_[slot] = {hash, first + 1};
  if (++registered_ * 2 > register_.size()) {
    std::vector<Registered> old(register_.size() * 2);
    std::swap(old, register_);
    mask = register_.size() - 1;
    for (const Registered& entry : old) {
      if (entry.first == 0) continue;
      std::size_t at = entry.hash & mask;
      while (register_[at].first != 0) at = (at + 1) & mask;
      register_[at] = entry;
    }
  }
  return first;
}

WordAutomaton::Parts WordAutomaton::Builder::finish() {
  close(0);
  Made made;
  parts_.shape.rootEnds = open_.front().ends;
  parts_.shape.root = store(open_.front(), made);
  open_.assign(1, Open{});
  made_ = {};
  register_ = {};
  return std::move(parts_);
}

WordAutomaton::Parts WordAutomaton::build(const std::vector<Text>& words) {
  Builder builder;
  for (const Text& word : words) static_cast<void>(builder.add(word));
  return builder.finish();
}

bool WordAutomaton::step(std::uint32_t& state, bool& ends, std::uint32_t& number,
                         char32_t label) const {
  // The word that ends here comes before every word that goes on.
  if (ends) ++number;
  for (std::uint32_t at = state; at < arcs_.size(); ++at) {
    const Arc& arc = arcs_[at];
    const char32_t here = arc.label();
    if (here == label) {
      number += arc.before();
      state = arc.target;
      ends = arc.targetEnds();
      return true;
    }
    if (here > label || arc.last()) return false;
  }
  return false;
}

std::optional<std::uint32_t> WordAutomaton::find(std::string_view utf8) const {
  std::uint32_t state = shape_.root;
  bool ends = shape_.rootEnds;
  std::uint32_t number = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto c = nextCodePoint(utf8, at);
    if (!c || !step(state, ends, number, *c)) return std::nullopt;
  }
  if (!ends) return std::nullopt;
  return number;
}

std::optional<std::uint32_t> WordAutomaton::find(TextView word) const {
  std::uint32_t state = shape_.root;
  bool ends = shape_.rootEnds;
  std::uint32_t number = 0;
  for (const char32_t c : word) {
    if (!step(state, ends, number, c)) return std::nullopt;
  }
  if (!ends) return std::nullopt;
  return number;
}

template <typename Put>
bool WordAutomaton::walkTo(std::uint32_t number, Put put) const {
  if (number >= shape_.words) return false;
  std::uint32_t state = shape_.root;
  bool ends = shape_.rootEnds;
  // No word is longer than the longest: a damaged file cannot make this walk go on for ever.
  for (std::uint32_t depth = 0; depth <= shape_.longest; ++depth) {
    if (ends) {
      if (number == 0) return true;
      --number;
    }
    // The last arc whose earlier words do not outnumber what is left.
    const Arc* chosen = nullptr;
    for (std::uint32_t at = state; at < arcs_.size(); ++at) {
      const Arc& arc = arcs_[at];
      if (arc.before() > number) break;
      chosen = &arc;
      if (arc.last()) break;
    }
    if (chosen == nullptr) return false;
    number -= chosen->before();
    put(chosen->label());
    state = chosen->target;
    ends = chosen->targetEnds();
  }
  return false;
}

bool WordAutomaton::wordAt(std::uint32_t number, Text& into) const {
  into.clear();
  return walkTo(number, [&](char32_t c) { into.push_back(c); });
}

bool WordAutomaton::wordAt(std::uint32_t number, std::string& utf8) const {
  utf8.clear();
  return walkTo(number, [&](char32_t c) { appendUtf8(utf8, c); });
}

}  // namespace lexivet::host
