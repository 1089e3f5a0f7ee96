#include <gtest/gtest.h>

#include "source/directx/cFpsCounter.h"

// Each case counts frames and steps in turn, then one last step; the rate is taken once at least a
// second has gathered, and both counts start again.
TEST(FpsCounterTest, TheRateIsTakenOnceASecondHasGathered) {
  struct cCase {
    const char* name;
    int frames;
    float step;      // after each frame
    float lastStep;  // after all of them
    float rate;
    int framesAfter;
  } cases[] = {
      {"sixty frames of 1/60 s and a last sliver", 60, 1.0f / 60, 1e-4f, 60.0f, 0},
      {"ten frames in one step of 2.5 s", 10, 0, 2.5f, 4.0f, 0},
      {"under a second keeps counting", 30, 1.0f / 60, 0, 0, 30},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cFpsCounter counter;
    for (int frame = 0; frame < c.frames; ++frame) {
      counter.CountFrame();
      counter.Update(c.step);
    }
    counter.Update(c.lastStep);
    EXPECT_NEAR(counter.GetRate(), c.rate, 0.01f);
    EXPECT_EQ(counter.GetFrames(), c.framesAfter);
    if (c.framesAfter == 0) {
      EXPECT_EQ(counter.GetElapsed(), 0.0f);
    }
  }
}
