#pragma once
// The CPU copy behind a vertex or index buffer: Lock hands out its bytes, Unlock marks them
// changed, and the GL copy is created and refreshed from it on first use after a change.
// Buffers are filled on any thread; GL work happens on the GL thread. The upload takes the
// buffer's lock and skips a locked copy, so a draw reads the old bytes or the new ones, never a mix.
// A small buffer that is not dynamic and has been drawn unchanged moves its GL copy into a shared
// buffer of the pool (cGlBufferPool) between frames; should its bytes change after that, it
// takes a GL buffer of its own again, for good.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/GlResources.h"
#include "platform/render/cGlBufferPool.h"

class cRenderBuffer {
 public:
  // Where the GL copy's bytes are: a GL buffer and their offset in it.
  struct cGlCopy {
    uint32_t buffer = 0;
    uint32_t offset = 0;
  };

  // A place in the pool starts at a multiple of alignment.
  cRenderBuffer(uint32_t length, uint32_t usage, D3DPOOL pool, uint32_t alignment = 4);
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

  // The GL copy, created and brought up to date with the CPU copy. GL thread only. Uploads go
  // through the copy-write binding, which nothing else uses, so the array and element bindings
  // the device keeps stay as they are. A buffer that outlived the device it was drawn with is made
  // again from its copy in the current context.
  cGlCopy GlCopy();
  // True while the buffer's GL copy could move into the pool: it has one of its own, up to date.
  bool CouldShare() const;
  // True, once until the next Share, when the buffer could share: so a device that draws it many
  // times, or never presents, lists it for Share once.
  bool TakeShareNote();
  // Moves the GL copy into the pool when it still could. GL thread only, at a moment when no draw
  // is waiting to read the pool's buffers (between frames): writing them mid-frame would make the
  // driver finish those draws first.
  void Share();

 private:
  bool IsShared() const { return mShared.buffer != 0 && mShared.context == CurrentGlContext(); }
  // Leaves the pool with the changed bytes; false, keeping the shared copy, while they are locked.
  bool Unshare();
  void UploadUnlocked(uint32_t name);
  // Replaces the GL buffer's data with the bytes; the caller holds the lock.
  void WriteGlBuffer(uint32_t name);

  std::vector<uint8_t> mBytes;
  uint32_t mUsage;
  D3DPOOL mPool;
  uint32_t mAlignment;
  // Guards mLocked and the upload's read of mBytes; the bytes are written only while locked.
  std::mutex mLock;
  bool mLocked = false;
  // Set by an unlock after the bytes are written (release), read before the upload (acquire).
  std::atomic<bool> mChanged{true};
  cGlName mGlBuffer;
  cGlBufferPlace mShared;
  // Set once the bytes changed while shared: the buffer keeps a GL buffer of its own from then on.
  bool mChangesAfterSharing = false;
  bool mShareNoted = false;
};
