#pragma once
// The model of game_vb objects: a triangle list in a vertex buffer that game code formats and
// fills, drawn at the owner's world matrix with one optional texture.

#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/impl/cStillModel.h"

class cVertexBufferModel : public cStillModel {
 public:
  // Count / 3 triangles from vertex 0; nothing below 3 vertices. The texture, when set, goes to
  // stage 0 with wrap addressing.
  void Draw() override;

  cDirectXVertexBuffer& GetVertexBuffer() { return mVertices; }
  // Holds the new texture resource and releases the old one; an empty handle clears it.
  void SetTexture(const cTextureResourceRef& texture) { mTexture = texture; }
  cResourceITexture* GetTexture() const { return mTexture.Get(); }

 private:
  cDirectXVertexBuffer mVertices;
  cTextureResourceRef mTexture;
};
