// Any bytes, cut into chunks and streams as the input says, through the stream checker and the
// slow reference: the words handed on, their places, the lookups and the faults must agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "tests/unit/stream_check_reference.h"

namespace {

namespace testing = lexivet::testing;

void fail(const testing::StreamCheckTrace& got, const testing::StreamCheckTrace& expected) {
  std::size_t i = 0;
  while (i < got.events.size() && i < expected.events.size() &&
         got.events[i] == expected.events[i]) {
    ++i;
  }
  std::fprintf(stderr, "the stream checker and the reference differ at event %zu: %s, not %s\n", i,
               i < got.events.size() ? got.events[i].c_str() : "(none)",
               i < expected.events.size() ? expected.events[i].c_str() : "(none)");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The last byte says where the second stream starts, the two before it how chunks are cut.
  const std::string text(reinterpret_cast<const char*>(data), size - 3);
  const std::size_t split = text.size() * data[size - 1] / 256;
  const std::vector<std::string> streams{text.substr(0, split), text.substr(split)};
  const unsigned seed = data[size - 2];
  const std::size_t most = 1 + data[size - 3] % 64;
  const auto cut = [&](const std::string& stream) {
    std::mt19937 random(seed);
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0; at < stream.size(); at += sizes.back()) {
      sizes.push_back(random() % 4 == 0 ? 0 : 1 + random() % most);  // an empty chunk too
    }
    return sizes;
  };
  // Listed or not by the word's length and first character, so that both verdicts come often.
  const auto isListed = [](const lexivet::host::Text& word) {
    return (word.size() + word.front()) % 3 != 0;
  };
  // And a byte a chunk: every character and every CR LF cut in two.
  const auto byBytes = [](const std::string& stream) {
    return std::vector<std::size_t>(stream.size(), 1);
  };
  for (const bool everyOccurrence : {false, true}) {
    const auto expected = testing::referenceStreamCheck(streams, isListed, everyOccurrence);
    for (const auto& chunks :
         {std::function<std::vector<std::size_t>(const std::string&)>(cut),
          std::function<std::vector<std::size_t>(const std::string&)>(byBytes)}) {
      const auto got = testing::streamCheck(streams, isListed, everyOccurrence, chunks);
      if (got != expected) fail(got, expected);
    }
  }
  return 0;
}
