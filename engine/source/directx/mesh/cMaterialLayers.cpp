/*
 * Binds a material's texture layers for drawing, either into an effect's texture slots or onto
 * fixed-function stages. Each layer's offset is written into its texture just before that texture
 * is bound.
 */
#include "source/directx/mesh/cMaterialLayers.h"

#include "source/directx/cDirectXTexture.h"
#include "source/directx/shader/cDirectXShaderEffect.h"

cDirectXTexture* cMaterialLayer::GetTexture() const {
  if (texture != nullptr) return texture;
  return resource ? resource->GetTexture() : nullptr;
}

namespace {

// The texture with the layer's offset applied, or null.
cDirectXTexture* OffsetTexture(const cMaterialLayer& layer) {
  cDirectXTexture* texture = layer.GetTexture();
  // The offset is stored on the texture object itself, so layers that share a texture leave it
  // with the offset of whichever layer was bound last.
  if (texture != nullptr) texture->SetTextureOffset(layer.offsetU, layer.offsetV);
  return texture;
}

}  // namespace

void cMaterialLayers::BindEffect(cDirectXShaderEffect& effect) const {
  for (uint32_t i = 0; i < mLayers.size(); ++i) {
    const cMaterialLayer& layer = mLayers[i];
    effect.SetTexture(i, OffsetTexture(layer), layer.addressU, layer.addressV);
  }
}

void cMaterialLayers::BindFixed() const {
  uint32_t stage = 0;
  for (; stage < mLayers.size(); ++stage) {
    const cMaterialLayer& layer = mLayers[stage];
    if (cDirectXTexture* texture = OffsetTexture(layer))
      texture->BindStage(stage, layer.addressU, layer.addressV);
  }
  // Clearing the stages above the layers keeps textures bound by an earlier draw out of this one.
  for (; stage < kStageCount; ++stage) UnbindTextureStage(stage);
}

void cMaterialLayers::SetOffset(float u, float v) {
  for (cMaterialLayer& layer : mLayers) {
    layer.offsetU = u;
    layer.offsetV = v;
  }
}
