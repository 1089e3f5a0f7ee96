/*
 * Draws the source into the target with the mean of four samples per output pixel, offset by two
 * source texels right and down. A 640x480 source gives dx = 0.003125 and dy = 0.004167.
 */
#include "source/directx/posteffect/cDownsample4Pass.h"

#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"

void cDownsample4Pass::Process(cDirectXTexture* source, cDirectXTexture* target) {
  cDirectXShaderEffect* effect = EffectFor(source);
  if (effect == nullptr) return;
  GetGraphics()->SetRenderTarget(target);
  SetPassViewport(target);
  const cPassSize size = TargetSize(source);
  const float dx = 2 / size.width, dy = 2 / size.height;
  const float offsets[8] = {0, 0, dx, 0, 0, dy, dx, dy};
  effect->GetParameterByName("g_TextureOffsets").SetFloatArray(offsets, 8);
  source->BindStage(0, D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
  Apply();
  SetPassViewport(nullptr);
}
