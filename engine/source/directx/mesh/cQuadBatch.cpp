/*
 * Draws many single-quad meshes that look alike as one indexed draw, through an effect that
 * batches quads. IsQuad tests whether a mesh fits, and DrawsAlike whether it can join the batch
 * its first mesh started; callers check both before Add, which does not check them. Add and
 * AddQuads record runs of quads with one world matrix per quad, and Clear empties the batch. Draw
 * stages all runs into contiguous vertex and index arrays and uploads them to the next slot of a
 * ring of device buffers, skipping what the slot already holds. It then gives the effect one
 * world-view-projection per quad and issues a single DrawIndexedPrimitive.
 */
#include "source/directx/mesh/cQuadBatch.h"

#include <algorithm>
#include <cstring>

#include "platform/render/cEffect.h"
#include "platform/render/cIndexBuffer.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cVertexBuffer.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/cMesh.h"
#include "source/directx/mesh/cMeshController.h"
#include "source/directx/shader/cDirectXShaderEffect.h"

namespace {

bool SameLayer(const cMaterialLayer& a, const cMaterialLayer& b) {
  // Offsets are compared bytewise, so 0.0 and -0.0 differ and a NaN offset equals itself; layers
  // batch only when the bits agree.
  return a.GetTexture() == b.GetTexture() && a.addressU == b.addressU && a.addressV == b.addressV &&
         std::memcmp(&a.offsetU, &b.offsetU, sizeof a.offsetU) == 0 &&
         std::memcmp(&a.offsetV, &b.offsetV, sizeof a.offsetV) == 0;
}

bool SameLayers(const cMaterialLayers* a, const cMaterialLayers* b) {
  // Copies of one instance share one list and match here at once.
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->GetLayers().size() != b->GetLayers().size()) return false;
  for (size_t i = 0; i < a->GetLayers().size(); ++i) {
    if (!SameLayer(a->GetLayers()[i], b->GetLayers()[i])) return false;
  }
  return true;
}

// A flip-book shows its frame through its layers' offsets alone, which DrawsAlike compares; any
// other controller changes the draw in ways a batch cannot see.
bool DrawsAsItsLayers(const cMeshController* controller) {
  // Example: a morph controller needs private vertices, so its mesh never batches.
  return controller == nullptr || (controller->IsTextureAnimation() && !controller->NeedsPrivateVertices());
}

}  // namespace

bool cQuadBatch::IsQuad(const cMesh& mesh) {
  const cDirectXVertexBuffer* vertices = mesh.GetVertexBuffer();
  const cDirectXShaderEffect* effect = mesh.GetEffect();
  // Each test rules out a draw the batch cannot reproduce; the buffers checked here are
  // dereferenced later without further checks.
  if (vertices == nullptr || vertices->GetBuffer() == nullptr || mesh.GetIndexBuffer() == nullptr ||
      mesh.GetIndexBuffer()->GetBuffer() == nullptr || effect == nullptr || !effect->BatchesQuads() ||
      !DrawsAsItsLayers(mesh.GetController()) || mesh.GetPrivateVertices() != nullptr || mesh.IsAdditive() ||
      vertices->GetFormat() == cDirectXVertexBuffer::kDeclarationFormat || mesh.GetSubsets().size() != 1 ||
      mesh.GetEndVertex() - mesh.GetFirstVertex() != kQuadVertices) {
    return false;
  }
  const cMeshSubset& subset = mesh.GetSubsets().front();
  const cIndexBuffer& indices = *mesh.GetIndexBuffer()->GetBuffer();
  // The subset must draw exactly one quad's indices within the index list, and the mesh's vertices
  // must lie inside the buffer's bytes; the product is widened to 64 bits so a large end vertex
  // cannot wrap.
  if (subset.GetPrimitiveCount() * 3 != kQuadIndices || subset.GetStartIndex() + kQuadIndices > indices.IndexCount() ||
      (uint64_t(mesh.GetEndVertex()) * vertices->GetStride() > vertices->GetBuffer()->Length())) {
    return false;
  }
  // Indices are relative to the mesh's first vertex and must stay within the quad, so Stage can
  // move them to the quad's place in the batch.
  for (uint32_t i = subset.GetStartIndex(); i < subset.GetStartIndex() + kQuadIndices; ++i) {
    if (indices.Index(i) >= kQuadVertices) return false;
  }
  return true;
}

bool cQuadBatch::DrawsAlike(const cMesh& first, const cMesh& other) {
  // Only the first subset is compared, as IsQuad allows just one; both meshes must already pass
  // IsQuad, since their vertex buffers are dereferenced here.
  return first.GetEffect() == other.GetEffect() &&
         first.GetVertexBuffer()->GetFormat() == other.GetVertexBuffer()->GetFormat() &&
         first.GetVertexBuffer()->GetStride() == other.GetVertexBuffer()->GetStride() &&
         SameLayers(first.GetSubsets().front().GetLayers(), other.GetSubsets().front().GetLayers());
}

uint32_t cQuadBatch::Capacity() { return cEffect::QuadBatchCapacity(); }

void cQuadBatch::Clear() {
  mFirstMesh = nullptr;
  mRuns.clear();
  mWorlds.clear();
}

void cQuadBatch::Add(cMesh& mesh, const D3DXMATRIX& world) {
  // The first mesh added since Clear supplies the effect and the layers the whole batch draws
  // with.
  if (mWorlds.empty()) mFirstMesh = &mesh;
  // One quad per mesh, taken from the mesh's first vertex and its subset's start index.
  AddQuads(*mesh.GetVertexBuffer(), mesh.GetFirstVertex(), 1, *mesh.GetIndexBuffer(),
           mesh.GetSubsets().front().GetStartIndex(), world);
}

bool cQuadBatch::AddQuads(const cDirectXVertexBuffer& vertices, uint32_t firstVertex, uint32_t quads,
                          const cDirectXIndexBuffer& indices, uint32_t startIndex, const D3DXMATRIX& world) {
  const cVertexBuffer* vertexBytes = vertices.GetBuffer().get();
  const cIndexBuffer* indexBytes = indices.GetBuffer().get();
  // Products are widened to 64 bits before they are compared with the buffer length and index
  // count, so huge counts fail the check instead of wrapping.
  if (quads == 0 || vertexBytes == nullptr || indexBytes == nullptr ||
      (uint64_t(firstVertex) + uint64_t(quads) * kQuadVertices) * vertices.GetStride() > vertexBytes->Length() ||
      uint64_t(startIndex) + uint64_t(quads) * kQuadIndices > indexBytes->IndexCount()) {
    return false;
  }
  for (uint32_t i = 0; i < quads * kQuadIndices; ++i) {
    // Quad i / kQuadIndices must index only its own vertices: subtracting its base (quad number
    // times kQuadVertices) must leave a value below kQuadVertices.
    if (indexBytes->Index(startIndex + i) - (i / kQuadIndices) * kQuadVertices >= kQuadVertices) return false;
  }
  mRuns.push_back({&vertices, firstVertex, quads, indexBytes, startIndex});
  // One matrix per quad, in the order Stage lays the quads out.
  mWorlds.insert(mWorlds.end(), quads, world);
  return true;
}

bool cQuadBatch::Draw(const cColor& colour) {
  // A batch filled only through AddQuads has no first mesh, so this overload draws nothing for it.
  if (mFirstMesh == nullptr || mFirstMesh->GetEffect() == nullptr) return false;
  const cMeshSubset& subset = mFirstMesh->GetSubsets().front();
  cDirectXShaderEffect& effect = *mFirstMesh->GetEffect();
  // Textures come from the first mesh's only subset, which DrawsAlike matched against the others.
  return Draw(effect, colour, [&] { subset.Bind(&effect); });
}

bool cQuadBatch::Draw(cDirectXShaderEffect& effect, const cColor& colour, const std::function<void()>& bindTextures) {
  cRenderDevice* device = GetDevice();
  if (mRuns.empty() || device == nullptr) return false;
  Stage();
  // The same products the quads' own draws would hand the effect.
  mWorldViewProjections.clear();
  for (size_t quad = 0; quad < mWorlds.size(); ++quad) {
    // SetWorld runs only when the matrix bits change; WorldViewProjection is read after it as the
    // product for that quad, and the device world is left at the last quad's matrix.
    if (quad == 0 || std::memcmp(&mWorlds[quad], &mWorlds[quad - 1], sizeof(D3DXMATRIX)) != 0) {
      GetGraphics()->SetWorld(mWorlds[quad]);
    }
    mWorldViewProjections.push_back(WorldViewProjection);
  }
  mSlot->vertices.Bind();
  mSlot->indices.Bind();
  effect.SetColor(colour);
  bindTextures();
  // The pass is opened before SetQuadBatch and closed on both outcomes, so a refused batch still
  // ends its pass.
  effect.NextPass();
  if (!effect.SetQuadBatch(mWorldViewProjections)) {
    effect.EndPass();
    return false;
  }
  const auto quads = QuadCount();
  cDirectXGraphics::CountDraw(quads * 2);
  // One triangle list over quads times kQuadVertices vertices from base 0, with two triangles per
  // quad.
  device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, quads * kQuadVertices, 0, quads * 2);
  effect.EndPass();
  // Stages from 1 up are unbound after the draw; stage 0 keeps its texture.
  for (uint32_t stage = 1; stage < kStageCount; ++stage) UnbindTextureStage(stage);
  return true;
}

// Quad k's vertices go to 4k to 4k + 3, its indices move along by 4k.
void cQuadBatch::Stage() {
  // Every run is staged with the first run's stride and format, which is why the meshes added must
  // share them.
  const cDirectXVertexBuffer& format = *mRuns.front().vertices;
  const uint32_t stride = format.GetStride();
  mVertexStaging.resize(size_t(QuadCount()) * kQuadVertices * stride);
  mIndexStaging.resize(size_t(QuadCount()) * kQuadIndices);
  size_t k = 0;
  for (const cRun& run : mRuns) {
    const std::vector<uint8_t>& bytes = run.vertices->GetBuffer()->Bytes();
    // A run's quads lie next to each other in its source buffer, so one copy moves them all.
    std::memcpy(&mVertexStaging[k * kQuadVertices * stride], &bytes[size_t(run.firstVertex) * stride],
                size_t(run.quads) * kQuadVertices * stride);
    for (uint32_t q = 0; q < run.quads; ++q, ++k) {
      for (uint32_t i = 0; i < kQuadIndices; ++i) {
        // Example: at batch position k = 5, a quad-relative index of 2 becomes 2 + 5 ×
        // kQuadVertices.
        const uint32_t index = run.indices->Index(run.startIndex + q * kQuadIndices + i) - q * kQuadVertices;
        mIndexStaging[k * kQuadIndices + i] = uint16_t(index + k * kQuadVertices);
      }
    }
  }
  // Each Draw takes the next slot of the ring, so consecutive batches write to different buffers.
  mSlot = &NextSlot();
  UploadVertices(*mSlot, format.GetFormat());
  UploadIndices(*mSlot);
}

cQuadBatch::cSlot& cQuadBatch::NextSlot() {
  // After kMostSlots draws the ring wraps to slot 0; slots are created on first use and then kept.
  if (mSlotsTaken == kMostSlots) mSlotsTaken = 0;
  if (mSlotsTaken == mSlots.size()) mSlots.push_back(std::make_unique<cSlot>());
  return *mSlots[mSlotsTaken++];
}

void cQuadBatch::UploadVertices(cSlot& slot, int32_t format) {
  // A format change drops the record of what was uploaded, which forces a rewrite.
  if (slot.vertices.GetFormat() != format) {
    slot.vertices.SetFormat(format);
    slot.uploadedVertices.clear();
  }
  // The upload is skipped only when the slot's contents survive, its count matches and its last
  // upload has the same bytes; contents lost to a device reset always force a rewrite.
  const bool held = !slot.vertices.IsContentsLost() && slot.vertices.GetCount() == QuadCount() * kQuadVertices &&
                    slot.uploadedVertices == mVertexStaging;
  if (held) return;
  slot.vertices.SetData(mVertexStaging.data(), uint32_t(QuadCount() * kQuadVertices));
  slot.uploadedVertices = mVertexStaging;
}

// Quads mostly share one index pattern, so a batch's indices are mostly the start of what its
// slot holds: the buffer is only written when they are not, and then only grows, since batches
// of other lengths taking the slot would otherwise make it anew.
void cQuadBatch::UploadIndices(cSlot& slot) {
  const std::vector<uint16_t>& held = slot.uploadedIndices;
  // Example: a slot holding indices for 8 quads serves a 3-quad batch untouched when the first 3
  // quads' indices are the same.
  if (mIndexStaging.size() <= held.size() && std::equal(mIndexStaging.begin(), mIndexStaging.end(), held.begin())) {
    return;
  }
  const auto count = uint32_t(mIndexStaging.size());
  slot.indices.SetCount(count);
  uint16_t* target = slot.indices.Lock(0, count);
  if (target == nullptr) {
    // A failed lock clears the record, so the next batch on this slot writes its indices again.
    slot.uploadedIndices.clear();
    return;
  }
  std::memcpy(target, mIndexStaging.data(), size_t(count) * sizeof(uint16_t));
  slot.indices.Unlock();
  slot.uploadedIndices = mIndexStaging;
}
