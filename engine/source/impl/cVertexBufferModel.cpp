/*
 * Draws a vertex buffer that game code filled as a triangle list at the owner's world matrix,
 * binding the optional texture first.
 */
#include "source/impl/cVertexBufferModel.h"

#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameObject.h"

namespace {

constexpr uint32_t kVerticesPerTriangle = 3;

}  // namespace

void cVertexBufferModel::Draw() {
  // Integer division drops leftover vertices: 8 vertices draw 2 triangles and the last 2 are
  // ignored.
  const uint32_t triangles = mVertices.GetCount() / kVerticesPerTriangle;
  if (triangles == 0) return;
  const cDirectXTexture* texture = mTexture ? mTexture->GetTexture() : nullptr;
  if (texture != nullptr) texture->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  mVertices.Bind();
  cDirectXGraphics& graphics = *GetGraphics();
  graphics.SetWorld(mOwner->GetWorldMatrix());
  graphics.DrawPrimitives(0, triangles);
}
