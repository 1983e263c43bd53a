// The host's keyed collection of strings: each key once, given back in the order in which it
// was first stored.
#pragma once

#include <unordered_set>
#include <vector>

#include "host/text.h"

namespace lexivet::host {

class KeyedCollection {
 public:
  void empty() {
    keys_.clear();
    seen_.clear();
  }
  // Storing a key that is already there keeps the one entry; true when the key is new.
  bool assign(const Text& key) {
    if (!seen_.insert(key).second) return false;
    keys_.push_back(key);
    return true;
  }
  [[nodiscard]] const std::vector<Text>& getKeys() const { return keys_; }
  [[nodiscard]] std::size_t size() const { return keys_.size(); }

 private:
  std::vector<Text> keys_;
  std::unordered_set<Text> seen_;
};

}  // namespace lexivet::host
