/*
 * Checks ScaleAxis, which maps a signed 16-bit raw axis into the given minimum-to-maximum range
 * and holds values inside the dead zone, its last argument, at the range's centre.
 */
#include <gtest/gtest.h>

#include "platform/input/cSdlJoystick.h"

TEST(SdlJoystickTest, AxesScaleToTheRangeWithADeadZone) {
  struct Case {
    int16_t raw;
    int32_t expected;
  };
  const Case cases[] = {
      {-32768, -10}, {32767, 10},  {0, 0},      {3276, 0},   {-3276, 0},  {-1, 0},
      {16384, 4},    {-16384, -4}, {29491, 9},  {32000, 10}, {-32000, -10},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(cSdlJoystick::ScaleAxis(test.raw, -10, 10, 1000), test.expected) << "raw " << test.raw;
  }
}

TEST(SdlJoystickTest, RangeOffCentreAndFullDeadZone) {
  // An off-centre range of 0 to 100 puts raw 0 at 50. A dead zone of 10000 or 20000 holds even
  // full deflection at 0.
  EXPECT_EQ(cSdlJoystick::ScaleAxis(-32768, 0, 100, 0), 0);
  EXPECT_EQ(cSdlJoystick::ScaleAxis(32767, 0, 100, 0), 100);
  EXPECT_EQ(cSdlJoystick::ScaleAxis(0, 0, 100, 0), 50);
  EXPECT_EQ(cSdlJoystick::ScaleAxis(32767, -10, 10, 10000), 0);
  EXPECT_EQ(cSdlJoystick::ScaleAxis(-32768, -10, 10, 20000), 0);
}
