/*
 * Draws the source through the motion blur effect into a screen-sized target, clearing the target
 * to transparent black first. This pass sets none of the effect's parameters itself.
 */
#include "source/directx/posteffect/cMotionBlurPass.h"

#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"

namespace {
constexpr D3DCOLOR kTransparentBlack = 0;
}  // namespace

cPassSize cMotionBlurPass::OutputSize() const { return {float(ScreenViewport.Width), float(ScreenViewport.Height)}; }

void cMotionBlurPass::Process(cDirectXTexture* source, cDirectXTexture* target) {
  if (EffectFor(source) == nullptr) return;
  cDirectXGraphics& graphics = *GetGraphics();
  graphics.SetRenderTarget(target);
  graphics.Clear(kTransparentBlack);
  SetPassViewport(target);
  graphics.SetTextureFilter(D3DTEXF_LINEAR);
  source->BindStage(0, D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
  Apply();
  SetPassViewport(nullptr);
}
