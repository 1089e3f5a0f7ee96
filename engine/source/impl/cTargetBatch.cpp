#include "source/impl/cTargetBatch.h"

#include <cstring>

#include "platform/render/ColorPacking.h"
#include "platform/render/cVertexDeclaration.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/shader/cDirectXShaderEffect.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGraphicsModel.h"

namespace {

constexpr uint32_t kPositionBytes = 12, kDiffuseBytes = 4, kTexCoordBytes = 8;
constexpr int32_t kAbsent = -1;
// Beside the mesh's change bits: the colour is written again.
constexpr uint8_t kColourDirty = 8;

// Where the parts the batch copies lie in a mesh's vertex; a part that would reach past the
// vertex counts as absent.
struct cSourceLayout {
  uint32_t stride = 0;
  int32_t position = kAbsent;
  int32_t diffuse = kAbsent;
  int32_t texCoord = kAbsent;
};

int32_t OffsetWithin(const cDirectXVertexBuffer& buffer, uint32_t component, uint32_t bytes) {
  const uint32_t offset = buffer.GetComponentOffset(component);
  return offset + bytes <= buffer.GetStride() ? int32_t(offset) : kAbsent;
}

cSourceLayout SourceLayoutOf(const cDirectXVertexBuffer& buffer) {
  cSourceLayout layout;
  layout.stride = buffer.GetStride();
  bool position = false, diffuse = false, texCoord = false;
  if (buffer.GetFormat() == cDirectXVertexBuffer::kDeclarationFormat) {
    // Declared vertices are stored as FLOAT2 and FLOAT3 elements only: never a colour.
    if (const cVertexDeclaration* declaration = buffer.GetDeclaration().get()) {
      position = declaration->HasSlot(cVertexDeclaration::kPositionSlot);
      texCoord = declaration->HasTexCoord(0);
    }
  } else {
    const uint32_t fvf = uint32_t(buffer.GetFormat());
    position = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZ;
    diffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    texCoord = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT >= 1;
  }
  if (position) layout.position = OffsetWithin(buffer, D3DFVF_XYZ, kPositionBytes);
  if (diffuse) layout.diffuse = OffsetWithin(buffer, D3DFVF_DIFFUSE, kDiffuseBytes);
  if (texCoord) layout.texCoord = OffsetWithin(buffer, D3DFVF_TEX1, kTexCoordBytes);
  return layout;
}

// A row vector through the matrix, translation added.
void TransformPoint(const float* in, const D3DXMATRIX& m, cEmitterVertex& out) {
  out.x = in[0] * m._11 + in[1] * m._21 + in[2] * m._31 + m._41;
  out.y = in[0] * m._12 + in[1] * m._22 + in[2] * m._32 + m._42;
  out.z = in[0] * m._13 + in[1] * m._23 + in[2] * m._33 + m._43;
}

}  // namespace

void cTargetBatch::Setup(const std::string& textureName) {
  mEffect.Assign(kEffectName);
  mTexture.Assign(textureName);
  mVertices.SetFormat(kEmitterVertexFormat);
  mVertices.Reserve(kVertexCapacity);
  mIndices.SetCount(kIndexCount);
  mVertexStaging.assign(kVertexCapacity, cEmitterVertex{});
  mIndexStaging.assign(mIndices.GetCapacity(), 0);
  mSlots.clear();
  mVertexCount = mIndexCount = 0;
}

cMeshInstance* cTargetBatch::BatchedMesh(cGameObject* object) const {
  const cDirectXTexture* batchTexture = mTexture ? mTexture->GetTexture() : nullptr;
  cGraphicsModel* model = object->GetModel();
  if (batchTexture == nullptr || model == nullptr) return nullptr;
  cMeshInstance* mesh = model->GetMeshInstance();
  if (mesh == nullptr || !mesh->GetMesh() || mesh->GetSubsets().empty() || mesh->GetVertexBuffer() == nullptr) {
    return nullptr;
  }
  return mesh->GetSubsets().front().GetLayerTexture(0) == batchTexture ? mesh : nullptr;
}

// The first subset's texture offset, taken into the texture coordinates while the mesh animates
// its texture or texture_update is on.
D3DXVECTOR2 cTargetBatch::UvOffsetOf(const cMeshInstance& mesh) const {
  const cMeshController* controller = mesh.GetController();
  if ((controller != nullptr && controller->IsTextureAnimation()) || mTextureUpdate) {
    return mesh.GetSubsets().front().GetTextureOffset();
  }
  return {0, 0};
}

bool cTargetBatch::Fits(const cMeshInstance& mesh) const {
  const uint64_t vertices = uint64_t{mVertexCount} + (mesh.GetEndVertex() - mesh.GetFirstVertex());
  const uint64_t indices = uint64_t{mIndexCount} + mesh.GetMesh()->indices.Count();
  return vertices <= mVertexStaging.size() && indices <= mIndexStaging.size();
}

// A slot is written again when it holds another object, another mesh range or sits at another
// place than last frame, or when any earlier slot was: everything after a change may have moved.
// Its texture coordinates are written again also when the offset taken into them moved (an object
// made where a deleted one lived, the same mesh with another offset, looks like the same slot).
void cTargetBatch::Build(const cDrawList& own, cDrawList& scene, const D3DXMATRIX& toTarget) {
  mVertexCount = mIndexCount = 0;
  mRebuilt.clear();
  mSlots.resize(own.size());
  bool earlierChanged = false;
  for (size_t i = 0; i < own.size(); ++i) {
    cGameObject* object = own[i].object;
    if (object->GetEffectiveColor().a < kMinAlpha) continue;
    cMeshInstance* mesh = BatchedMesh(object);
    if (mesh == nullptr || !Fits(*mesh)) {
      earlierChanged = earlierChanged || mSlots[i].object != object || mSlots[i].source != nullptr;
      mSlots[i] = {object, nullptr, 0, 0, 0, {0, 0}};
      scene.push_back(own[i]);
      continue;
    }
    const cSlot now{object, mesh->GetVertexBuffer(), mesh->GetFirstVertex(), mVertexCount,
                     mesh->GetEndVertex() - mesh->GetFirstVertex(), UvOffsetOf(*mesh)};
    const cSlot& last = mSlots[i];
    const bool changed = earlierChanged || last.object != now.object || last.source != now.source ||
                         last.sourceFirst != now.sourceFirst || last.base != now.base || last.count != now.count;
    earlierChanged = changed;
    const bool offsetMoved = last.uvOffset.x != now.uvOffset.x || last.uvOffset.y != now.uvOffset.y;
    mSlots[i] = now;

    const uint8_t meshChanges = mesh->GetChangeFlags();
    uint8_t dirty = 0;
    if (changed || object->IsWorldChanged() || (meshChanges & cMeshInstance::kChangedPositions)) {
      dirty |= cMeshInstance::kChangedPositions;
    }
    if (changed || offsetMoved || (meshChanges & cMeshInstance::kChangedTexCoords)) {
      dirty |= cMeshInstance::kChangedTexCoords;
    }
    if (changed || object->IsColorChanged()) dirty |= kColourDirty;
    if (dirty != 0) WriteVertices(*object, *mesh, toTarget, now.uvOffset, dirty);
    AppendIndices(*mesh, now.base);
    mVertexCount += now.count;
  }
  Upload(!mRebuilt.empty());
}

// The object's and the mesh's change marks are consumed here: what they marked is now written.
// A controller brings its pose into the mesh's vertices first, as it would before a draw.
void cTargetBatch::WriteVertices(cGameObject& object, cMeshInstance& mesh, const D3DXMATRIX& toTarget,
                                 const D3DXVECTOR2& uvOffset, uint8_t dirty) {
  object.ClearWorldChanged();
  object.ClearColorChanged();
  mesh.ClearChangeFlags();
  mRebuilt.push_back(&object);

  D3DXMATRIX toBatch;
  D3DXMatrixMultiply(&toBatch, &object.GetWorldMatrix(), &toTarget);
  const cColor& colour = object.GetEffectiveColor();
  const uint32_t packed = PackColor(colour.a, colour.r, colour.g, colour.b);
  cMeshController* controller = mesh.GetController();
  if (controller != nullptr) controller->BeforeDraw(mesh.GetEffect());

  const cSourceLayout layout = SourceLayoutOf(*mesh.GetVertexBuffer());
  const auto* source = static_cast<const uint8_t*>(mesh.LockVertices());
  if (source == nullptr) return;
  const uint32_t count = mesh.GetEndVertex() - mesh.GetFirstVertex();
  cEmitterVertex* target = mVertexStaging.data() + mVertexCount;
  for (uint32_t k = 0; k < count; ++k, source += layout.stride) {
    cEmitterVertex& vertex = target[k];
    if ((dirty & cMeshInstance::kChangedPositions) && layout.position != kAbsent) {
      float position[3];
      std::memcpy(position, source + layout.position, sizeof(position));
      TransformPoint(position, toBatch, vertex);
    }
    if (dirty & kColourDirty) {
      vertex.color = packed;
      if (layout.diffuse != kAbsent) std::memcpy(&vertex.color, source + layout.diffuse, sizeof(vertex.color));
    }
    if (dirty & cMeshInstance::kChangedTexCoords) {
      vertex.u = vertex.v = 0;
      if (layout.texCoord != kAbsent) {
        float uv[2];
        std::memcpy(uv, source + layout.texCoord, sizeof(uv));
        vertex.u = uv[0] + uvOffset.x;
        vertex.v = uv[1] + uvOffset.y;
      }
    }
  }
  mesh.UnlockVertices();
}

// The mesh's indices count from its first vertex; the batch's from the object's first one.
void cTargetBatch::AppendIndices(cMeshInstance& mesh, uint32_t base) {
  const uint32_t count = mesh.GetMesh()->indices.Count();
  const uint16_t* indices = mesh.LockIndices();
  if (indices == nullptr) return;
  for (uint32_t k = 0; k < count; ++k) mIndexStaging[mIndexCount + k] = uint16_t(indices[k] + base);
  mesh.UnlockIndices();
  mIndexCount += count;
}

// The index buffer keeps its capacity: only the used part is replaced.
void cTargetBatch::Upload(bool rebuilt) {
  if (!rebuilt) return;
  if (mVertexCount > 0) {
    mVertices.SetData(mVertexStaging.data(), mVertexCount);
    ++mVertexUploads;
  }
  if (mIndexCount > 0) {
    mIndices.SetCount(mIndexCount);
    if (uint16_t* target = mIndices.Lock(0, mIndexCount)) {
      std::memcpy(target, mIndexStaging.data(), size_t{mIndexCount} * sizeof(uint16_t));
      mIndices.Unlock();
    }
    ++mIndexUploads;
  }
}

void cTargetBatch::Draw() {
  if (mIndexCount == 0) return;
  cDirectXGraphics& graphics = *GetGraphics();
  const bool lighting = graphics.IsLightingEnabled();
  graphics.EnableLighting(false);
  if (graphics.GetTextureFilter() == D3DTEXF_POINT) graphics.SetTextureFilter(D3DTEXF_LINEAR);
  mIndices.Bind();
  cDirectXTexture* texture = mTexture ? mTexture->GetTexture() : nullptr;
  // The texture offsets are in the vertices already.
  if (texture != nullptr) texture->SetTextureOffset(0, 0);
  cDirectXShaderEffect* effect = ShadersAvailable && mEffect ? mEffect->GetEffect() : nullptr;
  if (effect != nullptr) {
    effect->NextPass();
    effect->SetTexture(0, texture, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  } else if (texture != nullptr) {
    texture->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  }
  mVertices.Bind();
  graphics.DrawIndexed(mVertexCount, mIndexCount / 3);
  if (effect != nullptr) effect->EndPass();
  graphics.EnableLighting(lighting);
}
