/*
 * Builds a packed word graph from sorted words and translates both ways between a word and its
 * number. In the Builder, add keeps only the last word's path open, close stores the states that
 * the next word can no longer change, and store reuses an equal state where there is one. finish
 * then orders the states from the root, settles the field widths and packs the arcs. The reader
 * works on those bytes with their alphabet and Shape: findWith adds up the arc counts on a path
 * and walkTo takes them off again. The packing and the decoding must agree on the order of the
 * fields.
 */
#include "host/word_automaton.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/byte_hash.h"

namespace lexivet::host {

namespace {

constexpr std::uint32_t kMostWords = UINT32_MAX - 1;
// The largest Unicode code point. It fits 21 bits, hence the limit on labelBits in sound().
constexpr char32_t kLargestLabel = 0x10FFFF;

// Cuts a length to 31, the most that five bits hold, so 31 and 40 are stored alike.
std::uint32_t capped(std::uint32_t n) {
  return std::min(n, WordAutomaton::kLengthCap);
}

// The bits that numbers up to `largest` need; at least one.
std::uint8_t bitsFor(std::uint64_t largest) {
  // Zero and one both take 1 bit, 5 takes 3. The loop stops at 64 because shifting a 64-bit number
  // by 64 is undefined.
  std::uint8_t bits = 1;
  while (bits < 64 && (largest >> bits) != 0) ++bits;
  return bits;
}

// The widest arc that sound() admits has 21 + 2 + 32 + 32 + 10 = 97 bits. With up to 7 bits of
// offset in its first byte that is 104, too many for 64 bits but not for 128.
__extension__ using Bits = unsigned __int128;
constexpr std::size_t kReadAhead = sizeof(Bits);

// One code point of well-formed UTF-8 at `at`, moving past it; nullopt for anything else.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  // The caller makes sure that `at` is inside the text. It moves only when a whole code point was
  // read.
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
  // Checked before the continuation bytes are read, so that a sequence cut off by the end of the
  // text is not read past it.
  if (utf8.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // `least` refuses forms longer than needed: C0 80 would decode to 0, which is below 0x80.
  // Surrogates and values past the last code point are refused too.
  if (c < least || c > kLargestLabel || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += length;
  return c;
}

// The first byte carries the length mark and the top bits, each further byte six bits more: U+00E9
// gives C3 (0xC0 | 3) and A9 (0x80 | 0x29).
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

// The 2 is for the marks `last` and `targetEnds`. With 5 label, 18 target and 20 count bits an arc
// takes 45 bits, or 55 with both lengths.
std::uint32_t widthOf(const WordAutomaton::Shape& shape) {
  return std::uint32_t{shape.labelBits} + 2 + shape.targetBits + shape.beforeBits +
         2 * std::uint32_t{shape.lengthBits};
}

// A mask of 0 bits is 0, so a length field of no width adds nothing when it is packed.
std::uint64_t maskOf(std::uint32_t bits) {
  return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

}  // namespace

// Rounds the bits up to bytes: 3 arcs of 45 bits are 135 bits, so 17 bytes, and 16 more for the
// read-ahead. The product is taken in 64 bits, as it can pass 32.
std::size_t WordAutomaton::Shape::packedBytes() const {
  return static_cast<std::size_t>((std::uint64_t{arcs} * widthOf(*this) + 7) / 8) + kReadAhead;
}

// These limits keep an arc and its offset within Bits and the shifts in range. The lengths must
// have 0 or 5 bits because the readers decode them with a fixed mask of 31 and a step of 5.
bool WordAutomaton::Shape::sound() const {
  return labelBits >= 1 && labelBits <= 21 && targetBits >= 1 && targetBits <= 32 &&
         beforeBits >= 1 && beforeBits <= 32 && (lengthBits == 0 || lengthBits == 5);
}

// A state of the last word's path, its arcs still open to change.
struct WordAutomaton::Builder::Open {
  struct Out {
    char32_t label;
    std::uint32_t target;  // the state made of the next open one, once that is closed
    bool targetEnds;
  };
  std::vector<Out> arcs;
  // Not part of what is stored for the state: close() moves it to the arc that leads here, so that
  // states differing only in this can be shared.
  bool ends = false;
};

// What a stored state holds, for the arcs that lead to it: how many words, and their lengths.
struct WordAutomaton::Builder::Made {
  // Words that go on through the state's arcs. One that ends at the state itself is counted with
  // the arc leading to it.
  std::uint32_t words = 0;
  std::uint32_t most = 0;
  std::uint32_t fewest = 0;
};

// One open state, the root, is there from the start. The register's size must stay a power of two,
// since slots are found by masking the hash.
WordAutomaton::Builder::Builder(Lengths lengths) : lengths_(lengths), open_(1), register_(1024) {}

// Defined here because Open and Made are incomplete in the header, and destroying the vectors
// needs them whole.
WordAutomaton::Builder::~Builder() = default;

bool WordAutomaton::Builder::add(TextView word) {
  // `any_` is needed beside `last_`, which starts empty: without it the empty word, allowed only
  // as the first, would count as a repeat.
  if ((any_ && word <= last_) || shape_.words == kMostWords) return false;
  // Keeps kNoLabel out of each alphabet made here, so that it can stand for a label no word has.
  if (std::any_of(word.begin(), word.end(), [](char32_t c) { return c > kLargestLabel; })) {
    return false;
  }
  std::size_t shared = 0;
  while (shared < word.size() && shared < last_.size() && word[shared] == last_[shared]) ++shared;
  // open_ holds one state more than last_ has characters. When "cat" follows "car", two characters
  // are shared: the state after "car" is closed, and the one after "ca" stays open to take the arc
  // for t. As words only increase, arcs are appended in label order.
  close(shared);
  for (std::size_t i = shared; i < word.size(); ++i) {
    open_[i].arcs.push_back({word[i], kNoArcs, false});
    open_.emplace_back();
  }
  open_.back().ends = true;
  last_.assign(word);
  any_ = true;
  ++shape_.words;
  shape_.longest = std::max(shape_.longest, static_cast<std::uint32_t>(word.size()));
  return true;
}

// Stores the open states below `depth`, deepest first, each as the state already made with the
// same arcs where there is one.
void WordAutomaton::Builder::close(std::size_t depth) {
  while (open_.size() > depth + 1) {
    // Deepest first, since a state can be compared and stored only once its arcs have their final
    // targets.
    const std::uint32_t stored = store(open_.back());
    const bool ends = open_.back().ends;
    open_.pop_back();
    Open::Out& arc = open_.back().arcs.back();
    arc.target = stored;
    arc.targetEnds = ends;
  }
}

// Gives the number of the state's first arc. Equal states share one number, so comparing targets
// by number compares all that lies below them. A state without arcs takes no room and is kNoArcs.
std::uint32_t WordAutomaton::Builder::store(const Open& state) {
  if (state.arcs.empty()) return kNoArcs;
  std::uint64_t hash = state.arcs.size();
  for (const Open::Out& a : state.arcs) {
    const std::uint64_t parts[2] = {(std::uint64_t{a.label} << 1) | (a.targetEnds ? 1 : 0),
                                    a.target};
    hash = hashBytes(parts, sizeof parts) ^ (hash * 0x9e3779b97f4a7c15ULL);
  }
  // Comparing `last` also stops the loop at the end of a shorter stored state, before it runs into
  // the next one's arcs.
  const auto same = [&](std::uint32_t first) {
    for (std::size_t i = 0; i < state.arcs.size(); ++i) {
      const Arc& stored = arcs_[first + i];
      const Open::Out& a = state.arcs[i];
      if (stored.label != a.label || stored.target != a.target ||
          stored.targetEnds != a.targetEnds || stored.last != (i + 1 == state.arcs.size())) {
        return false;
      }
    }
    return true;
  };
  std::size_t mask = register_.size() - 1;
  std::size_t slot = hash & mask;
  // Linear probing. It ends because at most half the slots are taken, and a free slot reached
  // means the state is new.
  for (; register_[slot].first != 0; slot = (slot + 1) & mask) {
    const std::uint32_t first = register_[slot].first - 1;
    if (register_[slot].hash == hash && same(first)) return first;
  }
  const auto first = static_cast<std::uint32_t>(arcs_.size());
  std::uint32_t before = 0;
  // `fewest` starts at the maximum so that the first arc's value replaces it.
  Made made{0, 0, std::numeric_limits<std::uint32_t>::max()};
  for (std::size_t i = 0; i < state.arcs.size(); ++i) {
    const Open::Out& a = state.arcs[i];
    const Made below = a.target == kNoArcs ? Made{} : made_[a.target];
    // After this arc's label: none more where the target ends a word, else the target's.
    const std::uint32_t most = below.words > 0 ? below.most : 0;
    const std::uint32_t fewest = a.targetEnds ? 0 : below.fewest;
    Arc arc;
    arc.label = a.label;
    arc.last = i + 1 == state.arcs.size();
    arc.targetEnds = a.targetEnds;
    arc.target = a.target;
    arc.before = before;
    arc.mostBelow = static_cast<std::uint8_t>(capped(most));
    arc.fewestBelow = static_cast<std::uint8_t>(capped(fewest));
    arcs_.push_back(arc);
    // The next arc's count takes in the words below this one and the word ending at its target.
    // For car, cars and cat, the state after "ca" has r with `before` 0 and t with 2.
    before += below.words + (a.targetEnds ? 1 : 0);
    made.most = std::max(made.most, most + 1);
    made.fewest = std::min(made.fewest, fewest + 1);
  }
  made.words = before;
  // Grows with arcs_, though only the entry at a state's first arc is filled and read.
  made_.resize(arcs_.size());
  made_[first] = made;
  register_[slot] = {hash, first + 1};
  // Past half full the register doubles. The entries are known to differ and keep their hashes, so
  // they are placed again without comparing arcs.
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

// The states were stored each before those that lead to it. Laid out again from the root,
// each state before its targets and its first target right after it, a walk down a word reads
// memory that lies together, as in a trie.
void WordAutomaton::Builder::layOutFromTheRoot() {
  // There is nothing to lay out when there are no words or only the empty one.
  if (shape_.root == kNoArcs) return;
  std::vector<std::uint32_t> placed(arcs_.size(), kNoArcs);  // by old first arc: new first arc
  std::vector<Arc> laidOut;
  laidOut.reserve(arcs_.size());
  std::vector<std::uint32_t> pending{shape_.root};
  while (!pending.empty()) {
    const std::uint32_t first = pending.back();
    pending.pop_back();
    // A shared state can be pending several times before it is placed, and only the first time
    // counts.
    if (placed[first] != kNoArcs) continue;
    placed[first] = static_cast<std::uint32_t>(laidOut.size());
    std::uint32_t last = first;
    while (!arcs_[last].last) ++last;
    for (std::uint32_t at = first; at <= last; ++at) laidOut.push_back(arcs_[at]);
    // The first target is taken next.
    for (std::uint32_t at = last + 1; at-- > first;) {
      // Pushed from the last arc to the first, so that the stack gives back the first arc's target
      // next.
      if (arcs_[at].target != kNoArcs && placed[arcs_[at].target] == kNoArcs) {
        pending.push_back(arcs_[at].target);
      }
    }
  }
  // Until here the copied arcs still name their targets by old numbers. They can be changed only
  // now that each target has its place.
  for (Arc& arc : laidOut) {
    if (arc.target != kNoArcs) arc.target = placed[arc.target];
  }
  shape_.root = placed[shape_.root];
  arcs_ = std::move(laidOut);
}

WordAutomaton::Parts WordAutomaton::Builder::finish() {
  close(0);
  // No arc leads to the root, so whether the empty word is present goes into the shape.
  shape_.rootEnds = open_.front().ends;
  shape_.root = store(open_.front());
  shape_.rootArcs = static_cast<std::uint32_t>(open_.front().arcs.size());
  shape_.arcs = static_cast<std::uint32_t>(arcs_.size());
  layOutFromTheRoot();
  Parts parts;
  std::uint32_t largestBefore = 0;
  for (const Arc& a : arcs_) {
    parts.alphabet.push_back(a.label);
    largestBefore = std::max(largestBefore, a.before);
  }
  // Sorted, so that places compare as the labels do; findWith relies on this to stop early.
  std::sort(parts.alphabet.begin(), parts.alphabet.end());
  parts.alphabet.erase(std::unique(parts.alphabet.begin(), parts.alphabet.end()),
                       parts.alphabet.end());
  const auto place = [&](char32_t label) {
    return static_cast<std::uint64_t>(
        std::lower_bound(parts.alphabet.begin(), parts.alphabet.end(), label) -
        parts.alphabet.begin());
  };
  shape_.labelBits = bitsFor(parts.alphabet.empty() ? 0 : parts.alphabet.size() - 1);
  // The largest value of this width is at least arcs + 1, so it cannot be an arc's number: 6 arcs
  // take 3 bits, numbers 0 to 5, and 7 means no target.
  shape_.targetBits = bitsFor(std::uint64_t{shape_.arcs} + 1);  // all ones: no target
  shape_.beforeBits = bitsFor(largestBefore);
  shape_.lengthBits = lengths_ == Lengths::Kept ? 5 : 0;
  parts.shape = shape_;
  // Must start as zeros, because the arcs are ORed in.
  parts.packed.assign(shape_.packedBytes(), 0);
  const std::uint32_t width = widthOf(shape_);
  const std::uint64_t none = maskOf(shape_.targetBits);
  for (std::size_t i = 0; i < arcs_.size(); ++i) {
    const Arc& a = arcs_[i];
    std::uint32_t at = 0;
    Bits value = 0;
    const auto put = [&](std::uint64_t field, std::uint32_t bits) {
      value |= Bits{field & maskOf(bits)} << at;
      at += bits;
    };
    put(place(a.label), shape_.labelBits);
    put(a.last ? 1 : 0, 1);
    put(a.targetEnds ? 1 : 0, 1);
    put(a.target == kNoArcs ? none : a.target, shape_.targetBits);
    put(a.before, shape_.beforeBits);
    put(a.mostBelow, shape_.lengthBits);
    put(a.fewestBelow, shape_.lengthBits);
    // Arcs are not aligned to bytes: at 45 bits, arc 3 starts at bit 135, which is bit 7 of byte
    // 16. Neighbours share that byte, so it is read back and merged rather than overwritten.
    const std::uint64_t bit = std::uint64_t{i} * width;
    Bits window;
    std::memcpy(&window, parts.packed.data() + bit / 8, sizeof window);
    window |= value << (bit % 8);
    std::memcpy(parts.packed.data() + bit / 8, &window, sizeof window);
  }
  // The builder is spent: register_ has no slots left, and last_ and shape_ keep the old values.
  // Another list needs a new Builder.
  open_.assign(1, Open{});
  arcs_ = {};
  made_ = {};
  register_ = {};
  return parts;
}

WordAutomaton::Parts WordAutomaton::build(const std::vector<Text>& words, Lengths lengths) {
  Builder builder(lengths);
  // A word that add refuses is left out and the others still go in; shape.words tells how many
  // did.
  for (const Text& word : words) static_cast<void>(builder.add(word));
  return builder.finish();
}

WordAutomaton::WordAutomaton(std::span<const unsigned char> packed,
                             std::span<const char32_t> alphabet, const Shape& shape)
    : packed_(packed), alphabet_(alphabet), shape_(shape) {
  // Widths or a size that do not add up leave an automaton without arcs.
  if (!shape.sound() || packed.size() < shape.packedBytes()) return;
  count_ = shape.arcs;
  width_ = widthOf(shape);
  // An arc can start 7 bits into its first byte, so one 64-bit load holds it whole up to a width
  // of 57.
  narrow_ = width_ + 7 <= 64;
  labelMask_ = maskOf(shape.labelBits);
  targetShift_ = shape.labelBits + 2U;
  targetMask_ = maskOf(shape.targetBits);
  beforeShift_ = targetShift_ + shape.targetBits;
  beforeMask_ = maskOf(shape.beforeBits);
  lengthShift_ = beforeShift_ + shape.beforeBits;
  // The alphabet is in order, so the first label past the table ends the loop. Places are kept
  // plus one, leaving 0 for none.
  for (std::size_t i = 0; i < alphabet.size() && alphabet[i] < kLowLabels; ++i) {
    lowPlaces_[alphabet[i]] = static_cast<std::uint16_t>(i + 1);
  }
  // The arcs of the first two letters at hand, as most lookups go through states with many.
  if (shape.root >= count_ || shape.rootArcs > count_ - shape.root) return;
  // With a root out of range the tables stay empty, and findWith scans the arcs instead.
  const std::size_t letters = alphabet.size();
  rootArcOf_.assign(letters, kNoArcs);
  for (std::uint32_t at = shape.root; at < shape.root + shape.rootArcs; ++at) {
    const std::uint32_t place = placeAt(at);
    if (place < letters) rootArcOf_[place] = at;
  }
  // The pair table grows with the square of the alphabet: 128 letters take 128 * 128 * 4 bytes, 64
  // KiB.
  if (letters > kMostPairedLetters) return;
  secondArcOf_.assign(letters * letters, kNoArcs);
  for (std::size_t first = 0; first < letters; ++first) {
    if (rootArcOf_[first] == kNoArcs) continue;
    // A first letter that leads to no arcs has kNoArcs as target, which is not below count_, so
    // its row stays empty.
    for (std::uint32_t at = arc(rootArcOf_[first]).target; at < count_; ++at) {
      const std::uint32_t place = placeAt(at);
      if (place < letters) secondArcOf_[first * letters + place] = at;
      if (arc(at).last) break;
    }
  }
}

std::uint32_t WordAutomaton::placeOf(char32_t label) const {
  if (label < kLowLabels) return lowPlaces_[label] == 0 ? kNoPlace : lowPlaces_[label] - 1U;
  const auto at = std::lower_bound(alphabet_.begin(), alphabet_.end(), label);
  return at != alphabet_.end() && *at == label ? static_cast<std::uint32_t>(at - alphabet_.begin())
                                               : kNoPlace;
}

WordAutomaton::Arc WordAutomaton::wideArc(std::uint64_t bit) const {
  Bits window;
  std::memcpy(&window, packed_.data() + bit / 8, sizeof window);
  window >>= bit % 8;
  // Label, marks and target take at most 55 bits and so lie in the low half. The count and lengths
  // may cross bit 64, so they are shifted down from the full window.
  const auto low = static_cast<std::uint64_t>(window);
  Arc arc = decoded(low);
  const auto high = static_cast<std::uint64_t>(window >> beforeShift_);
  arc.before = static_cast<std::uint32_t>(high & beforeMask_);
  if (shape_.lengthBits != 0) {
    arc.mostBelow = static_cast<std::uint8_t>((high >> shape_.beforeBits) & 31);
    arc.fewestBelow = static_cast<std::uint8_t>((high >> (shape_.beforeBits + 5)) & 31);
  }
  return arc;
}

// A word's number is the sum of `before` along its path, plus one for each shorter word passed on
// the way. Among car, cars and cat, "cars" gets 0 + 1 = 1 and "cat" gets 2.
template <typename Next>
std::optional<std::uint32_t> WordAutomaton::findWith(Next next) const {
  std::uint32_t state = shape_.root;
  bool ends = shape_.rootEnds;
  std::uint32_t number = 0;
  std::uint32_t depth = 0;
  std::uint32_t firstPlace = 0;
  for (char32_t label = 0; next(label); ++depth) {
    // The word that ends here comes before every word that goes on.
    if (ends) ++number;
    const std::uint32_t place = placeOf(label);
    // Being at or past count_ covers both kNoArcs and a number that a damaged file gives.
    if (place == kNoPlace || state >= count_) return std::nullopt;
    std::uint32_t at = state;
    std::uint64_t bits = 0;
    if (depth == 0 && !rootArcOf_.empty()) {
      at = rootArcOf_[place];
      firstPlace = place;
      if (at == kNoArcs) return std::nullopt;
      bits = lowBits(at);
    } else if (depth == 1 && !secondArcOf_.empty()) {
      at = secondArcOf_[firstPlace * alphabet_.size() + place];
      if (at == kNoArcs) return std::nullopt;
      bits = lowBits(at);
    } else {
      // The labels are in order: past the place looked for, it is not there.
      for (;; ++at) {
        if (at >= count_) return std::nullopt;
        bits = lowBits(at);
        const auto here = static_cast<std::uint32_t>(bits & labelMask_);
        if (here == place) break;
        if (here > place || ((bits >> shape_.labelBits) & 1) != 0) return std::nullopt;
      }
    }
    // The bits loaded to compare the label already hold the whole arc, so nothing is read twice.
    if (narrow_) {
      number += static_cast<std::uint32_t>((bits >> beforeShift_) & beforeMask_);
      const auto target = static_cast<std::uint32_t>((bits >> targetShift_) & targetMask_);
      state = target == targetMask_ ? kNoArcs : target;
      ends = ((bits >> (shape_.labelBits + 1)) & 1) != 0;
    } else {
      const Arc arc = this->arc(at);
      number += arc.before;
      state = arc.target;
      ends = arc.targetEnds;
    }
  }
  // The path alone is not enough: "ca" can be followed to its end but is not a word.
  if (!ends) return std::nullopt;
  return number;
}

std::optional<std::uint32_t> WordAutomaton::find(std::string_view utf8) const {
  std::size_t at = 0;
  bool wellFormed = true;
  const auto found = findWith([&](char32_t& label) {
    if (at == utf8.size()) return false;
    const auto c = nextCodePoint(utf8, at);
    wellFormed = c.has_value();
    // A byte that is no UTF-8 is a label no word has.
    label = c.value_or(kNoLabel);
    return true;
  });
  // Tells malformed input from a real answer, whatever the walk returned.
  return wellFormed ? found : std::nullopt;
}

std::optional<std::uint32_t> WordAutomaton::find(TextView word) const {
  std::size_t at = 0;
  return findWith([&](char32_t& label) {
    if (at == word.size()) return false;
    label = word[at++];
    return true;
  });
}

// The reverse of findWith. For number 2 among car, cars and cat, it passes c and a, takes t, whose
// `before` is 2, and has 0 left where a word ends.
template <typename Put>
bool WordAutomaton::walkTo(std::uint32_t number, Put put) const {
  if (number >= shape_.words) return false;
  std::uint32_t state = shape_.root;
  bool ends = shape_.rootEnds;
  // No word is longer than the longest: a damaged file cannot make this walk go on for ever.
  for (std::uint32_t depth = 0; depth <= shape_.longest; ++depth) {
    // The end of a word is seen on the pass after its last label, which is why the depth may equal
    // `longest`.
    if (ends) {
      if (number == 0) return true;
      --number;
    }
    // The last arc whose earlier words do not outnumber what is left.
    std::optional<Arc> chosen;
    for (std::uint32_t at = state; at < count_; ++at) {
      const Arc arc = this->arc(at);
      // The counts rise along a state's arcs, so the later ones are too large as well.
      if (arc.before > number) break;
      chosen = arc;
      if (arc.last) break;
    }
    if (!chosen) return false;
    number -= chosen->before;
    put(chosen->label);
    state = chosen->target;
    ends = chosen->targetEnds;
  }
  return false;
}

// Cleared first, so a number out of range leaves `into` empty.
bool WordAutomaton::wordAt(std::uint32_t number, Text& into) const {
  into.clear();
  return walkTo(number, [&](char32_t c) { into.push_back(c); });
}

bool WordAutomaton::wordAt(std::uint32_t number, std::string& utf8) const {
  utf8.clear();
  return walkTo(number, [&](char32_t c) { appendUtf8(utf8, c); });
}

}  // namespace lexivet::host
