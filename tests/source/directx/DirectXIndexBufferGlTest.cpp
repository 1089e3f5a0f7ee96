/*
 * Tests cDirectXIndexBuffer on a GL-backed device. SetData replaces the cIndexBuffer it wraps only
 * when the count changes. SetCount grows capacity with slack, and Lock gives a pointer into the
 * buffer's bytes. Bind skips setting a buffer that is already bound until a frame begins or the
 * buffer is replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/cIndexBuffer.h"
#include "source/directx/cDirectXIndexBuffer.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

using DirectXIndexBufferGlTest = cGraphicsGlTest;

TEST_F(DirectXIndexBufferGlTest, SetDataRecreatesTheBufferOnlyForAnotherCount) {
  CreateDevice(64, 48);
  cDirectXIndexBuffer buffer;
  struct cCase {
    const char* name;
    uint32_t count;
    bool newBuffer;
  };
  // The same count reuses the buffer; any other count, fewer or zero included, makes a new one,
  // and zero leaves none at all.
  const cCase cases[] = {
      {"first data", 6, true}, {"same count", 6, false}, {"more", 9, true}, {"fewer", 3, true}, {"none", 0, true},
  };
  // next carries on across cases, so each case writes values the buffer has not held before, which
  // shows a reused buffer got new contents.
  uint16_t next = 0;
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> indices(c.count);
    for (uint16_t& index : indices) index = next++;
    // Held, so that a new buffer cannot be made at the old one's address.
    const std::shared_ptr<cIndexBuffer> before = buffer.GetBuffer();
    buffer.SetData(indices.data(), c.count);
    EXPECT_EQ(buffer.GetBuffer() != before, c.newBuffer);
    EXPECT_EQ(buffer.GetCount(), c.count);
    // After SetData the capacity equals the count, with no slack.
    EXPECT_EQ(buffer.GetCapacity(), c.count);
    if (c.count == 0) {
      EXPECT_EQ(buffer.GetBuffer(), nullptr);
      continue;
    }
    ASSERT_NE(buffer.GetBuffer(), nullptr);
    EXPECT_EQ(buffer.GetBuffer()->IndexCount(), c.count);
    for (uint32_t i = 0; i < c.count; ++i) EXPECT_EQ(buffer.GetBuffer()->Index(i), indices[i]);
  }
}

TEST_F(DirectXIndexBufferGlTest, SetCountGrowsByATenthPlusTwoAndLockClipsToTheCount) {
  CreateDevice(64, 48);
  cDirectXIndexBuffer buffer;
  buffer.SetCount(100);
  // 100 + 100 / 10 + 2 = 112.
  EXPECT_EQ(buffer.GetCapacity(), 112u);
  buffer.SetCount(8);
  // A smaller count keeps the capacity already there.
  EXPECT_EQ(buffer.GetCapacity(), 112u);
  const uint8_t* base = buffer.GetBuffer()->Bytes().data();
  uint16_t* locked = buffer.Lock(5, 0);
  // Indices are 16 bits wide, so index 5 starts at byte 10.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(locked), base + 10);
  buffer.Unlock();
  // A lock starting at 8 with a count of 8 lies past the end and gives null.
  EXPECT_EQ(buffer.Lock(8, 1), nullptr);
}

TEST_F(DirectXIndexBufferGlTest, BindSkipsTheBoundBufferUntilTheFrameBeginsOrTheBufferChanges) {
  CreateDevice(64, 48);
  cDirectXIndexBuffer buffer;
  buffer.SetCount(6);
  cRenderRecord& record = Record();
  auto indexSets = [&] {
    const size_t count = record.Count(eRecordedCall::Indices, 0);
    record.Clear();
    return count;
  };
  const cDirectXIndexBuffer& quads = graphics->GetQuadIndexBuffer();
  quads.Bind();
  EXPECT_EQ(indexSets(), 1u);
  // Binding the already bound buffer sets nothing.
  quads.Bind();
  EXPECT_EQ(indexSets(), 0u);
  buffer.Bind();
  EXPECT_EQ(indexSets(), 1u);
  // BeginFrame forgets the bound buffer, so binding it again sets it.
  graphics->BeginFrame();
  buffer.Bind();
  EXPECT_EQ(indexSets(), 1u);
  // 50 is beyond the capacity SetCount(6) gave, so a new buffer is made, and Bind sends it even
  // though the old one was bound.
  buffer.SetCount(50);
  buffer.Bind();
  EXPECT_EQ(indexSets(), 1u);
  EXPECT_EQ(Device().State().indices, buffer.GetBuffer());
  graphics->EndFrame();
}

}  // namespace
