#pragma once
// The batch of a target_object: the meshes of its subtree that draw with the batch texture,
// merged into one vertex buffer and one index buffer in the target's own space and drawn with one
// indexed call. Each slot of the batch (a place in the sorted subtree list) remembers the object
// and the vertex range it wrote last frame; only slots whose object moved, changed colour, had its
// mesh animated or shifted to another place are written again, and the buffers are uploaded only
// after something was written. Indices are copied for every batched object every frame.
//
// The batch holds at most kVertexCapacity vertices and the index buffer's capacity of indices; an
// object that would not fit is drawn by the scene instead. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "source/directx/cDirectXIndexBuffer.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/emitter/cEmitterParticle.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/impl/cDrawList.h"

class cDirectXTexture;
class cGameObject;
class cMeshInstance;

class cTargetBatch {
 public:
  static constexpr uint32_t kVertexCapacity = 30000;
  // The index buffer's count; its capacity grows past it by the buffers' slack.
  static constexpr uint32_t kIndexCount = 30000;
  // Objects at most this opaque are not drawn at all.
  static constexpr float kMinAlpha = 0.0001f;
  static constexpr const char* kEffectName = "default_color";

  cTargetBatch() = default;
  cTargetBatch(const cTargetBatch&) = delete;
  cTargetBatch& operator=(const cTargetBatch&) = delete;

  // The effect "default_color", the named texture (none when the name is not registered: nothing
  // is batched), and buffers and staging of full capacity.
  void Setup(const std::string& textureName);

  // Batches the entries of the own list whose mesh draws with the batch texture and fits, and
  // hands the others to the scene list. toTarget takes world space into the target's space.
  void Build(const cDrawList& own, cDrawList& scene, const D3DXMATRIX& toTarget);
  // One indexed draw of the batch at the current world transform, unlit, with the texture on
  // stage 0 (through the effect's pass when shaders are available).
  void Draw();

  void SetTextureUpdate(bool on) { mTextureUpdate = on; }
  bool IsTextureUpdate() const { return mTextureUpdate; }

  uint32_t GetVertexCount() const { return mVertexCount; }
  uint32_t GetIndexCount() const { return mIndexCount; }
  std::span<const cEmitterVertex> GetVertices() const { return {mVertexStaging.data(), mVertexCount}; }
  std::span<const uint16_t> GetIndices() const { return {mIndexStaging.data(), mIndexCount}; }
  // The objects whose vertices the last Build wrote, in order.
  const std::vector<cGameObject*>& GetRebuilt() const { return mRebuilt; }
  // Uploads of each buffer since Setup.
  uint32_t GetVertexUploads() const { return mVertexUploads; }
  uint32_t GetIndexUploads() const { return mIndexUploads; }
  cResourceITexture* GetTexture() const { return mTexture.Get(); }
  const cDirectXVertexBuffer& GetVertexBuffer() const { return mVertices; }
  const cDirectXIndexBuffer& GetIndexBuffer() const { return mIndices; }

 private:
  // What a slot wrote last frame; a slot whose record differs is written again.
  struct cSlot {
    const cGameObject* object = nullptr;
    const cDirectXVertexBuffer* source = nullptr;
    uint32_t sourceFirst = 0;
    uint32_t base = 0;
    uint32_t count = 0;
    D3DXVECTOR2 uvOffset{0, 0};
  };

  // The mesh of the object when it draws with the batch texture, else null.
  cMeshInstance* BatchedMesh(cGameObject* object) const;
  bool Fits(const cMeshInstance& mesh) const;
  D3DXVECTOR2 UvOffsetOf(const cMeshInstance& mesh) const;
  // Writes the dirty parts of the object's vertices at the current vertex count.
  void WriteVertices(cGameObject& object, cMeshInstance& mesh, const D3DXMATRIX& toTarget,
                     const D3DXVECTOR2& uvOffset, uint8_t dirty);
  void AppendIndices(cMeshInstance& mesh, uint32_t base);
  void Upload(bool rebuilt);

  cTextureResourceRef mTexture;
  cEffectResourceRef mEffect;
  std::vector<cSlot> mSlots;
  std::vector<cEmitterVertex> mVertexStaging;
  std::vector<uint16_t> mIndexStaging;
  cDirectXVertexBuffer mVertices;
  cDirectXIndexBuffer mIndices;
  uint32_t mVertexCount = 0;
  uint32_t mIndexCount = 0;
  bool mTextureUpdate = false;
  std::vector<cGameObject*> mRebuilt;
  uint32_t mVertexUploads = 0;
  uint32_t mIndexUploads = 0;
};
