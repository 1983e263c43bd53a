#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "host/key_index.h"

namespace lexivet::host {
namespace {

// Removals amid runs of colliding keys: every key left is still found, every removed one is
// not, whether the index was filled one key at a time or staged whole.
TEST(KeyIndex, RemovedKeysAreGoneAndTheOthersStillFound) {
  for (const bool staged : {false, true}) {
    KeyIndex index;
    std::map<std::string, long long> expected;
    for (long long i = 1; i <= 2000; ++i) {
      const std::string key = "k" + std::to_string(i);
      expected[key] = i;
      if (staged) {
        ASSERT_TRUE(index.stage(key, i));
      } else {
        ASSERT_TRUE(index.add(key, i));
      }
    }
    if (staged) index.placeStaged();
    std::mt19937 random(7);
    for (int n = 0; n < 1200; ++n) {
      const std::string key = "k" + std::to_string(random() % 2000 + 1);
      const auto it = expected.find(key);
      // A removal names the row: another row's key stays.
      EXPECT_FALSE(index.remove(key, -1));
      EXPECT_EQ(index.remove(key, it == expected.end() ? 0 : it->second), it != expected.end());
      if (it != expected.end()) expected.erase(it);
      if (n % 300 == 0) {
        ASSERT_TRUE(index.add(key, 5000 + n));  // back, with a row of its own
        expected[key] = 5000 + n;
      }
    }
    EXPECT_EQ(index.size(), expected.size());
    for (long long i = 1; i <= 2000; ++i) {
      const std::string key = "k" + std::to_string(i);
      const auto it = expected.find(key);
      EXPECT_EQ(index.find(key), it == expected.end() ? std::nullopt : std::optional(it->second))
          << key << (staged ? " staged" : " added");
    }
  }
}

}  // namespace
}  // namespace lexivet::host
