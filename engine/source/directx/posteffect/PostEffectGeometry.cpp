/*
 * Computes the geometry the post-effect passes share: blur tap offsets and normalised weights, the
 * size of a pass's target, and the viewport for drawing into it. Passes call SetPassViewport with
 * their target before drawing and with null afterwards, so the screen viewport is in place between
 * passes.
 */
#include "source/directx/posteffect/PostEffectGeometry.h"

#include <cmath>
#include <numbers>

#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"

cGaussianSamples ComputeGaussianSamples(float width, float height, bool horizontal) {
  // Twice the variance 0.64. Before normalising, the weights for i = 0, ±1 and ±2 are 1, 0.458 and
  // 0.044 times scale. Dividing by their sum of 2.003 gives about 0.499, 0.228 and 0.022, so scale
  // cancels out.
  constexpr float kTwoSigmaSquared = 1.28f;
  const float dx = 1.0f / width, dy = 1.0f / height;
  const float scale = 1.0f / std::sqrt(kTwoSigmaSquared * std::numbers::pi_v<float>);
  cGaussianSamples samples;
  float sum = 0;
  for (int tap = 0; tap < kGaussianTapCount; ++tap) {
    // i runs from -2 to 2. On a 256-wide image, horizontal taps sit at -2/256 through 2/256.
    const float i = float(tap - kGaussianTapCount / 2);
    samples.offsets[tap] = {horizontal ? i * dx : 0.0f, horizontal ? 0.0f : i * dy};
    const float w = std::exp(-i * i / kTwoSigmaSquared) * scale;
    samples.weights[tap] = {w, w, w, w};
    sum += w;
  }
  for (D3DXVECTOR4& weight : samples.weights) {
    const float w = weight.x / sum;
    weight = {w, w, w, w};
  }
  return samples;
}

cPassSize TargetSize(const cDirectXTexture* texture) {
  if (texture != nullptr) {
    const RECT& image = texture->GetImageRect();
    return {float(image.right), float(image.bottom)};
  }
  return {float(ScreenViewport.Width), float(ScreenViewport.Height)};
}

void SetPassViewport(const cDirectXTexture* target) {
  if (target != nullptr) {
    const RECT& image = target->GetImageRect();
    GetGraphics()->SetViewport(0, 0, image.right, image.bottom, 0, 1);
    return;
  }
  GetGraphics()->SetViewport(0, 0, int32_t(ScreenViewport.Width), int32_t(ScreenViewport.Height), 0, 1);
}
