#pragma once
// The arithmetic the post-effect passes share: the five taps of the Gaussian blur, the size a
// pass reads its half-texel shift from, and the viewport a pass draws with.

#include <array>
#include <cstdint>

#include "platform/render/D3dxMath.h"

class cDirectXTexture;

inline constexpr int kGaussianTapCount = 5;

struct cGaussianSamples {
  // Texture-coordinate offsets of the taps, for i = -2 .. 2, along one axis.
  std::array<D3DXVECTOR2, kGaussianTapCount> offsets{};
  // The same normalised weight in all four components of each tap.
  std::array<D3DXVECTOR4, kGaussianTapCount> weights{};
};

// Taps one texel apart on a width x height image along x (horizontal) or y, weighted by a
// Gaussian of variance 0.64 and normalised to a sum of 1.
cGaussianSamples ComputeGaussianSamples(float width, float height, bool horizontal);

struct cPassSize {
  float width = 0;
  float height = 0;
};

// The texture's image size; without a texture, the screen viewport's: what a pass without a
// target draws into, whatever the design screen's size.
cPassSize TargetSize(const cDirectXTexture* texture);

// The viewport covers the target's image; without a target, the screen viewport's size at the
// origin (no pillarbox offset).
void SetPassViewport(const cDirectXTexture* target);
