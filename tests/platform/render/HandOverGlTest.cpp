#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "RenderGlTestSupport.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kPictures[] = {0xFFFF0000u, 0xFF0000FFu};
constexpr uint32_t kSide = 8;
constexpr int kFrames = 40;

// A loader thread repaints a resource between two pictures, one texel or vertex at a time, while
// the GL thread draws it: each drawn frame shows one picture whole, the old or the new, and the
// thread sanitizer sees the bytes handed over in order.
using HandOverThreadTest = cRenderGlTest;

// Locks the texture, writes every texel of one picture row by row, unlocks.
void PaintTexels(cTexture& texture, uint32_t colour) {
  D3DLOCKED_RECT locked;
  if (texture.LockRect(0, &locked, nullptr, 0) != D3D_OK) return;
  for (uint32_t y = 0; y < kSide; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch);
    for (uint32_t x = 0; x < kSide; ++x) row[x] = colour;
  }
  texture.UnlockRect(0);
}

// Locks the buffer, gives every vertex of the quad the colour, unlocks.
void PaintVertices(cVertexBuffer& buffer, uint32_t colour) {
  void* bytes = nullptr;
  if (buffer.Lock(0, 0, &bytes, 0) != D3D_OK) return;
  cColourVertex* vertices = static_cast<cColourVertex*>(bytes);
  for (uint32_t i = 0; i < 6; ++i) vertices[i].colour = colour;
  buffer.Unlock();
}

TEST_F(HandOverThreadTest, DrawnFramesShowOnePictureWhole) {
  struct cCase {
    const char* name;
    bool repaintTexture;  // else the vertex colours
  };
  for (const cCase& c : {cCase{"texture texels", true}, cCase{"vertex colours", false}}) {
    SCOPED_TRACE(c.name);
    const float side = float(kSide);
    std::shared_ptr<cTexture> texture;
    ASSERT_EQ(device->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    PaintTexels(*texture, c.repaintTexture ? kPictures[0] : kWhite);
    std::shared_ptr<cVertexBuffer> quad =
        MakeVertexBuffer(Quad(-0.5f, -0.5f, side - 0.5f, side - 0.5f, c.repaintTexture ? kWhite : kPictures[0]));
    const std::function<void(uint32_t)> repaint = [&](uint32_t colour) {
      if (c.repaintTexture) {
        PaintTexels(*texture, colour);
      } else {
        PaintVertices(*quad, colour);
      }
    };
    UsePixelSpace();
    device->SetTexture(0, texture);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetFVF(kColourVertexFvf);
    const auto drawFrame = [&] {
      device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
      device->SetStreamSource(0, quad, 0, sizeof(cColourVertex));
      device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
      return ReadBack();
    };
    // The first picture reaches GL before the painter starts.
    ExpectPixel(drawFrame(), 4, 4, kPictures[0], 0);
    std::atomic<int> framesDrawn{0};
    std::thread painter([&] {
      for (int round = 1; framesDrawn.load() < kFrames; ++round) repaint(kPictures[round % 2]);
    });
    int mixedFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const cRenderImage image = drawFrame();
      const uint32_t first = image.Pixel(0, 0);
      bool whole = first == kPictures[0] || first == kPictures[1];
      for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) whole = whole && image.Pixel(x, y) == first;
      }
      if (!whole) ++mixedFrames;
      framesDrawn.fetch_add(1);
    }
    painter.join();
    EXPECT_EQ(mixedFrames, 0);
  }
}

}  // namespace
