#pragma once
// One material of a mesh: its texture layers (shared with the subsets of copied instances) and
// the range of the mesh's index list it draws.

#include <cstdint>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/core/cSharedRef.h"
#include "source/directx/mesh/cMaterialLayers.h"

class cSceneData;
struct GSceneMaterial;

class cMeshSubset {
 public:
  // No layer list and no indices.
  cMeshSubset() = default;
  // The material's index range and a new layer list: one layer per texture name that finds a
  // registered texture (empty and unknown names add none), then the material's address-mode
  // pairs given to those layers in order.
  cMeshSubset(const cSceneData& scene, const GSceneMaterial& material);

  // With an effect its texture slots, else the fixed-function stages; nothing without a list.
  void Bind(cDirectXShaderEffect* effect) const;
  void BindFixed() const;

  void SetTextureOffset(float u, float v);
  // Layer 0's offset; (0, 0) without layers.
  D3DXVECTOR2 GetTextureOffset() const;
  // The name of layer i's texture resource; empty when there is no layer i or it has none.
  std::string GetTextureName(size_t layer) const;
  // What layer i draws with: its own texture object, else its resource's; null when there is no
  // layer i.
  cDirectXTexture* GetLayerTexture(size_t layer) const;
  // Both append default layers until layer i exists. A texture object is kept as it is given;
  // a resource is held, and its texture object is asked for at each bind.
  void SetTexture(size_t layer, cDirectXTexture* texture);
  void SetTextureResource(size_t layer, cResourceITexture* resource);

  uint32_t GetStartIndex() const { return mStartIndex; }
  uint32_t GetPrimitiveCount() const { return mPrimitiveCount; }
  // Null for a subset made without a material.
  cMaterialLayers* GetLayers() const { return mLayers.Get(); }

 private:
  cMaterialLayer& LayerAt(size_t layer);

  cSharedRef<cMaterialLayers> mLayers;
  uint32_t mStartIndex = 0;
  uint32_t mPrimitiveCount = 0;
};
