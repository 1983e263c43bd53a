// A fast hash of a short run of bytes, fixed by this header rather than by the standard
// library, since key index files keep it: a change to it needs a new version of that file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lexivet::host {

namespace detail {

inline std::uint64_t load64(const unsigned char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

inline std::uint64_t load32(const unsigned char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The 128-bit product folded to 64 bits: one multiplication mixes every bit into every other.
inline std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
  __extension__ using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

}  // namespace detail

// Reads only the bytes given, in overlapping whole words rather than byte by byte, so that a
// word of a few letters costs a few instructions.
inline std::uint64_t hashBytes(const void* data, std::size_t size) {
  using detail::fold;
  using detail::load32;
  using detail::load64;
  constexpr std::uint64_t k0 = 0xa0761d6478bd642fULL;
  constexpr std::uint64_t k1 = 0xe7037ed1a0b428dbULL;
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t seed = k0 ^ size;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (size <= 16) {
    if (size >= 4) {
      const std::size_t step = (size >> 3) << 2;
      a = (load32(p) << 32) | load32(p + step);
      b = (load32(p + size - 4) << 32) | load32(p + size - 4 - step);
    } else if (size > 0) {
      a = (std::uint64_t{p[0]} << 16) | (std::uint64_t{p[size >> 1]} << 8) | p[size - 1];
    }
  } else {
    std::size_t left = size;
    for (; left > 16; left -= 16, p += 16) seed = fold(load64(p) ^ k1, load64(p + 8) ^ seed);
    // The last 16 bytes, some of them hashed already: the text is longer than that.
    a = load64(p + left - 16);
    b = load64(p + left - 8);
  }
  return fold(k1 ^ size, fold(a ^ k1, b ^ seed));
}

}  // namespace lexivet::host
