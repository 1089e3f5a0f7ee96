/*
 * Tests the key evaluators on spans of keys: curves interpolate between keys and hold their ends,
 * and blends mix two values of one time with a weight before interpolating. Events fire when a
 * key's time falls in a frame's window, colours are quantised, and usability checks decide which
 * lists a mode can use. Scalar keys are written {value, time}.
 */
#include <gtest/gtest.h>

#include <vector>

#include "source/directx/emitter/EmitterKeys.h"

namespace {

float Curve(const std::vector<cScalarKey>& keys, float t) {
  return EvaluateCurve(std::span<const cScalarKey>(keys), t);
}

float Blend(const std::vector<cScalarKey>& keys, float t, float w) {
  return EvaluateBlend(std::span<const cScalarKey>(keys), t, w);
}

}  // namespace

TEST(EmitterKeysTest, CurveInterpolatesAndHoldsItsEnds) {
  // The ramp goes from value 0 at time 0 to value 10 at time 1, so t = 0.25 gives 2.5. Times
  // outside 0 to 1 hold the nearest end.
  const std::vector<cScalarKey> ramp = {{0, 0}, {10, 1}};
  const std::vector<cScalarKey> single = {{7, 0}};
  struct cCase {
    const std::vector<cScalarKey>* keys;
    float t;
    float expected;
  };
  const cCase cases[] = {{&ramp, 0.25f, 2.5f}, {&ramp, -1, 0},   {&ramp, 5, 10},  {&ramp, 1, 10},
                         {&ramp, 0, 0},        {&single, -3, 7}, {&single, 0, 7}, {&single, 9, 7}};
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.t);
    EXPECT_FLOAT_EQ(Curve(*test.keys, test.t), test.expected);
  }
}

TEST(EmitterKeysTest, BlendMixesTwoInterleavedCurves) {
  // Keys come in pairs of equal time: (0, 10) at time 0, (100, 110) at 1 and (200, 220) at 3. For
  // example, with t = 2 and w = 0.5, the pairs mix to 105 and 210, and halfway between them is
  // 157.5.
  const std::vector<cScalarKey> pairs = {{0, 0}, {10, 0}, {100, 1}, {110, 1}, {200, 3}, {220, 3}};
  const std::vector<cScalarKey> onePair = {{4, 2}, {8, 2}};
  struct cCase {
    const std::vector<cScalarKey>* keys;
    float t, w, expected;
  };
  const cCase cases[] = {
      {&pairs, 0.5f, 0.5f, 55}, {&pairs, -1, 0.5f, 5}, {&pairs, 9, 0.5f, 210}, {&pairs, 2, 0.5f, 157.5f},
      {&pairs, 2, 0, 150},      {&pairs, 2, 1, 165},   {&pairs, 1, 0.5f, 105}, {&onePair, 100, 0.25f, 5},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(testing::Message() << "t " << test.t << " w " << test.w);
    EXPECT_FLOAT_EQ(Blend(*test.keys, test.t, test.w), test.expected);
  }
  // The last pair holds after the last time.
  const std::vector<cScalarKey> twoPairs(pairs.begin(), pairs.begin() + 4);
  EXPECT_FLOAT_EQ(Blend(twoPairs, 2, 0.5f), 105);
}

TEST(EmitterKeysTest, EventsFireOnceInTheirWindow) {
  const std::vector<cScalarKey> keys = {{1, 0.5f}, {2, 0.6f}, {3, 1}};
  const std::span<const cScalarKey> view(keys);
  struct cCase {
    float t, dt;
    int expected;  // index of the key that fires, -1 for none
  };
  // The window is (t − dt, t], and the earliest key inside it fires. With t = 0.7 and dt = 0.3,
  // both 0.5 and 0.6 fall in (0.4, 0.7] and key 0 wins. With t = 1.1, time 1 sits on the open
  // lower bound, so nothing fires.
  const cCase cases[] = {
      {0.7f, 0.3f, 0},  {0.55f, 0.1f, 0}, {0.65f, 0.1f, 1}, {1, 0.1f, 2},
      {1.1f, 0.1f, -1}, {0.5f, 0.5f, 0},  {0.4f, 0.4f, -1},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(testing::Message() << "t " << test.t << " dt " << test.dt);
    const std::optional<size_t> fired = FindEvent(view, test.t, test.dt);
    EXPECT_EQ(fired ? static_cast<int>(*fired) : -1, test.expected);
  }
  // A key at time 0 belongs to the window before the first frame of a cycle.
  const std::vector<cScalarKey> atStart = {{5, 0}};
  EXPECT_FALSE(FindEvent(std::span<const cScalarKey>(atStart), 0.016f, 0.016f));
}

TEST(EmitterKeysTest, ComputedColoursAreQuantisedToEightBits) {
  const std::vector<cColorKey> keys = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}};
  // Halfway between red and blue, 0.5 · 255 = 127.5 truncates to 127 for red and blue.
  const cColor middle = EvaluateCurve(std::span<const cColorKey>(keys), 0.5f);
  EXPECT_FLOAT_EQ(middle.r, 127 / 255.0f);
  EXPECT_FLOAT_EQ(middle.g, 0);
  EXPECT_FLOAT_EQ(middle.b, 127 / 255.0f);
  EXPECT_FLOAT_EQ(middle.a, 1);
  // Key values themselves come back as they are.
  const std::vector<cColorKey> exact = {{{0.3f, 0.3f, 0.3f, 0.3f}, 0}};
  EXPECT_FLOAT_EQ(EvaluateCurve(std::span<const cColorKey>(exact), 1).r, 0.3f);
}

TEST(EmitterKeysTest, UsableKeyLists) {
  const std::vector<cScalarKey> none;
  const std::vector<cScalarKey> one = {{1, 0}};
  // A curve needs at least one key. Pairs need an even count of two or more, with equal times
  // within each pair; the times 0 and 0.5 here do not pair.
  const std::vector<cScalarKey> pair = {{1, 0}, {2, 0}};
  const std::vector<cScalarKey> unpaired = {{1, 0}, {2, 0.5f}};
  const std::vector<cScalarKey> odd = {{1, 0}, {2, 0}, {3, 1}};
  EXPECT_FALSE(HasUsableCurve(std::span<const cScalarKey>(none)));
  EXPECT_TRUE(HasUsableCurve(std::span<const cScalarKey>(one)));
  for (const auto* keys : {&none, &one, &unpaired, &odd})
    EXPECT_FALSE(HasUsablePairs(std::span<const cScalarKey>(*keys)));
  EXPECT_TRUE(HasUsablePairs(std::span<const cScalarKey>(pair)));
}
