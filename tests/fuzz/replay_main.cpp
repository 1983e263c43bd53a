// Without libFuzzer: a fixed series of pseudo-random inputs through the same target, so its
// invariants are checked in every test run. With seed files as arguments, each input is a seed
// with a few random edits (bytes changed, spans cut or repeated, tokens that readers of numbers
// and quotes stumble on put in), so that most inputs get past the first check of a reader.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::array<std::string_view, 20> kTokens = {
    "-5",     "0",   "2000000000", "99999999999", "99999999999999999999",
    "3.8e76", "1e3", "330.5",      "\"",          "\\",
    "[",      "]",   "{",          "}",           ",",
    "null",   "\n",  " \"\"",      "#",           "\t"};

Bytes randomBytes(std::mt19937& random) {
  Bytes input(16 + random() % 200);
  for (auto& byte : input) byte = static_cast<uint8_t>(random());
  input[random() % input.size()] = 0xFF;
  return input;
}

void edit(Bytes& input, std::mt19937& random) {
  const std::size_t at = input.empty() ? 0 : random() % input.size();
  switch (random() % 4) {
    case 0:
      if (!input.empty()) input[at] = static_cast<uint8_t>(random());
      break;
    case 1:
      input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                  input.begin() +
                      static_cast<std::ptrdiff_t>(std::min(input.size(), at + 1 + random() % 16)));
      break;
    case 2: {
      const std::size_t length = std::min(input.size() - at, std::size_t{1} + random() % 64);
      const Bytes span(input.begin() + static_cast<std::ptrdiff_t>(at),
                       input.begin() + static_cast<std::ptrdiff_t>(at + length));
      const std::size_t to = input.empty() ? 0 : random() % input.size();
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(to), span.begin(), span.end());
      break;
    }
    default: {
      const std::string_view token = kTokens[random() % kTokens.size()];
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
      break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read the seed %s\n", argv[i]);
      return 2;
    }
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::mt19937 random(20261222);
  constexpr int kInputs = 150;
  for (int i = 0; i < kInputs; ++i) {
    Bytes input;
    if (seeds.empty()) {
      input = randomBytes(random);
    } else {
      input = seeds[random() % seeds.size()];
      // Every tenth input is the seed as it is.
      for (int edits = i % 10 == 0 ? 0 : 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
        edit(input, random);
      }
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%d inputs, invariants held\n", kInputs);
  return 0;
}
