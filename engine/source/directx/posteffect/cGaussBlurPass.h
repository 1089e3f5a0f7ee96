#pragma once
// One axis of a five-tap Gaussian blur ("gaussblur"), into a target of a quarter of the screen.

#include "source/directx/posteffect/cPostEffectPass.h"

class cGaussBlurPass : public cPostEffectPass {
 public:
  cGaussBlurPass(const std::string& effectName, bool horizontal);

  cPassSize OutputSize() const override { return QuarterScreenSize(); }
  void Process(cDirectXTexture* source, cDirectXTexture* target) override;

  bool IsHorizontal() const { return mHorizontal; }
  // The taps of the last Process.
  const cGaussianSamples& GetSamples() const { return mSamples; }

 private:
  bool mHorizontal;
  cGaussianSamples mSamples;
};
