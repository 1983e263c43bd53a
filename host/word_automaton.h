// A minimal acyclic automaton over words: each word a path of code points from the root, the
// paths of words that end alike shared, so that a dictionary of millions of inflected forms
// takes a few bytes a word. Its arcs carry counts, so it also numbers the words in their order
// (code point order, which is the order of their UTF-8 bytes and SQLite's binary order): a
// word's number is how many words come before it, and a number gives its word back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/text.h"

namespace lexivet::host {

class WordAutomaton {
 public:
  // Twelve bytes and free of pointers, so that the arcs can be kept in a file and searched where
  // it is mapped. A state is the run of arcs from its first to the one marked last, sorted by
  // label; a state is named by its first arc. Whether a word ends at a state is on the arcs
  // that lead to it, so states alike but for that share their arcs.
  struct Arc {
    std::uint32_t packed = 0;   // label, last of its state, target ends a word, most below
    std::uint32_t target = 0;   // the target state's first arc; kNoArcs for a state without
    std::uint32_t counted = 0;  // words through the state's earlier arcs, fewest below

    static constexpr std::uint32_t kLabelBits = 21;
    static constexpr std::uint32_t kCountBits = 27;
    static constexpr std::uint32_t kLengthCap = 31;  // a length of 31 or more below
    [[nodiscard]] char32_t label() const { return packed & ((1U << kLabelBits) - 1); }
    [[nodiscard]] bool last() const { return ((packed >> kLabelBits) & 1U) != 0; }
    [[nodiscard]] bool targetEnds() const { return ((packed >> (kLabelBits + 1)) & 1U) != 0; }
    // The most and the fewest characters a word through this arc has after its label, capped
    // at kLengthCap: the most then stands for any number from there up.
    [[nodiscard]] std::uint32_t mostBelow() const { return (packed >> (kLabelBits + 2)) & 31U; }
    [[nodiscard]] std::uint32_t fewestBelow() const { return counted >> kCountBits; }
    [[nodiscard]] std::uint32_t before() const { return counted & ((1U << kCountBits) - 1); }
  };
  static_assert(sizeof(Arc) == 12);
  static constexpr std::uint32_t kNoArcs = UINT32_MAX;

  // What a file keeps of an automaton besides its arcs.
  struct Shape {
    std::uint32_t root = kNoArcs;
    bool rootEnds = false;  // the empty word is one of the words
    std::uint32_t words = 0;
    std::uint32_t longest = 0;  // in code points
  };
  struct Parts {
    std::vector<Arc> arcs;
    Shape shape;
  };

  // Makes the automaton of words given one at a time in strictly increasing order.
  class Builder {
   public:
    Builder();
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    // False (nothing added) for a word out of order, a repeat, or one too many.
    [[nodiscard]] bool add(TextView word);
    [[nodiscard]] Parts finish();

   private:
    struct Open;
    struct Made;
    void close(std::size_t depth);
    std::uint32_t store(const Open& state, Made& made);

    std::vector<Open> open_;  // the states of the last word's path, from the root
    Text last_;
    bool any_ = false;
    Parts parts_;
    struct Registered {
      std::uint64_t hash = 0;
      std::uint32_t first = 0;  // the state's first arc + 1; 0: a free slot
    };
    std::vector<Registered> register_;  // the states made, by the hash of their arcs
    std::size_t registered_ = 0;
    std::vector<Made> made_;  // by first arc: what a state stored holds
  };

  // The automaton of `words`, sorted and distinct.
  [[nodiscard]] static Parts build(const std::vector<Text>& words);

  // Searches `arcs` as `shape` describes them, which must outlive it; a damaged file gives wrong
  // answers but is never read beyond its arcs.
  WordAutomaton(std::span<const Arc> arcs, const Shape& shape) : arcs_(arcs), shape_(shape) {}

  [[nodiscard]] std::uint32_t size() const { return shape_.words; }
  [[nodiscard]] std::uint32_t longest() const { return shape_.longest; }
  // The word's number; nullopt when it is not one of the words (or is not UTF-8).
  [[nodiscard]] std::optional<std::uint32_t> find(std::string_view utf8) const;
  [[nodiscard]] std::optional<std::uint32_t> find(TextView word) const;
  // The word numbered `number` into `into`; false when there is none.
  bool wordAt(std::uint32_t number, Text& into) const;
  bool wordAt(std::uint32_t number, std::string& utf8) const;

  // For searches that walk it: the arcs, the root state and whether the empty word is held.
  [[nodiscard]] std::span<const Arc> arcs() const { return arcs_; }
  [[nodiscard]] const Shape& shape() const { return shape_; }

 private:
  // The arc leaving `state` with `label`, with the number of words it passes over; false when
  // there is none.
  bool step(std::uint32_t& state, bool& ends, std::uint32_t& number, char32_t label) const;
  // Walks to the word numbered `number`, handing each label to `put`.
  template <typename Put>
  bool walkTo(std::uint32_t number, Put put) const;

  std::span<const Arc> arcs_;
  Shape shape_;
};

}  // namespace lexivet::host
