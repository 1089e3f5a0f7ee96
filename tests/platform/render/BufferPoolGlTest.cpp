// Small buffers drawn unchanged move into the pool's shared buffers at the present, so later draws
// from them bind nothing new; they must still draw their own bytes, whichever draw call reaches
// them, and a buffer whose bytes change, or that outlived its device, must draw its new bytes.

#include <cstring>

#include "RenderGlTestSupport.h"
#include "platform/render/GlApi.h"
#include "platform/render/cDrawObserver.h"
#include "platform/render/cGlBufferPool.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// The vertex and index buffers each draw reads.
struct cBindingRecorder final : cDrawObserver {
  void BeforeCall(const cCall& call) override {
    if (call.kind != cCall::eKind::DrawElements && call.kind != cCall::eKind::DrawArrays) return;
    GLint vertices = 0, indices = 0;
    glGetIntegeri_v(GL_VERTEX_BINDING_BUFFER, 0, &vertices);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indices);
    vertexBuffers.push_back(vertices);
    indexBuffers.push_back(indices);
  }
  std::vector<GLint> vertexBuffers, indexBuffers;
};

// A rectangle as four corners and six indices, drawn indexed or as a plain triangle list.
struct cQuadBuffers {
  std::shared_ptr<cVertexBuffer> vertices;
  std::shared_ptr<cIndexBuffer> indices;
  std::shared_ptr<cVertexBuffer> triangles;
};

class BufferPoolGlTest : public cRenderGlTest {
 protected:
  void SetUp() override {
    cRenderGlTest::SetUp();
    ASSERT_NE(device, nullptr);
    UsePixelSpace();
  }

  cQuadBuffers MakeQuad(float left, float right, uint32_t colour, uint32_t usage = D3DUSAGE_WRITEONLY) {
    const std::vector<cColourVertex> corners = Quad(left, 0, right, float(kHeight), colour);
    cQuadBuffers quad{Fill(std::vector<cColourVertex>{corners[0], corners[1], corners[2], corners[4]}, usage),
                      nullptr, Fill(corners, usage)};
    const uint16_t order[] = {0, 1, 2, 2, 3, 0};
    EXPECT_EQ(device->CreateIndexBuffer(sizeof order, usage, D3DFMT_INDEX16, D3DPOOL_MANAGED, &quad.indices),
              D3D_OK);
    Write(*quad.indices, order, sizeof order);
    return quad;
  }

  std::shared_ptr<cVertexBuffer> Fill(const std::vector<cColourVertex>& vertices, uint32_t usage) {
    std::shared_ptr<cVertexBuffer> buffer;
    const auto length = uint32_t(vertices.size() * sizeof(cColourVertex));
    EXPECT_EQ(device->CreateVertexBuffer(length, usage, kColourVertexFvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
    Write(*buffer, vertices.data(), length);
    return buffer;
  }

  static void Write(cRenderBuffer& buffer, const void* bytes, size_t length) {
    void* locked = nullptr;
    ASSERT_EQ(buffer.Lock(0, 0, &locked, 0), D3D_OK);
    std::memcpy(locked, bytes, length);
    buffer.Unlock();
  }

  void DrawIndexed(const cQuadBuffers& quad) {
    device->SetStreamSource(0, quad.vertices, 0, sizeof(cColourVertex));
    device->SetFVF(kColourVertexFvf);
    device->SetIndices(quad.indices);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
  }

  void DrawList(const cQuadBuffers& quad) {
    device->SetStreamSource(0, quad.triangles, 0, sizeof(cColourVertex));
    device->SetFVF(kColourVertexFvf);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
  }

  // One frame of the quads, indexed, and of the last one again as a triangle list, recorded.
  cBindingRecorder Frame(const std::vector<const cQuadBuffers*>& quads) {
    cBindingRecorder recorder;
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
    device->SetDrawObserver(&recorder);
    for (const cQuadBuffers* quad : quads) DrawIndexed(*quad);
    DrawList(*quads.back());
    device->SetDrawObserver(nullptr);
    return recorder;
  }
};

// The thirds of the target: red and green static quads, a blue dynamic one.
TEST_F(BufferPoolGlTest, DrawnBuffersShareOneGlBufferAfterThePresentAndStillDrawTheirOwnVertices) {
  const cQuadBuffers red = MakeQuad(0, 21, kRed), green = MakeQuad(21, 42, kGreen);
  const cQuadBuffers blue = MakeQuad(42, 64, kBlue, D3DUSAGE_DYNAMIC);
  const std::vector<const cQuadBuffers*> quads{&red, &green, &blue};
  const cBindingRecorder first = Frame(quads);
  device->Present();
  const cBindingRecorder second = Frame({&red, &green, &blue});
  EXPECT_NE(first.vertexBuffers[0], first.vertexBuffers[1])
      << "each buffer starts with a GL buffer of its own";
  EXPECT_EQ(second.vertexBuffers[0], second.vertexBuffers[1]);
  EXPECT_EQ(second.indexBuffers[0], second.indexBuffers[1]);
  EXPECT_EQ(second.vertexBuffers[0], second.indexBuffers[0]) << "vertices and indices share one buffer";
  EXPECT_NE(second.vertexBuffers[2], second.vertexBuffers[0]) << "a dynamic buffer keeps its own";
  const cRenderImage image = ReadBack();
  ExpectPixel(image, 10, 24, kRed);
  ExpectPixel(image, 31, 24, kGreen);
  ExpectPixel(image, 53, 24, kBlue);

  // A triangle list from a shared buffer, the last quad drawn: the static green one.
  Frame({&green});
  device->Present();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
  DrawList(green);
  ExpectPixel(ReadBack(), 31, 24, kGreen);
  ExpectPixel(ReadBack(), 10, 24, kBlack);
}

// Changed after it moved into the pool, a buffer draws its new bytes from a buffer of its own,
// and keeps that one from then on.
TEST_F(BufferPoolGlTest, ASharedBufferWhoseBytesChangeDrawsThemFromItsOwnBufferForGood) {
  cQuadBuffers red = MakeQuad(0, 32, kRed);
  const cQuadBuffers green = MakeQuad(32, 64, kGreen);
  Frame({&red, &green});
  device->Present();
  const cBindingRecorder shared = Frame({&red, &green});
  ASSERT_EQ(shared.vertexBuffers[0], shared.vertexBuffers[1]);

  const std::vector<cColourVertex> corners = Quad(0, 0, 32, float(kHeight), kBlue);
  Write(*red.vertices, std::vector<cColourVertex>{corners[0], corners[1], corners[2], corners[4]}.data(),
        4 * sizeof(cColourVertex));
  const cBindingRecorder changed = Frame({&red, &green});
  ExpectPixel(ReadBack(), 16, 24, kBlue);
  ExpectPixel(ReadBack(), 48, 24, kGreen);
  EXPECT_NE(changed.vertexBuffers[0], shared.vertexBuffers[0]);
  device->Present();
  EXPECT_NE(Frame({&red, &green}).vertexBuffers[0], shared.vertexBuffers[0]);
}

// The pool's buffers go with their context: a buffer shared under one device draws under the next.
TEST_F(BufferPoolGlTest, ASharedBufferDrawsUnderADeviceMadeAfterItsOwn) {
  const cQuadBuffers green = MakeQuad(0, 64, kGreen);
  Frame({&green});
  device->Present();
  ASSERT_NO_FATAL_FAILURE(MakeDevice());
  UsePixelSpace();
  Frame({&green});
  ExpectPixel(ReadBack(), 10, 24, kGreen);
}

TEST_F(BufferPoolGlTest, PlacesStartAlignedAndComeBackJoinedToTheirNeighbours) {
  cGlBufferPool& pool = cGlBufferPool::Get();
  const cGlBufferPlace a = pool.Take(1000, 4), b = pool.Take(1000, 4), c = pool.Take(8, 64);
  EXPECT_EQ(a.offset, 0u);
  EXPECT_EQ(b.offset, 1000u);
  EXPECT_EQ(c.offset, 2048u);
  EXPECT_EQ(pool.Take(cGlBufferPool::kMostBytes + 1, 4).buffer, 0u) << "too large for the pool";
  pool.Give(a);
  pool.Give(b);
  const cGlBufferPlace joined = pool.Take(2000, 4);
  EXPECT_EQ(joined.buffer, a.buffer);
  EXPECT_EQ(joined.offset, 0u);
  const cGlBufferPlace after = pool.Take(16, 4);
  EXPECT_EQ(after.offset, 2000u) << "the stretch left before the aligned place";
  for (const cGlBufferPlace& place : {joined, c, after}) pool.Give(place);
}

}  // namespace
