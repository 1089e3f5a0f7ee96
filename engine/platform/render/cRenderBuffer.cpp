#include "platform/render/cRenderBuffer.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"

cRenderBuffer::cRenderBuffer(uint32_t length, uint32_t usage, D3DPOOL pool)
    : mBytes(length, 0), mUsage(usage), mPool(pool) {
  if (mPool == D3DPOOL_DEFAULT) AddDefaultPoolResource(1);
}

cRenderBuffer::~cRenderBuffer() {
  if (mPool == D3DPOOL_DEFAULT) AddDefaultPoolResource(-1);
  mGlBuffer.Delete(eGlObject::Buffer);
}

HRESULT cRenderBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  if (data == nullptr) return D3DERR_INVALIDCALL;
  *data = nullptr;
  if (size == 0 && offset < Length()) size = Length() - offset;
  std::lock_guard lock(mLock);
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

uint32_t cRenderBuffer::GlBuffer() {
  GLuint name = mGlBuffer.Get();
  if (name == 0) {
    glGenBuffers(1, &name);
    mGlBuffer.Set(name);
    mChanged = true;
  }
  if (mChanged.load(std::memory_order_acquire)) UploadUnlocked(name);
  return name;
}

// A copy locked now is being written; the buffer keeps its last bytes until the unlock.
void cRenderBuffer::UploadUnlocked(uint32_t name) {
  std::lock_guard lock(mLock);
  if (mLocked || !mChanged) return;
  mChanged = false;
  GLenum hint = (mUsage & D3DUSAGE_DYNAMIC) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBindBuffer(GL_COPY_WRITE_BUFFER, name);
  glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(mBytes.size()), mBytes.data(), hint);
}
