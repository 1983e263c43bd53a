// Without libFuzzer: a fixed series of pseudo-random inputs through the same target, so the
// invariants are checked in every test run.
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

int main() {
  std::mt19937 random(20261222);
  constexpr int kInputs = 150;
  for (int i = 0; i < kInputs; ++i) {
    std::vector<uint8_t> input(16 + random() % 200);
    for (auto& byte : input) byte = static_cast<uint8_t>(random());
    input[random() % input.size()] = 0xFF;
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%d inputs, invariants held\n", kInputs);
  return 0;
}
