#pragma once
// The CPU copy behind a vertex or index buffer: Lock hands out its bytes, Unlock marks them
// changed, and the GL buffer is created and refreshed from it on first use after a change.
// Buffers are filled on any thread; GL work happens on the GL thread. The upload takes the
// buffer's lock and skips a locked copy, so a draw reads the old bytes or the new ones, never a mix.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/GlResources.h"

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
  // the device keeps stay as they are. A buffer that outlived the device it was drawn with is made
  // again from its copy in the current context.
  uint32_t GlBuffer();

 private:
  void UploadUnlocked(uint32_t name);

  std::vector<uint8_t> mBytes;
  uint32_t mUsage;
  D3DPOOL mPool;
  // Guards mLocked and the upload's read of mBytes; the bytes are written only while locked.
  std::mutex mLock;
  bool mLocked = false;
  // Set by an unlock after the bytes are written (release), read before the upload (acquire).
  std::atomic<bool> mChanged{true};
  cGlName mGlBuffer;
};
