/*
 * Draws a mesh through its shader effect or, when it has none, through the fixed-function
 * pipeline, with one indexed triangle-list call per subset. Draw binds the buffers, lets the
 * controller prepare, then restores the blend state and clears texture stages above 0.
 * UpdateAnimation advances the controller.
 */
#include "source/directx/mesh/cMesh.h"

#include "platform/render/ColorPacking.h"
#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXIndexBuffer.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/shader/cDirectXShaderEffect.h"

void cMesh::Draw(const cColor& colour) {
  cRenderDevice* device = GetDevice();
  cDirectXVertexBuffer* vertices = GetVertexBuffer();
  if (device == nullptr || vertices == nullptr) return;
  vertices->Bind();
  GetIndexBuffer()->Bind();
  // Additive meshes set the destination factor to one; the same test after drawing puts inverse
  // source alpha back.
  if (IsAdditive()) device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  cDirectXShaderEffect* effect = GetEffect();
  if (cMeshController* controller = GetController()) controller->BeforeDraw(effect);
  if (effect != nullptr) {
    DrawWithEffect(*effect, colour);
  } else {
    DrawFixed(colour);
  }
  if (IsAdditive()) device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  for (uint32_t stage = 1; stage < kStageCount; ++stage) UnbindTextureStage(stage);
}

void cMesh::UpdateAnimation(float dt) {
  cMeshController* controller = GetController();
  if (controller == nullptr) return;
  if (controller->IsPlaying()) {
    controller->Update(dt);
    return;
  }
  // An idle controller with a chosen motion still gets a zero step after a device reset emptied
  // the vertex buffer, so that its current pose is written again.
  const cDirectXVertexBuffer* vertices = GetVertexBuffer();
  if (vertices != nullptr && vertices->IsContentsLost() && !controller->GetCurrentName().empty()) {
    controller->Update(0);
  }
}

void cMesh::DrawWithEffect(cDirectXShaderEffect& effect, const cColor& colour) {
  effect.SetColor(colour);
  for (const cMeshSubset& subset : GetSubsets()) {
    subset.Bind(&effect);
    // Each subset draws with the first pass of the technique.
    effect.NextPass();
    DrawSubset(subset);
    effect.EndPass();
  }
}

void cMesh::DrawFixed(const cColor& colour) {
  cRenderDevice& device = *GetDevice();
  // With lighting on, the colour becomes the material's diffuse and ambient, and stage 0 takes the
  // lit diffuse as its second argument; with lighting off, the colour is packed into the texture
  // factor instead.
  const bool lighting = cDirectXGraphics::IsAlive() && GetGraphics()->IsLightingEnabled();
  uint32_t diffuseArgument = D3DTA_TFACTOR;
  if (lighting) {
    D3DMATERIAL9 material;
    material.Diffuse = material.Ambient = {colour.r, colour.g, colour.b, colour.a};
    device.SetMaterial(material);
    device.SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    diffuseArgument = D3DTA_DIFFUSE;
  } else {
    device.SetRenderState(D3DRS_TEXTUREFACTOR, PackColor(colour.a, colour.r, colour.g, colour.b));
  }
  device.SetTextureStageState(0, D3DTSS_COLORARG2, diffuseArgument);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG2, diffuseArgument);
  for (const cMeshSubset& subset : GetSubsets()) {
    subset.BindFixed();
    DrawSubset(subset);
  }
}

void cMesh::DrawSubset(const cMeshSubset& subset) {
  cDirectXGraphics::CountDraw(subset.GetPrimitiveCount());
  // Indices count from the mesh's first vertex. Example: vertices 100 to 160 give a base of 100
  // and 60 vertices, reached through indices 0 to 59.
  GetDevice()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, int32_t(GetFirstVertex()), 0,
                                    GetEndVertex() - GetFirstVertex(), subset.GetStartIndex(),
                                    subset.GetPrimitiveCount());
}
