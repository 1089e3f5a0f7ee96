/*
 * Tests cDirectXVertexBuffer on the test device. It covers how SetCount grows the capacity and
 * replaces the underlying cVertexBuffer, and how vertices are locked and copied. It also covers
 * switching between FVF formats and vertex declarations, component offsets, dynamic buffers in the
 * default pool across a reset, and how Bind skips repeated stream settings. The object keeps its
 * count of vertices in use apart from the capacity of the buffer it holds. That buffer is made by
 * SetCount or SetData and dropped when the layout or the dynamic flag changes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/cVertexBuffer.h"
#include "platform/render/cVertexDeclaration.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

using DirectXVertexBufferGlTest = cGraphicsGlTest;

constexpr uint32_t kPositionFvf = D3DFVF_XYZ;
// D3DFVF_XYZ is three floats, 12 bytes.
constexpr uint32_t kPositionStride = 12;

// Position, normal and one 2D texture set: the same 32-byte layout as D3DFVF_XYZ | D3DFVF_NORMAL |
// D3DFVF_TEX1.
constexpr D3DVERTEXELEMENT9 kPositionNormalTex0[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
    {0, 24, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END()};

// Bytes 0, 1, 2, ... so copies show where they came from.
std::vector<uint8_t> Pattern(size_t size, uint8_t first = 0) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(first + i);
  return bytes;
}

TEST_F(DirectXVertexBufferGlTest, SetCountGrowsByATenthPlusTwoAndGrowthMakesANewBuffer) {
  CreateDevice(64, 48);
  cDirectXVertexBuffer buffer;
  buffer.SetFormat(kPositionFvf);
  struct cCase {
    uint32_t count, capacity;
    bool newBuffer;
  };
  // Capacity becomes count + count / 10 + 2, and only when the count exceeds the capacity. 100
  // gives 100 + 10 + 2 = 112, and 105 fits. 113 gives 113 + 11 + 2 = 126, and shrinking to 50
  // keeps 126 and the buffer.
  const cCase cases[] = {{100, 112, true}, {105, 112, false}, {113, 126, true}, {50, 126, false}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.count);
    // Held, so that a new buffer cannot be made at the old one's address.
    const std::shared_ptr<cVertexBuffer> before = buffer.GetBuffer();
    buffer.SetCount(c.count);
    EXPECT_EQ(buffer.GetCount(), c.count);
    EXPECT_EQ(buffer.GetCapacity(), c.capacity);
    ASSERT_NE(buffer.GetBuffer(), nullptr);
    EXPECT_EQ(buffer.GetBuffer() != before, c.newBuffer);
    // Length is in bytes: the capacity times the 12-byte stride.
    EXPECT_EQ(buffer.GetBuffer()->Length(), c.capacity * kPositionStride);
    EXPECT_EQ(buffer.GetBuffer()->Pool(), D3DPOOL_MANAGED);
    EXPECT_EQ(buffer.GetBuffer()->Usage(), D3DUSAGE_WRITEONLY);
  }
}

TEST_F(DirectXVertexBufferGlTest, LockClipsToTheCountAndRefusesAnEmptyRange) {
  CreateDevice(64, 48);
  cDirectXVertexBuffer buffer;
  buffer.SetFormat(kPositionFvf);
  buffer.SetCount(8);
  const uint8_t* base = buffer.GetBuffer()->Bytes().data();
  struct cCase {
    uint32_t start, count;
    bool locks;
  };
  // start and count are in vertices. Count 0 means up to the end, a count past the end is clipped
  // to the 8 vertices, and a start at or past 8 is refused.
  const cCase cases[] = {{5, 0, true}, {7, 5, true}, {0, 0, true}, {8, 1, false}, {9, 0, false}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ", " << c.count);
    void* locked = buffer.Lock(c.start, c.count);
    if (!c.locks) {
      EXPECT_EQ(locked, nullptr);
      continue;
    }
    // The pointer is the buffer's bytes at start * 12.
    EXPECT_EQ(static_cast<const uint8_t*>(locked), base + c.start * kPositionStride);
    buffer.Unlock();
  }
  cDirectXVertexBuffer empty;
  empty.SetFormat(kPositionFvf);
  // With no vertices, even (0, 0) is refused.
  EXPECT_EQ(empty.Lock(0, 0), nullptr);
}

TEST_F(DirectXVertexBufferGlTest, SetDataCopiesTheVerticesAndAFailedLockCopiesNothing) {
  CreateDevice(64, 48);
  cDirectXVertexBuffer buffer;
  buffer.SetFormat(kPositionFvf);
  const std::vector<uint8_t> first = Pattern(3 * kPositionStride);
  // Capacity for 3 vertices is 3 + 0 + 2 = 5.
  buffer.SetData(first.data(), 3);
  EXPECT_EQ(buffer.GetCount(), 3u);
  EXPECT_EQ(buffer.GetCapacity(), 5u);
  EXPECT_EQ(std::memcmp(buffer.GetBuffer()->Bytes().data(), first.data(), first.size()), 0);

  // A lock still held makes the copy's lock fail: the buffer keeps its bytes.
  void* held = buffer.Lock(0, 0);
  ASSERT_NE(held, nullptr);
  const std::vector<uint8_t> second = Pattern(2 * kPositionStride, 100);
  buffer.SetData(second.data(), 2);
  buffer.Unlock();
  // The count still changes to 2 even though no bytes were copied.
  EXPECT_EQ(buffer.GetCount(), 2u);
  EXPECT_EQ(std::memcmp(buffer.GetBuffer()->Bytes().data(), first.data(), first.size()), 0);

  // Null data with count 0 sets the count to 0 and keeps the capacity.
  buffer.SetData(nullptr, 0);
  EXPECT_EQ(buffer.GetCount(), 0u);
  EXPECT_EQ(buffer.GetCapacity(), 5u);
}

TEST_F(DirectXVertexBufferGlTest, SameFormatKeepsTheBufferAndAnotherDropsIt) {
  CreateDevice(64, 48);
  cDirectXVertexBuffer buffer;
  buffer.SetFormat(kPositionFvf);
  const std::vector<uint8_t> vertices = Pattern(4 * kPositionStride);
  buffer.SetData(vertices.data(), 4);
  const cVertexBuffer* kept = buffer.GetBuffer().get();
  // Setting the same FVF again keeps the buffer, the count and the bytes.
  buffer.SetFormat(kPositionFvf);
  EXPECT_EQ(buffer.GetBuffer().get(), kept);
  EXPECT_EQ(buffer.GetCount(), 4u);
  EXPECT_EQ(std::memcmp(kept->Bytes().data(), vertices.data(), vertices.size()), 0);

  // A different FVF drops the buffer and the count; the stride becomes 12 + 4 for the diffuse
  // colour.
  buffer.SetFormat(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  EXPECT_EQ(buffer.GetBuffer(), nullptr);
  EXPECT_EQ(buffer.GetCapacity(), 0u);
  EXPECT_EQ(buffer.GetCount(), 0u);
  EXPECT_EQ(buffer.GetStride(), 16u);
  buffer.SetCount(1);
  // Count 1 gives a capacity of 1 + 0 + 2 = 3, so 3 * 16 bytes.
  EXPECT_EQ(buffer.GetBuffer()->Length(), 3 * 16u);
}

TEST_F(DirectXVertexBufferGlTest, DeclarationStrideCountsItsFloat2AndFloat3Elements) {
  CreateDevice(64, 48);
  struct cCase {
    uint8_t type;
    uint32_t stride;
  };
  // In these cases only FLOAT2 (8 bytes) and FLOAT3 (12 bytes) add to the stride: 12 + 8 = 20 and
  // 12 + 12 = 24. FLOAT4, D3DCOLOR and UBYTE4 leave it at the position's 12.
  const cCase cases[] = {{D3DDECLTYPE_FLOAT2, 20}, {D3DDECLTYPE_FLOAT3, 24}, {D3DDECLTYPE_FLOAT4, 12},
                         {D3DDECLTYPE_D3DCOLOR, 12}, {D3DDECLTYPE_UBYTE4, 12}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(int(c.type));
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {0, 12, c.type, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                          D3DDECL_END()};
    cDirectXVertexBuffer buffer(cDirectXVertexBuffer::kDeclarationFormat, elements, 3);
    EXPECT_EQ(buffer.GetStride(), c.stride);
    // A buffer built from a declaration reports format -1.
    EXPECT_EQ(buffer.GetFormat(), -1);
    EXPECT_NE(buffer.GetDeclaration(), nullptr);
  }
  cDirectXVertexBuffer declared(cDirectXVertexBuffer::kDeclarationFormat, kPositionNormalTex0, 4);
  EXPECT_EQ(declared.GetStride(), 32u);
  EXPECT_EQ(declared.GetStride(), D3DXGetFVFVertexSize(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
  declared.SetCount(1);
  // Its vertex buffer carries all bits set as its FVF, the same bits as -1.
  EXPECT_EQ(declared.GetBuffer()->Fvf(), 0xFFFFFFFFu);
}

TEST_F(DirectXVertexBufferGlTest, ComponentOffsetsFollowTheFormatOrTheDeclaration) {
  CreateDevice(64, 48);
  const D3DVERTEXELEMENT9 packed[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                      {0, 12, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_BLENDWEIGHT, 0},
                                      {0, 28, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
                                      {0, 32, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
                                      {0, 44, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                      {0, 52, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 1},
                                      D3DDECL_END()};
  struct cCase {
    const char* name;
    uint32_t fvf;  // 0: the declaration
    const D3DVERTEXELEMENT9* elements;
    uint32_t elementCount, component, offset;
  };
  // 2 * D3DFVF_TEX1 is D3DFVF_TEX2 inside an FVF and names texture set 1 as a component. A missing
  // component gets the offset it would have: XYZ | TEX1 puts a normal at 12, and
  // kPositionNormalTex0 puts set 1 at 32, its stride. In packed, the normal's answer of 32 matches
  // its element's own offset, past the FLOAT4 and UBYTE4 that the stride ignores.
  const cCase cases[] = {
      {"fvf position", D3DFVF_XYZ | D3DFVF_NORMAL, nullptr, 0, D3DFVF_XYZ, 0},
      {"fvf normal", D3DFVF_XYZ | D3DFVF_NORMAL, nullptr, 0, D3DFVF_NORMAL, 12},
      {"fvf diffuse after normal", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE, nullptr, 0, D3DFVF_DIFFUSE, 24},
      {"fvf diffuse without normal", D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, nullptr, 0, D3DFVF_DIFFUSE, 12},
      {"fvf set 0", D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, nullptr, 0, D3DFVF_TEX1, 16},
      {"fvf set 1", D3DFVF_XYZ | D3DFVF_NORMAL | 2 * D3DFVF_TEX1, nullptr, 0, 2 * D3DFVF_TEX1, 32},
      {"fvf missing normal", D3DFVF_XYZ | D3DFVF_TEX1, nullptr, 0, D3DFVF_NORMAL, 12},
      {"declared position", 0, kPositionNormalTex0, 4, D3DFVF_XYZ, 0},
      {"declared normal", 0, kPositionNormalTex0, 4, D3DFVF_NORMAL, 12},
      {"declared set 0", 0, kPositionNormalTex0, 4, D3DFVF_TEX1, 24},
      {"declared missing set 1", 0, kPositionNormalTex0, 4, 2 * D3DFVF_TEX1, 32},
      {"FLOAT4 and UBYTE4 before the normal", 0, packed, 7, D3DFVF_NORMAL, 32},
      {"declared set 1", 0, packed, 7, 2 * D3DFVF_TEX1, 52},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDirectXVertexBuffer buffer;
    if (c.elements != nullptr) {
      buffer.SetFormat(cDirectXVertexBuffer::kDeclarationFormat, c.elements, c.elementCount);
    } else {
      buffer.SetFormat(int32_t(c.fvf));
    }
    EXPECT_EQ(buffer.GetComponentOffset(c.component), c.offset);
  }
}

TEST_F(DirectXVertexBufferGlTest, CopyFormatTakesTheLayoutAndDropsTheBuffer) {
  CreateDevice(64, 48);
  const cDirectXVertexBuffer source(cDirectXVertexBuffer::kDeclarationFormat, kPositionNormalTex0, 4);
  cDirectXVertexBuffer copy;
  copy.SetFormat(kPositionFvf);
  copy.SetDynamic(true);
  copy.SetCount(10);
  copy.Bind();
  // CopyFormat takes the source's declaration pointer and stride, drops the held buffer and count,
  // and unbinds that buffer from the stream.
  copy.CopyFormat(source);
  EXPECT_EQ(copy.GetFormat(), -1);
  EXPECT_EQ(copy.GetDeclaration(), source.GetDeclaration());
  EXPECT_EQ(copy.GetStride(), 32u);
  EXPECT_EQ(copy.GetBuffer(), nullptr);
  EXPECT_EQ(copy.GetCount(), 0u);
  EXPECT_EQ(Device().State().streamSource, nullptr) << "the dropped buffer is unbound";
  // The reset succeeds, so the dropped default-pool buffer no longer exists.
  EXPECT_TRUE(graphics->ResetDevice(graphics->GetCurrentMode()));
}

TEST_F(DirectXVertexBufferGlTest, DynamicBufferLivesInTheDefaultPoolAndComesBackEmptyAfterAReset) {
  CreateDevice(64, 48);
  cDirectXVertexBuffer buffer;
  buffer.SetFormat(kPositionFvf);
  buffer.SetCount(20);
  // Turning dynamic on drops the managed buffer and puts the object on the device list;
  // AddDeviceObject returning false shows it is already there.
  buffer.SetDynamic(true);
  EXPECT_EQ(buffer.GetBuffer(), nullptr);
  EXPECT_EQ(buffer.GetCapacity(), 0u);
  EXPECT_FALSE(AddDeviceObject(&buffer)) << "a dynamic buffer is listed";
  const std::vector<uint8_t> vertices = Pattern(20 * kPositionStride);
  buffer.SetData(vertices.data(), 20);
  EXPECT_EQ(buffer.GetBuffer()->Pool(), D3DPOOL_DEFAULT);
  EXPECT_EQ(buffer.GetBuffer()->Usage(), D3DUSAGE_DYNAMIC);
  buffer.Bind();

  // The layer refuses a reset while a default-pool buffer lives, bound or not.
  ASSERT_TRUE(graphics->ResetDevice(graphics->GetCurrentMode()));
  EXPECT_TRUE(buffer.IsContentsLost());
  // After the reset the buffer is remade in the default pool at capacity 20 + 2 + 2 = 24 with the
  // count kept. It is flagged as having lost its contents until SetData refills it.
  EXPECT_EQ(buffer.GetCapacity(), 24u);
  EXPECT_EQ(buffer.GetCount(), 20u);
  ASSERT_NE(buffer.GetBuffer(), nullptr);
  EXPECT_EQ(buffer.GetBuffer()->Pool(), D3DPOOL_DEFAULT);
  buffer.SetData(vertices.data(), 20);
  EXPECT_FALSE(buffer.IsContentsLost());

  buffer.SetDynamic(false);
  // AddDeviceObject succeeding shows SetDynamic(false) took the object off the list; it is removed
  // again so the list ends as it was.
  EXPECT_TRUE(AddDeviceObject(&buffer)) << "a static buffer is not listed";
  RemoveDeviceObject(&buffer);
  EXPECT_EQ(buffer.GetBuffer(), nullptr);
}

TEST_F(DirectXVertexBufferGlTest, BindSkipsTheBoundBufferUntilTheFrameBeginsOrTheBufferChanges) {
  CreateDevice(64, 48);
  cDirectXVertexBuffer fvfBuffer, declared(cDirectXVertexBuffer::kDeclarationFormat, kPositionNormalTex0, 4);
  fvfBuffer.SetFormat(kPositionFvf);
  fvfBuffer.SetCount(4);
  declared.SetCount(4);
  cRenderRecord& record = Record();
  // Counts stream-source calls with either stride, 12 or 32, then clears the record for the next
  // step.
  auto streamSets = [&] {
    const size_t count = record.Count(eRecordedCall::StreamSource, kPositionStride) +
                         record.Count(eRecordedCall::StreamSource, 32);
    record.Clear();
    return count;
  };
  struct cStep {
    const char* name;
    void (*action)(cDirectXGraphics&, cDirectXVertexBuffer&, cDirectXVertexBuffer&);
    size_t streamSets;
  };
  // Bind sets the stream only when another buffer is bound, a new frame has begun, or growth has
  // replaced the object's buffer. Here 100 vertices exceed the capacity of 4 + 0 + 2 = 6 from
  // SetCount(4).
  const cStep steps[] = {
      {"first bind", [](cDirectXGraphics&, cDirectXVertexBuffer& a, cDirectXVertexBuffer&) { a.Bind(); }, 1},
      {"repeated bind", [](cDirectXGraphics&, cDirectXVertexBuffer& a, cDirectXVertexBuffer&) { a.Bind(); }, 0},
      {"other buffer", [](cDirectXGraphics&, cDirectXVertexBuffer&, cDirectXVertexBuffer& b) { b.Bind(); }, 1},
      {"after a new frame",
       [](cDirectXGraphics& g, cDirectXVertexBuffer&, cDirectXVertexBuffer& b) {
         g.EndFrame();
         g.BeginFrame();
         b.Bind();
       },
       1},
      {"after growth",
       [](cDirectXGraphics&, cDirectXVertexBuffer&, cDirectXVertexBuffer& b) {
         b.SetCount(100);
         b.Bind();
       },
       1},
  };
  for (const cStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.action(*graphics, fvfBuffer, declared);
    EXPECT_EQ(streamSets(), step.streamSets);
  }
  // The device draws from the buffer the object holds now, with its layout.
  EXPECT_EQ(Device().State().streamSource, declared.GetBuffer());
  EXPECT_EQ(Device().State().declaration, declared.GetDeclaration());
  // Binding the FVF buffer sets its FVF and clears the declaration.
  fvfBuffer.Bind();
  EXPECT_EQ(Device().State().fvf, kPositionFvf);
  EXPECT_EQ(Device().State().declaration, nullptr);
}

}  // namespace
