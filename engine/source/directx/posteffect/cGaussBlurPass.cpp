/*
 * Runs one axis of the Gaussian blur. On each Process it recomputes the taps from the source's
 * image size and keeps them for GetSamples. It then uploads them with a half-texel vertex shift of
 * the target and draws the quad.
 */
#include "source/directx/posteffect/cGaussBlurPass.h"

#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"

cGaussBlurPass::cGaussBlurPass(const std::string& effectName, bool horizontal)
    : cPostEffectPass(effectName), mHorizontal(horizontal) {}

void cGaussBlurPass::Process(cDirectXTexture* source, cDirectXTexture* target) {
  cDirectXShaderEffect* effect = EffectFor(source);
  if (effect == nullptr) return;
  const RECT& image = source->GetImageRect();
  mSamples = ComputeGaussianSamples(float(image.right), float(image.bottom), mHorizontal);
  cDirectXGraphics& graphics = *GetGraphics();
  graphics.SetRenderTarget(target);
  SetPassViewport(target);
  graphics.SetTextureFilter(D3DTEXF_LINEAR);
  // Half a texel of the target, so texels are sampled at their centres.
  const cPassSize size = TargetSize(target);
  // A 160x120 target gives (-0.003125, 0.004167).
  const D3DXVECTOR2 verticesOffset{-0.5f / size.width, 0.5f / size.height};
  effect->GetParameterByName("g_VerticesOffset").SetFloatArray(&verticesOffset.x, 2);
  // Ten floats, read as the five two-float offsets stored back to back.
  effect->GetParameterByName("g_SampleOffsets").SetFloatArray(&mSamples.offsets[0].x, 2 * kGaussianTapCount);
  effect->GetParameterByName("g_SampleWeights").SetVectorArray(mSamples.weights.data(), kGaussianTapCount);
  source->BindStage(0, D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
  Apply();
  SetPassViewport(nullptr);
}
