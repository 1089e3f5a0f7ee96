#pragma once
// A vertex buffer: a CPU-backed byte store with the flexible vertex format it was created with
// (0 when a declaration describes its vertices).

#include <algorithm>

#include "platform/render/cRenderBuffer.h"
#include "platform/render/cVertexDeclaration.h"

class cVertexBuffer : public cRenderBuffer {
 public:
  // In the pool a vertex buffer starts on a whole vertex of its format, so draws can reach it by
  // a vertex number.
  cVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool)
      : cRenderBuffer(length, usage, pool, fvf != 0 ? std::max(D3DXGetFVFVertexSize(fvf), 4u) : 16),
        mFvf(fvf) {}

  uint32_t Fvf() const { return mFvf; }

 private:
  uint32_t mFvf;
};
