#pragma once
// One post-effect pass: turns a source texture into a target texture by drawing the full-screen
// quad with an effect. Each pass holds its effect resource by name, knows the size of the target
// it writes, and sets the effect's parameters from the sizes of its source and target.
//
// A pass that lacks what it needs (its effect resource or the effect built from it, a source, or
// for the blender a second texture) draws nothing and says so once in the log.

#include <memory>
#include <string>

#include "source/directx/posteffect/PostEffectGeometry.h"
#include "source/directx/shader/cResourceEffect.h"

class cDirectXTexture;

class cPostEffectPass {
 public:
  // Render targets are A8R8G8B8.
  static constexpr int32_t kTargetFormat = 2;

  virtual ~cPostEffectPass();
  cPostEffectPass(const cPostEffectPass&) = delete;
  cPostEffectPass& operator=(const cPostEffectPass&) = delete;

  // The effect's pass bracket around the quad; the answer of EndPass.
  virtual bool Apply();
  // A render target of OutputSize for this pass's output, on the device-object list.
  std::unique_ptr<cDirectXTexture> CreateTarget() const;
  // The size of the target this pass writes.
  virtual cPassSize OutputSize() const = 0;
  // Draws the source into the target (null: the top of the render-target stack or the back
  // buffer); the viewport is the screen's again afterwards.
  virtual void Process(cDirectXTexture* source, cDirectXTexture* target) = 0;

  // The effect is there to draw with.
  bool HasEffect() const { return Effect() != nullptr; }
  cDirectXShaderEffect* Effect() const;
  const std::string& GetEffectName() const { return mEffectName; }

 protected:
  // Takes a reference on the effect resource of that name; an unknown name leaves it empty.
  explicit cPostEffectPass(const std::string& effectName);

  // The effect when it and the source are there; else null, with one log line for the pass's
  // first such refusal.
  cDirectXShaderEffect* EffectFor(const cDirectXTexture* source);
  // Logs the reason once for this pass.
  void ReportSkipped(const char* reason);

 private:
  std::string mEffectName;
  cEffectResourceRef mEffect;
  bool mReported = false;
};

// Quarter of the screen viewport's width and height (unsigned division).
cPassSize QuarterScreenSize();
