#pragma once
// An index buffer of 16-bit indices, CPU-backed like every buffer of the layer.

#include "platform/render/cRenderBuffer.h"

class cIndexBuffer : public cRenderBuffer {
 public:
  cIndexBuffer(uint32_t length, uint32_t usage, D3DPOOL pool) : cRenderBuffer(length, usage, pool) {}

  uint32_t IndexCount() const { return Length() / 2; }
  uint16_t Index(uint32_t i) const { return uint16_t(Bytes()[2 * i] | Bytes()[2 * i + 1] << 8); }
};
