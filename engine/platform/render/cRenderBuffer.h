#pragma once
// The CPU copy behind a vertex or index buffer: Lock hands out its bytes, Unlock marks them
// changed, and the GL buffer is created and refreshed from it on first use after a change.
// Buffers are filled on any thread; GL work happens on the GL thread.

#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"

class cRenderBuffer {
 public:
  cRenderBuffer(uint32_t length, uint32_t usage, D3DPOOL pool);
  virtual ~cRenderBuffer();
  cRenderBuffer(const cRenderBuffer&) = delete;
  cRenderBuffer& operator=(const cRenderBuffer&) = delete;

  // Locks size bytes from offset (size 0: to the end). Fails with a null pointer when the range
  // leaves the buffer or the buffer is already locked.
  HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
  HRESULT Unlock();

  uint32_t Length() const { return uint32_t(mBytes.size()); }
  uint32_t Usage() const { return mUsage; }
  D3DPOOL Pool() const { return mPool; }
  const std::vector<uint8_t>& Bytes() const { return mBytes; }

  // The GL buffer, created and brought up to date with the CPU copy. GL thread only. Uploads go
  // through the copy-write binding, which nothing else uses, so the array and element bindings
  // the device keeps stay as they are.
  uint32_t GlBuffer();

 private:
  std::vector<uint8_t> mBytes;
  uint32_t mUsage;
  D3DPOOL mPool;
  bool mLocked = false;
  bool mChanged = true;
  uint32_t mGlBuffer = 0;
};
