/*
 * Blends the processed source on stage 0 with a second, unowned texture on stage 1 into the
 * target. It weights them by the pass's two factors, which both start at 0.5.
 */
#include "source/directx/posteffect/cTextureBlenderPass.h"

#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"

void cTextureBlenderPass::Process(cDirectXTexture* source, cDirectXTexture* target) {
  cDirectXShaderEffect* effect = EffectFor(source);
  if (effect == nullptr) return;
  // Checked after EffectFor, so a missing effect or source is the reason logged instead of this
  // one.
  if (mSecondTexture == nullptr) {
    ReportSkipped("it has no second texture");
    return;
  }
  cDirectXGraphics& graphics = *GetGraphics();
  graphics.SetRenderTarget(target);
  SetPassViewport(target);
  graphics.SetTextureFilter(D3DTEXF_LINEAR);
  effect->GetParameterByName("g_BlendFactor1").SetFloat(mBlendFactor1);
  effect->GetParameterByName("g_BlendFactor2").SetFloat(mBlendFactor2);
  source->BindStage(0, D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
  mSecondTexture->BindStage(1, D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
  Apply();
  SetPassViewport(nullptr);
}
