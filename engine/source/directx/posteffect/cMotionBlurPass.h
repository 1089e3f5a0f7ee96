#pragma once
// The source smeared along a velocity ("pe_motionblur"), into a target of the screen's size. The
// velocity is a parameter of the effect that the motionblur object sets.

#include "source/directx/posteffect/cPostEffectPass.h"

class cMotionBlurPass : public cPostEffectPass {
 public:
  explicit cMotionBlurPass(const std::string& effectName) : cPostEffectPass(effectName) {}

  cPassSize OutputSize() const override;
  void Process(cDirectXTexture* source, cDirectXTexture* target) override;
};
