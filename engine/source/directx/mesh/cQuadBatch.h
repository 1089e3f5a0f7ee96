#pragma once
// Consecutive quads that draw alike but for their transform, joined into one draw: their
// vertices copied one after another into a buffer of the batch's own, their indices moved along,
// and each quad's world-view-projection handed to the effect's quad build of its program, which
// transforms every vertex by its own quad's matrix on the GPU exactly as a draw of that quad
// alone would. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "source/core/cColor.h"
#include "source/directx/cDirectXIndexBuffer.h"
#include "source/directx/cDirectXVertexBuffer.h"

class cDirectXShaderEffect;
class cIndexBuffer;
class cMesh;

class cQuadBatch {
 public:
  static constexpr uint32_t kQuadVertices = 4, kQuadIndices = 6;

  // Whether the mesh can join a batch: drawn through an effect that batches quads, four vertices
  // of a flexible format in its shared buffer, one subset of two triangles over them, no
  // controller but a flip-book's, not additive.
  static bool IsQuad(const cMesh& mesh);
  // Whether two quads draw alike: the same effect and vertex format, and layers of the same
  // textures with the same address modes and offsets.
  static bool DrawsAlike(const cMesh& first, const cMesh& other);
  // The most quads one Draw takes (0 when the driver cannot batch).
  static uint32_t Capacity();

  // Empties the batch.
  void Clear();
  // A new frame: its batches take their buffers from the first slot again.
  void BeginFrame() { mSlotsTaken = 0; }
  // Adds a quad (alike the first, at most Capacity) to be drawn at the world.
  void Add(cMesh& mesh, const D3DXMATRIX& world);
  // Adds a run of quads to be drawn at the world: quad q's vertices are 4q to 4q + 3 from the
  // first, its indices 6q to 6q + 5 from the start, each pointing into its own quad. False, with
  // nothing added, when the buffers do not hold them so.
  bool AddQuads(const cDirectXVertexBuffer& vertices, uint32_t firstVertex, uint32_t quads,
                const cDirectXIndexBuffer& indices, uint32_t startIndex, const D3DXMATRIX& world);
  // The quads added.
  uint32_t QuadCount() const { return uint32_t(mWorlds.size()); }
  // Draws the quads, tinted by the colour, in one draw, as their draws one after another would;
  // the world is left at the last one's. False, with nothing drawn, when the effect cannot draw
  // them so.
  bool Draw(const cColor& colour);
  // The same through the effect, with bindTextures binding its textures inside the pass.
  bool Draw(cDirectXShaderEffect& effect, const cColor& colour, const std::function<void()>& bindTextures);

 private:
  // A run of quads added: where its vertices and indices are read from.
  struct cRun {
    const cDirectXVertexBuffer* vertices = nullptr;
    uint32_t firstVertex = 0, quads = 0;
    const cIndexBuffer* indices = nullptr;
    uint32_t startIndex = 0;
  };

  // The buffers one batch of a frame draws from, and the bytes they were last given.
  struct cSlot {
    cDirectXVertexBuffer vertices;
    cDirectXIndexBuffer indices;
    std::vector<uint8_t> uploadedVertices;
    std::vector<uint16_t> uploadedIndices;
  };

  // Past this many batches in a frame the slots are taken again from the first.
  static constexpr size_t kMostSlots = 64;

  void Stage();
  cSlot& NextSlot();
  void UploadVertices(cSlot& slot, int32_t format);
  void UploadIndices(cSlot& slot);

  cMesh* mFirstMesh = nullptr;
  std::vector<cRun> mRuns;
  // One world per quad.
  std::vector<D3DXMATRIX> mWorlds;

  // The k-th batch of a frame draws from slot k. So a batch never rewrites a buffer that an earlier
  // draw of the frame reads from, which would make the driver finish that draw first, and a batch
  // that holds what it held the frame before uploads nothing.
  std::vector<std::unique_ptr<cSlot>> mSlots;
  size_t mSlotsTaken = 0;
  cSlot* mSlot = nullptr;
  std::vector<uint8_t> mVertexStaging;
  std::vector<uint16_t> mIndexStaging;
  std::vector<D3DXMATRIX> mWorldViewProjections;
};
