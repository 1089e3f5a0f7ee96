/*
 * Checks the engine's random helpers against the C runtime generator. Each check reseeds with the
 * same seed and compares the result with the raw first value. RandomFloat divides that value by
 * 32767, and RandomRange draws only when b is greater than a.
 */
#include <gtest/gtest.h>

#include "platform/crt/CrtRandom.h"
#include "source/core/Random.h"

namespace {
constexpr uint32_t kSeed = 1234;

int FirstValueAfterSeed() {
  CrtSeedRandom(kSeed);
  return Random();
}
}  // namespace

TEST(RandomTest, RandomFloatCoversZeroToOneInclusive) {
  const int value = FirstValueAfterSeed();
  CrtSeedRandom(kSeed);
  EXPECT_EQ(RandomFloat(), static_cast<float>(value) / 32767);
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 32767);
}

TEST(RandomTest, RandomRangeDrawsOnlyForAProperRange) {
  struct Case {
    float a, b;
    bool draws;
  };
  // Equal or reversed bounds return a without drawing: the next Random() still gives the seed's
  // first value.
  const Case cases[] = {{2, 2, false}, {3, 1, false}, {-1, 3, true}};
  const int firstValue = FirstValueAfterSeed();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    CrtSeedRandom(kSeed);
    const float value = RandomRange(c.a, c.b);
    const int next = Random();
    if (c.draws) {
      EXPECT_FLOAT_EQ(value, c.a + static_cast<float>(firstValue) / 32767 * (c.b - c.a));
      EXPECT_NE(next, firstValue);
    } else {
      EXPECT_EQ(value, c.a);
      EXPECT_EQ(next, firstValue) << "a number was drawn";
    }
  }
}
