#pragma once
// One vertex buffer with a used count and a capacity that grows with slack, its vertices described
// by a flexible vertex format code or by a vertex declaration, and a one-slot cache of the buffer
// bound to the device. Static buffers live in the managed pool; dynamic ones in the default pool,
// on the device-object list, and come back empty (contents lost) after a device reset.

#include <cstdint>
#include <memory>

#include "platform/render/D3dTypes.h"
#include "source/directx/cDeviceObject.h"

class cVertexBuffer;
class cVertexDeclaration;

class cDirectXVertexBuffer : public cDeviceObject {
 public:
  // The format code that means a declaration describes the vertices.
  static constexpr int32_t kDeclarationFormat = -1;

  cDirectXVertexBuffer() = default;
  cDirectXVertexBuffer(int32_t format, const D3DVERTEXELEMENT9* elements, uint32_t elementCount);
  ~cDirectXVertexBuffer() override;

  // A flexible vertex format code, or kDeclarationFormat with the elements (the last one the end
  // marker). A declaration's stride counts its FLOAT2 and FLOAT3 elements, the only types vertex
  // data is stored in. The same format again changes nothing; another one drops the buffer.
  void SetFormat(int32_t format, const D3DVERTEXELEMENT9* elements, uint32_t elementCount);
  void SetFormat(int32_t fvf) { SetFormat(fvf, nullptr, 0); }
  // The other buffer's format, declaration and stride; the buffer is dropped.
  void CopyFormat(const cDirectXVertexBuffer& other);
  // Moves the buffer between the pools; its contents are dropped.
  void SetDynamic(bool dynamic);

  // A new, uninitialised buffer of the given capacity (none for 0); the count is clipped to it.
  void Reserve(uint32_t capacity);
  // Grows by a tenth plus two when the capacity is too small; growth drops the contents.
  void SetCount(uint32_t count);
  // Vertices start .. start + count - 1 (count 0: to the end), clipped to the count; null when
  // that range is empty or the lock fails.
  void* Lock(uint32_t start, uint32_t count);
  void Unlock();
  // Replaces the contents with count vertices of the stride each.
  void SetData(const void* vertices, uint32_t count);
  // Stream 0 and the vertex layout, unless this buffer is the bound one.
  void Bind() const;

  // Byte offset of a component (an FVF bit: XYZ, NORMAL, DIFFUSE, or TEX1 * (set + 1)) in a
  // vertex; a component the vertices lack gives the offset where it would start.
  uint32_t GetComponentOffset(uint32_t component) const;

  uint32_t GetCount() const { return mCount; }
  uint32_t GetCapacity() const { return mCapacity; }
  uint32_t GetStride() const { return mStride; }
  int32_t GetFormat() const { return mFormat; }
  bool IsDynamic() const { return mDynamic; }
  bool IsContentsLost() const { return mContentsLost; }
  const std::shared_ptr<cVertexBuffer>& GetBuffer() const { return mBuffer; }
  const std::shared_ptr<cVertexDeclaration>& GetDeclaration() const { return mDeclaration; }

  // Releases the buffer; capacity and count stay.
  void OnLostDevice() override;
  // A new buffer of the same capacity, empty: the owner refills it.
  void OnResetDevice() override;

  // The next Bind of any buffer reaches the device.
  static void ForgetBound();

 private:
  void CreateBuffer();
  void ReleaseBuffer();
  uint32_t FvfComponentOffset(uint32_t component) const;
  uint32_t DeclarationComponentOffset(uint32_t component) const;

  std::shared_ptr<cVertexBuffer> mBuffer;
  std::shared_ptr<cVertexDeclaration> mDeclaration;
  uint32_t mCount = 0;
  uint32_t mCapacity = 0;
  uint32_t mStride = 0;
  int32_t mFormat = 0;
  bool mDynamic = false;
  bool mContentsLost = false;
};

// What a declared element occupies when component offsets are counted (FLOAT2, FLOAT3, FLOAT4 and
// UBYTE4; 0 for other types).
uint32_t DeclaredElementSize(uint8_t type);
