// A minimal acyclic automaton over words: each word a path of code points from the root, the
// paths of words that end alike shared, so that a dictionary of millions of inflected forms
// takes a few bytes a word. Its arcs carry counts, so it also numbers the words in their order
// (code point order, which is the order of their UTF-8 bytes and SQLite's binary order): a
// word's number is how many words come before it, and a number gives its word back.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/text.h"

namespace lexivet::host {

class WordAutomaton {
 public:
  // An arc as it is read. A state is the run of arcs from its first to the one marked last,
  // sorted by label, and is named by its first arc. Whether a word ends at a state is on the
  // arcs that lead to it, so states alike but for that share their arcs.
  struct Arc {
    char32_t label = 0;
    std::uint32_t target = 0;  // the target state's first arc; kNoArcs for a state without
    std::uint32_t before = 0;  // words through the state's earlier arcs
    bool last = false;         // of its state
    bool targetEnds = false;   // a word ends where it leads
    // The most and the fewest characters a word through this arc has after its label, capped
    // at kLengthCap: the most then stands for any number from there up. Kept only where the
    // automaton was built with them (for searches that pass over what is too long or short).
    std::uint8_t mostBelow = 0;
    std::uint8_t fewestBelow = 0;
  };
  // Sixteen bytes, so that an arc read is handed back in two registers.
  static_assert(sizeof(Arc) == 16);
  static constexpr std::uint32_t kNoArcs = UINT32_MAX;
  static constexpr std::uint32_t kLengthCap = 31;

  // What a file keeps of an automaton besides its packed arcs and its alphabet. The arcs lie
  // one after another, each in as few bits as its labels' places in the alphabet (the
  // characters of the words, in order), the arc numbers and the counts need.
  struct Shape {
    std::uint32_t root = kNoArcs;
    std::uint32_t rootArcs = 0;  // how many, so that a search finds the first letter at once
    bool rootEnds = false;       // the empty word is one of the words
    std::uint32_t words = 0;
    std::uint32_t longest = 0;  // in code points
    std::uint32_t arcs = 0;
    std::uint8_t labelBits = 0;
    std::uint8_t targetBits = 0;
    std::uint8_t beforeBits = 0;
    std::uint8_t lengthBits = 0;  // 0: lengths not kept
    // The bytes the packed arcs take, with room after them for reading the last one whole.
    [[nodiscard]] std::size_t packedBytes() const;
    // Widths that a reader can take: a damaged file's are not.
    [[nodiscard]] bool sound() const;
  };
  struct Parts {
    std::vector<unsigned char> packed;
    std::vector<char32_t> alphabet;
    Shape shape;
  };

  // What an automaton is for: lookups alone, or also searches by length (see Arc).
  enum class Lengths { Left, Kept };

  // Makes the automaton of words given one at a time in strictly increasing order.
  class Builder {
   public:
    explicit Builder(Lengths lengths = Lengths::Left);
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    // False (nothing added) for a word out of order, a repeat, or one too many.
    [[nodiscard]] bool add(TextView word);
    [[nodiscard]] Parts finish();

   private:
    struct Open;
    struct Made;
    struct Registered {
      std::uint64_t hash = 0;
      std::uint32_t first = 0;  // the state's first arc + 1; 0: a free slot
    };
    void close(std::size_t depth);
    std::uint32_t store(const Open& state);
    void layOutFromTheRoot();

    Lengths lengths_;
    std::vector<Open> open_;  // the states of the last word's path, from the root
    Text last_;
    bool any_ = false;
    std::vector<Arc> arcs_;
    Shape shape_;
    std::vector<Registered> register_;  // the states made, by the hash of their arcs
    std::size_t registered_ = 0;
    std::vector<Made> made_;  // by first arc: what a state stored holds
  };

  // The automaton of `words`, sorted and distinct.
  [[nodiscard]] static Parts build(const std::vector<Text>& words, Lengths lengths = Lengths::Left);

  // Searches `packed` with `alphabet` as `shape` describes them, which must outlive it; a
  // damaged file gives wrong answers but is never read beyond its bytes.
  WordAutomaton(std::span<const unsigned char> packed, std::span<const char32_t> alphabet,
                const Shape& shape);
  explicit WordAutomaton(const Parts& parts)
      : WordAutomaton(parts.packed, parts.alphabet, parts.shape) {}
  WordAutomaton() = default;

  [[nodiscard]] std::uint32_t size() const { return shape_.words; }
  [[nodiscard]] std::uint32_t longest() const { return shape_.longest; }
  // The word's number; nullopt when it is not one of the words (or is not UTF-8).
  [[nodiscard]] std::optional<std::uint32_t> find(std::string_view utf8) const;
  [[nodiscard]] std::optional<std::uint32_t> find(TextView word) const;
  // The word numbered `number` into `into`; false when there is none.
  bool wordAt(std::uint32_t number, Text& into) const;
  bool wordAt(std::uint32_t number, std::string& utf8) const;

  // For searches that walk it: its arcs and the root state.
  [[nodiscard]] std::uint32_t arcCount() const { return count_; }
  // The arc numbered `at` (below arcCount()).
  [[nodiscard]] Arc arc(std::uint32_t at) const {
    const std::uint64_t bit = std::uint64_t{at} * width_;
    if (!narrow_) return wideArc(bit);
    const std::uint64_t bits = load(bit);
    Arc arc = decoded(bits);
    arc.before = static_cast<std::uint32_t>((bits >> beforeShift_) & beforeMask_);
    if (shape_.lengthBits != 0) {
      arc.mostBelow = static_cast<std::uint8_t>((bits >> lengthShift_) & 31);
      arc.fewestBelow = static_cast<std::uint8_t>((bits >> (lengthShift_ + 5)) & 31);
    }
    return arc;
  }
  [[nodiscard]] const Shape& shape() const { return shape_; }

 private:
  // The number of the word whose labels `next` gives one at a time, until it answers false.
  template <typename Next>
  [[nodiscard]] std::optional<std::uint32_t> findWith(Next next) const;
  // Walks to the word numbered `number`, handing each label to `put`.
  template <typename Put>
  bool walkTo(std::uint32_t number, Put put) const;

  static constexpr char32_t kLowLabels = 384;  // Latin letters: their places at hand
  static constexpr std::uint32_t kNoPlace = UINT32_MAX;
  static constexpr char32_t kNoLabel = 0xFFFFFFFF;

  // The 64 bits from bit `bit` of the packed arcs on.
  [[nodiscard]] std::uint64_t load(std::uint64_t bit) const {
    std::uint64_t bits;
    std::memcpy(&bits, packed_.data() + bit / 8, sizeof bits);
    return bits >> (bit % 8);
  }
  // An arc's first bits: its label's place and its last mark at least.
  [[nodiscard]] std::uint64_t lowBits(std::uint32_t at) const {
    return load(std::uint64_t{at} * width_);
  }
  [[nodiscard]] std::uint32_t placeAt(std::uint32_t at) const {
    return static_cast<std::uint32_t>(lowBits(at) & labelMask_);
  }
  // The label's place in the alphabet; kNoPlace when no word has it.
  [[nodiscard]] std::uint32_t placeOf(char32_t label) const;
  // The fields of an arc held in its first 64 bits, all but `before` and the lengths.
  [[nodiscard]] Arc decoded(std::uint64_t bits) const {
    Arc arc;
    // A place beyond the alphabet (a damaged file's) is a label no text holds.
    const auto place = static_cast<std::uint32_t>(bits & labelMask_);
    arc.label = place < alphabet_.size() ? alphabet_[place] : kNoLabel;
    arc.last = ((bits >> shape_.labelBits) & 1) != 0;
    arc.targetEnds = ((bits >> (shape_.labelBits + 1)) & 1) != 0;
    arc.target = static_cast<std::uint32_t>((bits >> targetShift_) & targetMask_);
    if (arc.target == targetMask_) arc.target = kNoArcs;
    arc.mostBelow = kLengthCap;
    return arc;
  }
  [[nodiscard]] Arc wideArc(std::uint64_t bit) const;

  std::span<const unsigned char> packed_;
  std::span<const char32_t> alphabet_;
  Shape shape_;
  std::uint32_t count_ = 0;  // the arcs that the bytes hold
  std::uint32_t width_ = 0;  // bits an arc
  bool narrow_ = false;      // an arc and its offset in a byte fit 64 bits
  std::uint64_t labelMask_ = 0;
  std::uint32_t targetShift_ = 0;
  std::uint64_t targetMask_ = 0;
  std::uint32_t beforeShift_ = 0;
  std::uint64_t beforeMask_ = 0;
  std::uint32_t lengthShift_ = 0;
  std::uint16_t lowPlaces_[kLowLabels] = {};  // place + 1 of each low label; 0: none
  static constexpr std::size_t kMostPairedLetters = 128;
  std::vector<std::uint32_t> rootArcOf_;    // by place: the root's arc, or kNoArcs
  std::vector<std::uint32_t> secondArcOf_;  // by the places of two letters: the second's arc
};

}  // namespace lexivet::host
