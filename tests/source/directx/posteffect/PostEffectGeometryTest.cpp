/*
 * Checks the five-tap Gaussian samples for a 256 x 192 source: tap i sits i - 2 texels from the
 * centre along the chosen axis, and each tap carries one weight repeated in all four components.
 */
#include <gtest/gtest.h>

#include "source/directx/posteffect/PostEffectGeometry.h"

namespace {

// Symmetric about the centre tap, and they add up to 1, which the sum check below relies on.
constexpr float kWeights[kGaussianTapCount] = {0.02193f, 0.228512f, 0.499116f, 0.228512f, 0.02193f};

TEST(PostEffectGeometryTest, GaussianTapsLieOneTexelApartAlongTheirAxisWithNormalisedWeights) {
  struct cCase {
    const char* name;
    bool horizontal;
    float stepX, stepY;
  };
  const cCase cases[] = {
      {"horizontal", true, 1.0f / 256, 0},
      {"vertical", false, 0, 1.0f / 192},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cGaussianSamples samples = ComputeGaussianSamples(256, 192, c.horizontal);
    float sum = 0;
    for (int tap = 0; tap < kGaussianTapCount; ++tap) {
      // Tap 0 is two texels before the centre, so horizontally it expects x = -2 / 256 and y = 0.
      const float i = float(tap - 2);
      EXPECT_FLOAT_EQ(samples.offsets[tap].x, i * c.stepX) << "tap " << tap;
      EXPECT_FLOAT_EQ(samples.offsets[tap].y, i * c.stepY) << "tap " << tap;
      const D3DXVECTOR4& weight = samples.weights[tap];
      EXPECT_NEAR(weight.x, kWeights[tap], 1e-6f) << "tap " << tap;
      EXPECT_TRUE(weight.y == weight.x && weight.z == weight.x && weight.w == weight.x) << "tap " << tap;
      sum += weight.x;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
  }
}

}  // namespace
