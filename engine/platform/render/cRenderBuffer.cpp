/*
 * Keeps a buffer's bytes in memory and mirrors them into GL on demand. Lock and Unlock, on any
 * thread, hand out mBytes under mLock and set mChanged on unlock. GlCopy, on the GL thread,
 * returns where the bytes are in GL: the pool place while shared and unchanged, otherwise the
 * buffer's own GL buffer, uploading first when changed and not locked. Share moves an up-to-date
 * own copy into a pool place and deletes the own buffer; Unshare takes an own buffer again once
 * the bytes change, and mChangesAfterSharing keeps it out of the pool from then on.
 */
#include "platform/render/cRenderBuffer.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"

cRenderBuffer::cRenderBuffer(uint32_t length, uint32_t usage, D3DPOOL pool, uint32_t alignment)
    : mBytes(length, 0), mUsage(usage), mPool(pool), mAlignment(alignment) {
  // Default-pool buffers are counted; the device's Reset fails while more than its back buffer is
  // counted.
  if (mPool == D3DPOOL_DEFAULT) AddDefaultPoolResource(1);
}

cRenderBuffer::~cRenderBuffer() {
  if (mPool == D3DPOOL_DEFAULT) AddDefaultPoolResource(-1);
  // Give ignores an empty place and a place of another context.
  cGlBufferPool::Get().Give(mShared);
  mGlBuffer.Delete(eGlObject::Buffer);
}

HRESULT cRenderBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  if (data == nullptr) return D3DERR_INVALIDCALL;
  *data = nullptr;
  // Size 0 means up to the end: length 100, offset 40 gives 60. With offset outside, size stays 0
  // and the check below fails.
  if (size == 0 && offset < Length()) size = Length() - offset;
  std::lock_guard lock(mLock);
  // The range test subtracts rather than adds, so offset + size cannot overflow; a second lock
  // before the unlock fails.
  if (mLocked || size == 0 || offset >= Length() || size > Length() - offset) return D3DERR_INVALIDCALL;
  mLocked = true;
  *data = mBytes.data() + offset;
  return D3D_OK;
}

HRESULT cRenderBuffer::Unlock() {
  std::lock_guard lock(mLock);
  if (!mLocked) return D3DERR_INVALIDCALL;
  mLocked = false;
  mChanged.store(true, std::memory_order_release);
  return D3D_OK;
}

cRenderBuffer::cGlCopy cRenderBuffer::GlCopy() {
  // Changed bytes while shared go through Unshare; when it fails because the bytes are locked, the
  // draw still reads the old bytes in the pool place.
  if (IsShared() && (!mChanged.load(std::memory_order_acquire) || !Unshare()))
    return {mShared.buffer, mShared.offset};
  // A place of a context that has gone went with it.
  if (!IsShared()) mShared = {};
  GLuint name = mGlBuffer.Get();
  // No GL buffer yet: one is made and marked changed, so it is filled just below.
  if (name == 0) {
    glGenBuffers(1, &name);
    mGlBuffer.Set(name);
    mChanged = true;
  }
  // UploadUnlocked checks the flag again under the lock, since an unlock may land in between.
  if (mChanged.load(std::memory_order_acquire)) UploadUnlocked(name);
  return {name, 0};
}

bool cRenderBuffer::CouldShare() const {
  // Not dynamic, never changed while shared, small enough for the pool, not shared already, with
  // an own GL buffer whose bytes are current.
  return (mUsage & D3DUSAGE_DYNAMIC) == 0 && !mChangesAfterSharing && Length() <= cGlBufferPool::kMostBytes &&
         !IsShared() && mGlBuffer.Get() != 0 && !mChanged.load(std::memory_order_acquire);
}

bool cRenderBuffer::TakeShareNote() {
  if (mShareNoted || !CouldShare()) return false;
  mShareNoted = true;
  return true;
}

void cRenderBuffer::Share() {
  // The note is cleared first, so a buffer that cannot share now may be listed again later.
  mShareNoted = false;
  if (!CouldShare()) return;
  std::lock_guard lock(mLock);
  // Checked again under the lock: another thread may have locked or changed the bytes since
  // CouldShare.
  if (mLocked || mChanged) return;
  const cGlBufferPlace place = cGlBufferPool::Get().Take(Length(), mAlignment);
  // The pool gave no place; the buffer keeps its own GL copy.
  if (place.buffer == 0) return;
  glBindBuffer(GL_COPY_WRITE_BUFFER, place.buffer);
  glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(place.offset), GLsizeiptr(mBytes.size()), mBytes.data());
  mShared = place;
  // The own buffer goes only once its bytes are in the pool place.
  mGlBuffer.Delete(eGlObject::Buffer);
}

// The new bytes go to a buffer of the buffer's own, in the same step as the shared place is
// given up, so a lock taken in between cannot leave the draw without bytes.
bool cRenderBuffer::Unshare() {
  std::lock_guard lock(mLock);
  // Locked bytes are mid-write; the shared place stays so the draw has whole bytes.
  if (mLocked) return false;
  GLuint name = 0;
  glGenBuffers(1, &name);
  mGlBuffer.Set(name);
  // Cleared under the lock: no Lock can begin while it is held, so the bytes written next are the
  // ones unlocked last.
  mChanged = false;
  WriteGlBuffer(name);
  cGlBufferPool::Get().Give(mShared);
  mShared = {};
  // From here on CouldShare is false for good.
  mChangesAfterSharing = true;
  return true;
}

// A copy locked now is being written; the buffer keeps its last bytes until the unlock.
void cRenderBuffer::UploadUnlocked(uint32_t name) {
  std::lock_guard lock(mLock);
  // Locked bytes are skipped until the unlock; unchanged ones were already uploaded.
  if (mLocked || !mChanged) return;
  mChanged = false;
  WriteGlBuffer(name);
}

void cRenderBuffer::WriteGlBuffer(uint32_t name) {
  // Dynamic buffers are sent with the dynamic hint, all others as static.
  GLenum hint = (mUsage & D3DUSAGE_DYNAMIC) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBindBuffer(GL_COPY_WRITE_BUFFER, name);
  glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(mBytes.size()), mBytes.data(), hint);
}
