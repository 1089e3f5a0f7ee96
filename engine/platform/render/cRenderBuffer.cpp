#include "platform/render/cRenderBuffer.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"

cRenderBuffer::cRenderBuffer(uint32_t length, uint32_t usage, D3DPOOL pool)
    : mBytes(length, 0), mUsage(usage), mPool(pool) {
  if (mPool == D3DPOOL_DEFAULT) AddDefaultPoolResource(1);
}

cRenderBuffer::~cRenderBuffer() {
  if (mPool == D3DPOOL_DEFAULT) AddDefaultPoolResource(-1);
  DeleteGlObject(eGlObject::Buffer, mGlBuffer);
}

HRESULT cRenderBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  if (data == nullptr) return D3DERR_INVALIDCALL;
  *data = nullptr;
  if (size == 0 && offset < Length()) size = Length() - offset;
  if (mLocked || size == 0 || offset >= Length() || size > Length() - offset) return D3DERR_INVALIDCALL;
  mLocked = true;
  *data = mBytes.data() + offset;
  return D3D_OK;
}

HRESULT cRenderBuffer::Unlock() {
  if (!mLocked) return D3DERR_INVALIDCALL;
  mLocked = false;
  mChanged = true;
  return D3D_OK;
}

uint32_t cRenderBuffer::GlBuffer() {
  if (mGlBuffer == 0) glGenBuffers(1, &mGlBuffer);
  if (mChanged && !mLocked) {
    mChanged = false;
    GLenum hint = (mUsage & D3DUSAGE_DYNAMIC) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_COPY_WRITE_BUFFER, mGlBuffer);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(mBytes.size()), mBytes.data(), hint);
  }
  return mGlBuffer;
}
