#pragma once
// The quad every post-effect pass draws: the four clip-space corners of the target with texture
// coordinates that cover the source once, in a static vertex buffer drawn over the device's quad
// index buffer. The effects' vertex shaders pass the corners through.

#include "source/core/cSingleton.h"
#include "source/directx/cDirectXVertexBuffer.h"

class cFullScreenQuad : public cSingletonService<cFullScreenQuad> {
 public:
  // Position (x, y, z) and one texture coordinate pair.
  static constexpr int32_t kFormat = 0x102;
  static constexpr uint32_t kVertexCount = 4;

  struct cVertex {
    float x, y, z, u, v;
  };
  static const cVertex kVertices[kVertexCount];

  // The process's quad.
  cFullScreenQuad();
  // A quad listed on the given exit list; one on a list other than the process's (a test's) is
  // what GetFullScreenQuad gives while it lives.
  explicit cFullScreenQuad(cSingletonList& list);
  ~cFullScreenQuad() override;

  // Two triangles with depth testing off for the draw; the z state is put back afterwards. The
  // vertices are made at the first draw, once the device exists.
  void Draw();

  const cDirectXVertexBuffer& GetVertexBuffer() const { return mVertices; }

 private:
  cDirectXVertexBuffer mVertices;
};

// The quad, created on first use.
inline cFullScreenQuad* GetFullScreenQuad() { return cFullScreenQuad::Instance(); }
