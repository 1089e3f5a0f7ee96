/*
 * Gives the base behaviour of post-effect passes: holding the effect resource by name, drawing the
 * quad inside the effect's bracket, and making render targets of the pass's output size. It also
 * refuses to draw without an effect or a source. Subclasses call EffectFor first, then set
 * parameters, bind textures and call Apply.
 */
#include "source/directx/posteffect/cPostEffectPass.h"

#include "source/core/cLog.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/posteffect/cFullScreenQuad.h"

namespace {
constexpr const char* kSourceFile = "source\\directx\\posteffect\\cPostEffectPass";
}  // namespace

cPostEffectPass::cPostEffectPass(const std::string& effectName) : mEffectName(effectName) {
  AssignEffectByName(effectName, mEffect);
}

cPostEffectPass::~cPostEffectPass() = default;

// Null when the name found no resource, and also when the resource's file built no effect.
cDirectXShaderEffect* cPostEffectPass::Effect() const { return mEffect ? mEffect->GetEffect() : nullptr; }

bool cPostEffectPass::Apply() {
  cDirectXShaderEffect* effect = Effect();
  if (effect == nullptr) return false;
  effect->NextPass();
  GetFullScreenQuad()->Draw();
  // EndPass answers false, so Apply answers false whenever it drew.
  return effect->EndPass();
}

std::unique_ptr<cDirectXTexture> cPostEffectPass::CreateTarget() const {
  const cPassSize size = OutputSize();
  // The float sizes are truncated to whole pixels.
  return std::make_unique<cDirectXTexture>(int32_t(size.width), int32_t(size.height), kTargetFormat, D3DPOOL_DEFAULT,
                                           true);
}

cDirectXShaderEffect* cPostEffectPass::EffectFor(const cDirectXTexture* source) {
  cDirectXShaderEffect* effect = Effect();
  if (effect == nullptr) {
    ReportSkipped("its effect is missing");
  } else if (source == nullptr) {
    ReportSkipped("it has no source");
  }
  // A missing effect is reported ahead of a missing source. A null effect with a source present
  // still yields null.
  return source != nullptr ? effect : nullptr;
}

void cPostEffectPass::ReportSkipped(const char* reason) {
  // Only the first refusal in the pass's lifetime is logged, whatever its reason.
  if (mReported) return;
  mReported = true;
  LogAt(cLog::kWarning, kSourceFile, 0, "Post-effect pass with effect \"%s\" draws nothing: %s", mEffectName.c_str(),
        reason);
}

cPassSize QuarterScreenSize() {
  // The shifts drop the remainder, so 1366x768 gives 341x192.
  return {float(ScreenViewport.Width >> 2), float(ScreenViewport.Height >> 2)};
}
