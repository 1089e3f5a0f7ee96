#pragma once
// The texture layers of one material, shared by counted reference between the subsets of copied
// mesh instances. Layer i goes to texture stage i when drawing with fixed function, or to the
// effect's texture slot i.

#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "source/directx/texture/cResourceITexture.h"

class cDirectXShaderEffect;
class cDirectXTexture;

struct cMaterialLayer {
  // A texture resource's texture object is asked for at each bind, since a reload replaces it.
  cTextureResourceRef resource;
  // A texture given as an object (a render target); it wins over the resource's.
  cDirectXTexture* texture = nullptr;
  uint32_t addressU = D3DTADDRESS_WRAP;
  uint32_t addressV = D3DTADDRESS_WRAP;
  // Texture-coordinate offset in units of the image.
  float offsetU = 0;
  float offsetV = 0;

  // The texture to draw with, or null.
  cDirectXTexture* GetTexture() const;
};

class cMaterialLayers {
 public:
  std::vector<cMaterialLayer>& GetLayers() { return mLayers; }
  const std::vector<cMaterialLayer>& GetLayers() const { return mLayers; }

  // Each layer's texture, with its offset, as the effect's texture i.
  void BindEffect(cDirectXShaderEffect& effect) const;
  // Each layer's texture, with its offset, on stage i; the stages above the layers up to 7 are
  // unbound. A layer without a texture binds nothing.
  void BindFixed() const;
  void SetOffset(float u, float v);

 private:
  std::vector<cMaterialLayer> mLayers;
};
