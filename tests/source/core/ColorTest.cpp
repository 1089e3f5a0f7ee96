/*
 * Checks conversion between float channels and a packed ARGB word: channels past 0 to 1 are
 * clamped, others scaled by 255 and truncated, so 0.5 packs as 0x7F.
 */
#include <gtest/gtest.h>

#include "source/core/cColor.h"

namespace {

TEST(ColorTest, ArgbWordsSetTheChannelsAndComeBackUnchanged) {
  cColor colour;
  colour.SetArgb(0x80FF0033u);
  EXPECT_FLOAT_EQ(colour.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(colour.r, 1.0f);
  EXPECT_FLOAT_EQ(colour.g, 0.0f);
  EXPECT_FLOAT_EQ(colour.b, 0x33 / 255.0f);
  EXPECT_EQ(colour.GetArgb(), 0x80FF0033u);
}

TEST(ColorTest, ChannelsOutsideTheRangePackHeldAndInsideItTruncated) {
  struct {
    cColor colour;
    uint32_t packed;
  } cases[] = {
      {{0.5f, 0.25f, 0.999f, 1.0f}, 0xFF7F3FFEu},
      {{2.0f, -1.0f, 0.0f, 0.0f}, 0x00FF0000u},
  };
  for (const auto& c : cases) EXPECT_EQ(c.colour.GetArgb(), c.packed) << std::hex << c.packed;
}

}  // namespace
