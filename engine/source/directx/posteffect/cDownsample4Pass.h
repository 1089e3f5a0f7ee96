#pragma once
// The mean of four bilinear samples two texels apart ("downsample4"): the source at a quarter of
// its size, into a target of a quarter of the screen.

#include "source/directx/posteffect/cPostEffectPass.h"

class cDownsample4Pass : public cPostEffectPass {
 public:
  explicit cDownsample4Pass(const std::string& effectName) : cPostEffectPass(effectName) {}

  cPassSize OutputSize() const override { return QuarterScreenSize(); }
  void Process(cDirectXTexture* source, cDirectXTexture* target) override;
};
