/*
 * Checks that the packing helpers turn float alpha, red, green and blue into one 32-bit word with
 * alpha in the top byte. Each channel is clamped to 0..1 and scaled by 255, and the result is
 * truncated, not rounded: 0.5 gives 0x7F and 0.999 gives 0xFE. NaN packs as 0, and infinities
 * clamp to 0 or 0xFF.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/ColorPacking.h"

namespace {

TEST(ColorPackingTest, ChannelsAreHeldToTheRangeThenTruncated) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    float a, r, g, b;
    uint32_t packed;
  } cases[] = {
      {1, 1, 0, 0.5f, 0xFFFF007Fu},
      {0.25f, 1, 0.5f, 0, 0x3FFF7F00u},
      {0.999f, 0, 0, 0, 0xFE000000u},
      {1.5f, -0.5f, nan, 1e30f, 0xFF0000FFu},
      {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0, 0, 0x00FF0000u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackColor(c.a, c.r, c.g, c.b), c.packed) << std::hex << c.packed;
    EXPECT_EQ(PackColorValue({c.r, c.g, c.b, c.a}), c.packed) << std::hex << c.packed;
  }
}

TEST(ColorPackingTest, EveryByteSurvivesUnpackingAndPackingAgain) {
  for (uint32_t byte = 0; byte < 256; ++byte) {
    // Each channel gets a different value, and byte ^ 0x5A still runs over all 256 values, so
    // every byte value round-trips in every channel.
    const uint32_t packed = byte << 24 | (255 - byte) << 16 | (byte ^ 0x5A) << 8 | byte;
    float a, r, g, b;
    UnpackArgb(packed, a, r, g, b);
    EXPECT_EQ(PackColor(a, r, g, b), packed) << std::hex << packed;
    EXPECT_EQ(PackColorValue(UnpackColorValue(packed)), packed) << std::hex << packed;
  }
}

TEST(ColorPackingTest, UnpackingNamesTheChannelsOfAnArgbWord) {
  const D3DCOLORVALUE value = UnpackColorValue(0x80FF0033u);
  EXPECT_FLOAT_EQ(value.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(value.r, 1.0f);
  EXPECT_FLOAT_EQ(value.g, 0.0f);
  EXPECT_FLOAT_EQ(value.b, 0x33 / 255.0f);
}

}  // namespace
