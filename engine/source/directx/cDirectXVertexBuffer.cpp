/*
 * Keeps a device vertex buffer of capacity × stride bytes, the stride derived by SetFormat from an
 * FVF code or from a declaration's elements. Capacity changes go through ReleaseBuffer then
 * CreateBuffer and discard the contents. One atomic pointer shared by all buffers names the last
 * one bound, so Bind skips repeats and a release unbinds it. Dynamic buffers join the
 * device-object list and come back empty after a reset.
 */
#include "source/directx/cDirectXVertexBuffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/render/GlResources.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cVertexBuffer.h"
#include "platform/render/cVertexDeclaration.h"
#include "source/directx/cDirectXGraphics.h"

namespace {

// Set on the GL thread; a buffer dropped on a loader thread clears it when it is the bound one.
std::atomic<const cDirectXVertexBuffer*> gBoundVertexBuffer{nullptr};

// Integer slack: 100 gives 112, 5 gives 7.
uint32_t GrownCapacity(uint32_t count) { return count + count / 10 + 2; }

bool IsEndMarker(const D3DVERTEXELEMENT9& element) { return element.Stream == 0xFF; }

// What a declared element adds to the stride: vertex data is stored as FLOAT2 and FLOAT3 only.
uint32_t StoredElementSize(uint8_t type) {
  // FLOAT4 and UBYTE4 add nothing to the stride, though DeclaredElementSize counts them for
  // offsets.
  switch (type) {
    case D3DDECLTYPE_FLOAT2: return 8;
    case D3DDECLTYPE_FLOAT3: return 12;
    default: return 0;
  }
}

// The texture set a component names (TEX1 * (set + 1)), or -1 when it names none.
int32_t TextureSet(uint32_t component) {
  // TEX1 gives set 0, TEX3 set 2, and no count bits give -1.
  return int32_t((component & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT) - 1;
}

bool ElementMatches(const D3DVERTEXELEMENT9& element, uint32_t component) {
  const int32_t set = TextureSet(component);
  // Texture bits win over NORMAL, and NORMAL over XYZ.
  if (set >= 0) return element.Usage == D3DDECLUSAGE_TEXCOORD && element.UsageIndex == set;
  if (component & D3DFVF_NORMAL) return element.Usage == D3DDECLUSAGE_NORMAL;
  if (component & D3DFVF_XYZ) return element.Usage == D3DDECLUSAGE_POSITION;
  return false;
}

}  // namespace

cDirectXVertexBuffer::cDirectXVertexBuffer(int32_t format, const D3DVERTEXELEMENT9* elements, uint32_t elementCount) {
  SetFormat(format, elements, elementCount);
}

// Leaves the device-object list before anything else, so a reset walk never reaches a buffer
// being torn down.
cDirectXVertexBuffer::~cDirectXVertexBuffer() {
  if (mDynamic) RemoveDeviceObject(this);
  ReleaseBuffer();
}

void cDirectXVertexBuffer::ForgetBound() { gBoundVertexBuffer = nullptr; }

void cDirectXVertexBuffer::SetFormat(int32_t format, const D3DVERTEXELEMENT9* elements, uint32_t elementCount) {
  // Only the code is compared: another declaration under kDeclarationFormat changes nothing.
  if (format == mFormat) return;
  mDeclaration.reset();
  if (format == kDeclarationFormat) {
    mStride = 0;
    // The end marker is skipped: FLOAT3, FLOAT2, end gives a stride of 20.
    for (uint32_t i = 0; elements != nullptr && i + 1 < elementCount; ++i) mStride += StoredElementSize(elements[i].Type);
    if (GetDevice() != nullptr) GetDevice()->CreateVertexDeclaration(elements, &mDeclaration);
  } else {
    mStride = D3DXGetFVFVertexSize(uint32_t(format));
  }
  mFormat = format;
  // The buffer sized for the old stride is dropped; the next SetCount or SetData creates one.
  if (mCapacity != 0) {
    ReleaseBuffer();
    mCapacity = mCount = 0;
  }
  // The layout a bound buffer gave the device is no longer this buffer's.
  if (gBoundVertexBuffer == this) ForgetBound();
}

void cDirectXVertexBuffer::CopyFormat(const cDirectXVertexBuffer& other) {
  mFormat = other.mFormat;
  mDeclaration = other.mDeclaration;
  mStride = other.mStride;
  Reserve(0);
  if (gBoundVertexBuffer == this) ForgetBound();
}

void cDirectXVertexBuffer::SetDynamic(bool dynamic) {
  if (dynamic == mDynamic) return;
  mDynamic = dynamic;
  // The destructor leaves the list only when mDynamic is set.
  if (dynamic) {
    AddDeviceObject(this);
  } else {
    RemoveDeviceObject(this);
  }
  // The old pool's buffer is dropped; the caller reserves again to get one in the new pool.
  Reserve(0);
}

void cDirectXVertexBuffer::Reserve(uint32_t capacity) {
  // Any other capacity discards the contents; a count of 50 with capacity 30 becomes 30.
  if (capacity == mCapacity) return;
  mCapacity = capacity;
  ReleaseBuffer();
  mCount = std::min(mCount, capacity);
  CreateBuffer();
}

void cDirectXVertexBuffer::CreateBuffer() {
  // Capacity 0 or no device leaves no buffer, so Lock returns null.
  if (mCapacity == 0 || GetDevice() == nullptr) return;
  const uint32_t usage = mDynamic ? D3DUSAGE_DYNAMIC : D3DUSAGE_WRITEONLY;
  const D3DPOOL pool = mDynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
  GetDevice()->CreateVertexBuffer(mCapacity * mStride, usage, uint32_t(mFormat), pool, &mBuffer);
}

// A bound buffer is unbound with it: the device must not draw from, or keep alive, a buffer
// this object no longer holds. Off the GL thread the device lets go of it before its next draw.
void cDirectXVertexBuffer::ReleaseBuffer() {
  // The cache is cleared only when it names this buffer.
  const cDirectXVertexBuffer* bound = this;
  if (gBoundVertexBuffer.compare_exchange_strong(bound, nullptr) && GetDevice() != nullptr) {
    if (IsGlOwnerThread()) {
      GetDevice()->SetStreamSource(0, nullptr, 0, 0);
    } else {
      GetDevice()->Release(mBuffer);
    }
  }
  mBuffer.reset();
}

void cDirectXVertexBuffer::SetCount(uint32_t count) {
  if (count == mCount) return;
  // Capacity 10 and count 20 reserve 24; shrinking keeps the contents.
  if (mCapacity < count) Reserve(GrownCapacity(count));
  mCount = count;
}

void* cDirectXVertexBuffer::Lock(uint32_t start, uint32_t count) {
  if (start >= mCount || mBuffer == nullptr) return nullptr;
  if (count == 0) count = mCount;
  // With count 10, Lock(8, 5) locks two vertices from byte 8 × stride.
  count = std::min(count, mCount - start);
  void* data = nullptr;
  if (mBuffer->Lock(start * mStride, count * mStride, &data, 0) != D3D_OK) return nullptr;
  return data;
}

void cDirectXVertexBuffer::Unlock() {
  if (mBuffer != nullptr) mBuffer->Unlock();
}

void cDirectXVertexBuffer::SetData(const void* vertices, uint32_t count) {
  // A count of 0 empties the buffer and still clears the lost flag.
  mCount = 0;
  mContentsLost = false;
  if (count == 0) return;
  if (mCapacity < count) Reserve(GrownCapacity(count));
  // Set before locking, since Lock refuses a range past the count; a failed lock leaves it set and
  // the contents unwritten.
  mCount = count;
  void* target = Lock(0, count);
  if (target == nullptr) return;
  std::memcpy(target, vertices, size_t(count) * mStride);
  Unlock();
}

void cDirectXVertexBuffer::Bind() const {
  // A repeat Bind costs nothing until ForgetBound or a release clears the cache.
  if (gBoundVertexBuffer == this || GetDevice() == nullptr) return;
  gBoundVertexBuffer = this;
  GetDevice()->SetStreamSource(0, mBuffer, 0, mStride);
  if (mFormat == kDeclarationFormat) {
    GetDevice()->SetVertexDeclaration(mDeclaration);
  } else {
    GetDevice()->SetFVF(uint32_t(mFormat));
  }
}

uint32_t cDirectXVertexBuffer::GetComponentOffset(uint32_t component) const {
  return mFormat == kDeclarationFormat ? DeclarationComponentOffset(component) : FvfComponentOffset(component);
}

uint32_t cDirectXVertexBuffer::FvfComponentOffset(uint32_t component) const {
  const uint32_t fvf = uint32_t(mFormat);
  // Order is position, normal, diffuse, then two-float texture sets: XYZ|NORMAL|DIFFUSE|TEX2 puts
  // set 1 at 12 + 12 + 4 + 8 = 36.
  const uint32_t normal = (fvf & D3DFVF_XYZ) ? 12 : 0;
  const uint32_t diffuse = normal + ((fvf & D3DFVF_NORMAL) ? 12 : 0);
  const uint32_t textures = diffuse + ((fvf & D3DFVF_DIFFUSE) ? 4 : 0);
  const int32_t set = TextureSet(component);
  if (set >= 0) return textures + 8 * uint32_t(set);
  if (component & D3DFVF_DIFFUSE) return diffuse;
  if (component & D3DFVF_NORMAL) return normal;
  return 0;
}

uint32_t cDirectXVertexBuffer::DeclarationComponentOffset(uint32_t component) const {
  if (mDeclaration == nullptr) return 0;
  uint32_t offset = 0;
  for (const D3DVERTEXELEMENT9& element : mDeclaration->Elements()) {
    // The elements' Offset fields are not read; with no match the sum of all sizes is returned.
    if (IsEndMarker(element) || ElementMatches(element, component)) break;
    offset += DeclaredElementSize(element.Type);
  }
  return offset;
}

// Capacity and count survive for the rebuild.
void cDirectXVertexBuffer::OnLostDevice() { ReleaseBuffer(); }

void cDirectXVertexBuffer::OnResetDevice() {
  ReleaseBuffer();
  CreateBuffer();
  // The count stays; the owner refills, and SetData clears the flag.
  mContentsLost = true;
}

uint32_t DeclaredElementSize(uint8_t type) {
  switch (type) {
    case D3DDECLTYPE_FLOAT2: return 8;
    case D3DDECLTYPE_FLOAT3: return 12;
    case D3DDECLTYPE_FLOAT4: return 16;
    case D3DDECLTYPE_UBYTE4: return 4;
    default: return 0;
  }
}
