#include "source/directx/cDirectXIndexBuffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/render/cIndexBuffer.h"
#include "platform/render/cRenderDevice.h"
#include "source/directx/cDirectXGraphics.h"

namespace {

constexpr uint32_t kIndexSize = 2;

// Set on the GL thread; a buffer destroyed on a loader thread clears it when it is the bound one.
std::atomic<const cDirectXIndexBuffer*> gBoundIndexBuffer{nullptr};

uint32_t GrownCapacity(uint32_t count) { return count + count / 10 + 2; }

}  // namespace

// A buffer made later at the same address must not pass for the bound one.
cDirectXIndexBuffer::~cDirectXIndexBuffer() {
  const cDirectXIndexBuffer* bound = this;
  gBoundIndexBuffer.compare_exchange_strong(bound, nullptr);
}

void cDirectXIndexBuffer::ForgetBound() { gBoundIndexBuffer = nullptr; }

void cDirectXIndexBuffer::Reserve(uint32_t capacity) {
  if (capacity == mCapacity) return;
  mCapacity = capacity;
  // The device still holds the old buffer: the next Bind must reach it.
  if (gBoundIndexBuffer == this) ForgetBound();
  mBuffer.reset();
  if (capacity > 0 && GetDevice() != nullptr) {
    GetDevice()->CreateIndexBuffer(capacity * kIndexSize, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                   &mBuffer);
  }
}

void cDirectXIndexBuffer::SetCount(uint32_t count) {
  if (count == mCount) return;
  if (mCapacity < count) Reserve(GrownCapacity(count));
  mCount = count;
}

uint16_t* cDirectXIndexBuffer::Lock(uint32_t start, uint32_t count) {
  if (start >= mCount || mBuffer == nullptr) return nullptr;
  if (count == 0) count = mCount;
  count = std::min(count, mCount - start);
  void* data = nullptr;
  if (mBuffer->Lock(start * kIndexSize, count * kIndexSize, &data, 0) != D3D_OK) return nullptr;
  return static_cast<uint16_t*>(data);
}

void cDirectXIndexBuffer::Unlock() {
  if (mBuffer != nullptr) mBuffer->Unlock();
}

void cDirectXIndexBuffer::SetData(const uint16_t* indices, uint32_t count) {
  mCount = 0;
  if (count != mCapacity) Reserve(count);
  mCount = count;
  uint16_t* target = Lock(0, count);
  if (target == nullptr) return;
  std::memcpy(target, indices, size_t(count) * kIndexSize);
  Unlock();
}

void cDirectXIndexBuffer::Bind() const {
  if (gBoundIndexBuffer == this || GetDevice() == nullptr) return;
  gBoundIndexBuffer = this;
  GetDevice()->SetIndices(mBuffer);
}
