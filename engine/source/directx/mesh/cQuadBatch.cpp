#include "source/directx/mesh/cQuadBatch.h"

#include <cstring>

#include "platform/render/cEffect.h"
#include "platform/render/cIndexBuffer.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cVertexBuffer.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/cMesh.h"
#include "source/directx/shader/cDirectXShaderEffect.h"

namespace {

bool SameLayer(const cMaterialLayer& a, const cMaterialLayer& b) {
  return a.GetTexture() == b.GetTexture() && a.addressU == b.addressU && a.addressV == b.addressV &&
         std::memcmp(&a.offsetU, &b.offsetU, sizeof a.offsetU) == 0 &&
         std::memcmp(&a.offsetV, &b.offsetV, sizeof a.offsetV) == 0;
}

bool SameLayers(const cMaterialLayers* a, const cMaterialLayers* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->GetLayers().size() != b->GetLayers().size()) return false;
  for (size_t i = 0; i < a->GetLayers().size(); ++i) {
    if (!SameLayer(a->GetLayers()[i], b->GetLayers()[i])) return false;
  }
  return true;
}

}  // namespace

bool cQuadBatch::IsQuad(const cMesh& mesh) {
  const cDirectXVertexBuffer* vertices = mesh.GetVertexBuffer();
  const cDirectXShaderEffect* effect = mesh.GetEffect();
  if (vertices == nullptr || vertices->GetBuffer() == nullptr || mesh.GetIndexBuffer() == nullptr ||
      mesh.GetIndexBuffer()->GetBuffer() == nullptr || effect == nullptr || !effect->BatchesQuads() ||
      mesh.GetController() != nullptr || mesh.GetPrivateVertices() != nullptr || mesh.IsAdditive() ||
      vertices->GetFormat() == cDirectXVertexBuffer::kDeclarationFormat || mesh.GetSubsets().size() != 1 ||
      mesh.GetEndVertex() - mesh.GetFirstVertex() != kQuadVertices) {
    return false;
  }
  const cMeshSubset& subset = mesh.GetSubsets().front();
  const cIndexBuffer& indices = *mesh.GetIndexBuffer()->GetBuffer();
  if (subset.GetPrimitiveCount() * 3 != kQuadIndices || subset.GetStartIndex() + kQuadIndices > indices.IndexCount() ||
      (uint64_t(mesh.GetEndVertex()) * vertices->GetStride() > vertices->GetBuffer()->Length())) {
    return false;
  }
  for (uint32_t i = subset.GetStartIndex(); i < subset.GetStartIndex() + kQuadIndices; ++i) {
    if (indices.Index(i) >= kQuadVertices) return false;
  }
  return true;
}

bool cQuadBatch::DrawsAlike(const cMesh& first, const cMesh& other) {
  return first.GetEffect() == other.GetEffect() &&
         first.GetVertexBuffer()->GetFormat() == other.GetVertexBuffer()->GetFormat() &&
         first.GetVertexBuffer()->GetStride() == other.GetVertexBuffer()->GetStride() &&
         SameLayers(first.GetSubsets().front().GetLayers(), other.GetSubsets().front().GetLayers());
}

uint32_t cQuadBatch::Capacity() { return cEffect::QuadBatchCapacity(); }

void cQuadBatch::Clear() {
  mMeshes.clear();
  mWorlds.clear();
}

void cQuadBatch::Add(cMesh& mesh, const D3DXMATRIX& world) {
  mMeshes.push_back(&mesh);
  mWorlds.push_back(world);
}

bool cQuadBatch::Draw(const cColor& colour) {
  cRenderDevice* device = GetDevice();
  if (mMeshes.empty() || device == nullptr) return false;
  cMesh& first = *mMeshes.front();
  cDirectXShaderEffect& effect = *first.GetEffect();
  Stage();
  // The same products the quads' own draws would hand the effect.
  mWorldViewProjections.clear();
  for (const D3DXMATRIX& world : mWorlds) {
    GetGraphics()->SetWorld(world);
    mWorldViewProjections.push_back(WorldViewProjection);
  }
  mVertices.Bind();
  mIndices.Bind();
  effect.SetColor(colour);
  const cMeshSubset& subset = first.GetSubsets().front();
  subset.Bind(&effect);
  effect.NextPass();
  if (!effect.SetQuadBatch(mWorldViewProjections)) {
    effect.EndPass();
    return false;
  }
  const auto quads = uint32_t(mMeshes.size());
  cDirectXGraphics::CountDraw(quads * 2);
  device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, quads * kQuadVertices, 0, quads * 2);
  effect.EndPass();
  for (uint32_t stage = 1; stage < kStageCount; ++stage) UnbindTextureStage(stage);
  return true;
}

// Quad k's vertices go to 4k to 4k + 3, its indices move along by 4k.
void cQuadBatch::Stage() {
  const std::vector<cMesh*>& meshes = mMeshes;
  const cDirectXVertexBuffer& format = *meshes.front()->GetVertexBuffer();
  const uint32_t stride = format.GetStride();
  mVertexStaging.resize(meshes.size() * kQuadVertices * stride);
  mIndexStaging.resize(meshes.size() * kQuadIndices);
  for (size_t k = 0; k < meshes.size(); ++k) {
    const cMesh& mesh = *meshes[k];
    const std::vector<uint8_t>& bytes = mesh.GetVertexBuffer()->GetBuffer()->Bytes();
    std::memcpy(&mVertexStaging[k * kQuadVertices * stride], &bytes[size_t(mesh.GetFirstVertex()) * stride],
                kQuadVertices * stride);
    const cIndexBuffer& indices = *mesh.GetIndexBuffer()->GetBuffer();
    const uint32_t start = mesh.GetSubsets().front().GetStartIndex();
    for (uint32_t i = 0; i < kQuadIndices; ++i) {
      mIndexStaging[k * kQuadIndices + i] = uint16_t(indices.Index(start + i) + k * kQuadVertices);
    }
  }
  mVertices.SetFormat(format.GetFormat());
  mVertices.SetData(mVertexStaging.data(), uint32_t(meshes.size() * kQuadVertices));
  mIndices.SetData(mIndexStaging.data(), uint32_t(mIndexStaging.size()));
}
