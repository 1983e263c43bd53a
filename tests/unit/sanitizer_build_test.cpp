#include <gtest/gtest.h>

namespace {

// A float beyond int, converted, is undefined behaviour that gcc's "undefined" group misses.
TEST(SanitizerBuild, StopsAtFloatToIntegerOverflow) {
#ifndef LEXIVET_SANITIZE
  GTEST_SKIP() << "only the sanitizer build checks conversions";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  volatile double huge = 3.8e76;
  EXPECT_DEATH(static_cast<void>(static_cast<int>(huge)),
               "outside the range of representable values");
#endif
}

}  // namespace
