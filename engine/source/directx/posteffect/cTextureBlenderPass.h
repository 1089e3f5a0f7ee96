#pragma once
// The blender ("textureblender"): stage 0 (the processed image) times blend factor 1 plus
// stage 1 (the second texture, the unprocessed image) times blend factor 2. Its own target would
// be the size of the design rectangle, but the post-effect model draws it into the target below
// (or the back buffer).

#include "source/directx/posteffect/cPostEffectPass.h"

class cTextureBlenderPass : public cPostEffectPass {
 public:
  static constexpr float kDefaultBlendFactor = 0.5f;

  explicit cTextureBlenderPass(const std::string& effectName) : cPostEffectPass(effectName) {}

  cPassSize OutputSize() const override { return TargetSize(nullptr); }
  // Nothing without a second texture.
  void Process(cDirectXTexture* source, cDirectXTexture* target) override;

  // Not owned.
  void SetSecondTexture(cDirectXTexture* texture) { mSecondTexture = texture; }
  void SetBlendFactor1(float factor) { mBlendFactor1 = factor; }
  void SetBlendFactor2(float factor) { mBlendFactor2 = factor; }
  cDirectXTexture* GetSecondTexture() const { return mSecondTexture; }
  float GetBlendFactor1() const { return mBlendFactor1; }
  float GetBlendFactor2() const { return mBlendFactor2; }

 private:
  cDirectXTexture* mSecondTexture = nullptr;
  float mBlendFactor1 = kDefaultBlendFactor;
  float mBlendFactor2 = kDefaultBlendFactor;
};
