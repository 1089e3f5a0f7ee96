#pragma once
// A vertex buffer: a CPU-backed byte store with the flexible vertex format it was created with
// (0 when a declaration describes its vertices).

#include "platform/render/cRenderBuffer.h"

class cVertexBuffer : public cRenderBuffer {
 public:
  cVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool)
      : cRenderBuffer(length, usage, pool), mFvf(fvf) {}

  uint32_t Fvf() const { return mFvf; }

 private:
  uint32_t mFvf;
};
