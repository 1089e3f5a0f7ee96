#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "source/directx/mesh/MotionKeys.h"

TEST(MotionKeysTest, FindsTheMotionsKeysAmongTheKeyTimes) {
  const std::vector<float> times = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
  struct Case {
    float first, last;
    bool clamp;
    bool found;
    uint32_t firstKey, lastKey;
  } cases[] = {
      {0.0f, 2.0f, false, true, 0, 4},   {0.5f, 1.2f, false, true, 1, 3},   {0.4f, 0.4f, false, true, 1, 1},
      {1.0f, 9.0f, false, true, 2, 4},   {2.5f, 3.0f, false, false, 0, 0},  {2.5f, 3.0f, true, true, 4, 4},
      {1.5f, 0.0f, false, true, 3, 3},  // a last before the first stays at the first
  };
  for (const Case& c : cases) {
    const auto keys = FindMotionKeys(times, c.first, c.last, c.clamp);
    ASSERT_EQ(keys.has_value(), c.found) << c.first << ".." << c.last;
    if (!keys) continue;
    EXPECT_EQ(keys->first, c.firstKey) << c.first << ".." << c.last;
    EXPECT_EQ(keys->last, c.lastKey) << c.first << ".." << c.last;
  }
  EXPECT_FALSE(FindMotionKeys({}, 0.0f, 1.0f, true).has_value()) << "no key times, no keys";
}

TEST(MotionKeysTest, KeysAdvanceToTheIntervalOfTheKeyTimeAndBlendWithinIt) {
  const std::vector<float> times = {0.0f, 1.0f, 1.0f, 3.0f};
  struct Case {
    float keyTime;
    uint32_t a, b;
    float blend;
  } cases[] = {
      {0.0f, 0, 0, 0.0f},   // the first key: a is b
      {0.4f, 0, 1, 0.4f},   {1.0f, 0, 1, 1.0f},
      {2.0f, 2, 3, 0.5f},   // past two keys of one time
      {9.0f, 2, 3, 4.0f},   // never past the last key
  };
  for (const Case& c : cases) {
    uint32_t a = 0, b = 0;
    AdvanceKeys(times, 3, c.keyTime, a, b);
    EXPECT_EQ(a, c.a) << c.keyTime;
    EXPECT_EQ(b, c.b) << c.keyTime;
    EXPECT_FLOAT_EQ(KeyBlend(times, a, b, c.keyTime), c.blend) << c.keyTime;
  }
  // Two keys of one time would divide by nothing: the later key shows.
  EXPECT_EQ(KeyBlend(times, 1, 2, 1.0f), 1.0f);
}

// A motion of no length keeps time 0 and fraction 0 instead of dividing by it.
TEST(MotionKeysTest, TimeWrapsOrHoldsAtTheEndsAndNoLengthGivesZero) {
  struct Case {
    float time, length;
    bool loop;
    float wrapped;  // past the end for a positive time, before the start for a negative one
  } cases[] = {
      {2.5f, 2.0f, true, 0.5f}, {2.5f, 2.0f, false, 2.0f}, {-0.3f, 1.0f, true, 0.7f}, {-0.3f, 1.0f, false, 0.0f},
      {0.5f, 0.0f, true, 0.0f}, {0.5f, -1.0f, false, 0.0f}, {-0.3f, 0.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    const float wrapped = c.time > 0 ? WrapPastEnd(c.time, c.length, c.loop) : WrapBeforeStart(c.time, c.length, c.loop);
    EXPECT_FLOAT_EQ(wrapped, c.wrapped) << c.time << " of " << c.length << (c.loop ? " looping" : "");
  }
  EXPECT_FLOAT_EQ(MotionFraction(1.0f, 4.0f), 0.25f);
  EXPECT_EQ(MotionFraction(1.0f, 0.0f), 0.0f);
}
