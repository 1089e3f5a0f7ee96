/*
 * Puts the cached device state back to its starting values for a device of the given size. Render
 * states come from ResetRenderStates. Every texture stage and sampler gets its starting values,
 * and matrices return to the identity. Lights are set to a default light and switched off, every
 * resource binding is cleared, and the viewport and scissor cover the whole width × height.
 */
#include "platform/render/cDeviceState.h"

#include "platform/render/cIndexBuffer.h"
#include "platform/render/cTexture.h"
#include "platform/render/cVertexBuffer.h"
#include "platform/render/cVertexDeclaration.h"

namespace {

constexpr uint32_t kTrue = 1;

// Everything is zeroed first, so any state not named below starts at 0.
void ResetRenderStates(std::array<uint32_t, kRenderStateCount>& states) {
  states.fill(0);
  states[D3DRS_ZENABLE] = D3DZB_TRUE;  // the device always has its depth-stencil buffer
  states[D3DRS_ZWRITEENABLE] = kTrue;
  states[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  states[D3DRS_CULLMODE] = D3DCULL_CCW;
  states[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  states[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  states[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
  states[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
  states[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
  states[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
  states[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  states[D3DRS_LIGHTING] = kTrue;
  states[D3DRS_COLORVERTEX] = kTrue;
  states[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  states[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
  states[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
  // The mask value 0xF writes all four colour channels.
  states[D3DRS_COLORWRITEENABLE] = 0xF;
}

}  // namespace

void cDeviceState::Reset(uint32_t width, uint32_t height) {
  ResetRenderStates(renderStates);
  for (uint32_t stage = 0; stage < kStageCount; ++stage) {
    auto& states = stageStates[stage];
    states.fill(0);
    // Only stage 0 is active: it multiplies the texture by the current colour and takes alpha from
    // the texture. Each later stage starts disabled.
    states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    states[D3DTSS_COLORARG1] = states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    states[D3DTSS_COLORARG2] = states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage reads the texture coordinate set with its own index.
    states[D3DTSS_TEXCOORDINDEX] = stage;
    states[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
    auto& samplers = samplerStates[stage];
    samplers.fill(0);
    samplers[D3DSAMP_ADDRESSU] = samplers[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    samplers[D3DSAMP_MAGFILTER] = samplers[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    samplers[D3DSAMP_MAXANISOTROPY] = 1;
  }
  // The default constructor of D3DXMATRIX is the identity.
  world = view = projection = D3DXMATRIX();
  textureMatrices.fill(D3DXMATRIX());
  material = D3DMATERIAL9();
  // A light enabled before it was ever set shines white along +z.
  D3DLIGHT9 unset;
  unset.Diffuse = {1, 1, 1, 0};
  unset.Direction = {0, 0, 1};
  lights.fill(unset);
  lightEnabled.fill(false);
  textures.fill(nullptr);
  streamSource.reset();
  streamOffset = streamStride = 0;
  declaration.reset();
  fvf = 0;
  indices.reset();
  // The viewport's depth range runs from 0 to 1, and the scissor rectangle matches the full size.
  viewport = {0, 0, width, height, 0, 1};
  scissorRect = {0, 0, int32_t(width), int32_t(height)};
}
