#pragma once
// The model of the posteffect and motionblur kinds: a chain of post-effect passes, each with the
// target it writes, run over the texture that a capture pushed on the render-target stack, and
// the blender that mixes the result with that unprocessed texture into the target below by the
// owner's alpha.
//
// The chain is the owner's text property "effect": pass names separated by commas, blanks around
// a name ignored; the first empty name ends it and names the registry does not know are skipped.
//
// A chain that cannot run (no pass, or a pass or the blender without its effect) neither captures
// nor composites, so what was drawn stays where it was drawn.

#include <memory>
#include <string>
#include <vector>

#include "source/directx/cDirectXTexture.h"
#include "source/directx/posteffect/cPostEffectPass.h"
#include "source/directx/posteffect/cTextureBlenderPass.h"
#include "source/impl/cStillModel.h"

// The names of a chain text, in order, up to the first empty one.
std::vector<std::string> ParseEffectChain(const std::string& text);

class cPostEffectModel : public cStillModel {
 public:
  cPostEffectModel();
  ~cPostEffectModel() override;

  // Keeps the owner and installs its "effect" property (set only).
  void Attach(cGameObject* owner) override;
  // Composite.
  void Draw() override { Composite(); }

  // Replaces the passes and their targets with those the text names.
  virtual void SetEffectChain(const std::string& text);

  // Pushes a render target when the chain can run, so what is drawn next goes into it; whether
  // it pushed.
  bool BeginCapture();
  // Pops the captured texture, runs the chain over it (each pass into a target of the size it
  // asks for now: a mode switch makes them again) and blends the result with it into the
  // target now on top of the stack (or the back buffer): stage 0 by the owner's effective alpha,
  // the unprocessed texture by one minus it. Nothing while disabled, when the chain cannot run or
  // the stack is empty.
  void Composite();
  // Enabled, with passes, and every pass and the blender with an effect.
  bool CanComposite() const;

  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool enabled) { mEnabled = enabled; }
  size_t GetPassCount() const { return mPasses.size(); }
  cPostEffectPass* GetPass(size_t index) const { return mPasses[index].get(); }
  cDirectXTexture* GetTarget(size_t index) const { return mTargets[index].get(); }
  cTextureBlenderPass& GetBlender() { return mBlender; }

 private:
  void SetEffectProperty(const std::string* text) { SetEffectChain(*text); }
  void FitTargetsToTheScreen();
  float OwnerAlpha() const;
  void ReportSkipped(const char* reason);

  std::vector<std::unique_ptr<cPostEffectPass>> mPasses;
  std::vector<std::unique_ptr<cDirectXTexture>> mTargets;
  cTextureBlenderPass mBlender{"textureblender"};
  bool mEnabled = true;
  bool mReported = false;
};
