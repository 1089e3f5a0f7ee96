#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "source/directx/cDirectXTexture.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/PixelExpect.h"

namespace {

constexpr uint32_t kGreen = 0xFF00FF00u, kGrey = 0xFF808080u, kGreyGreen = 0xFF008000u;
constexpr uint32_t kSide = 16;

// Loader threads drop the last engine reference of what the GL thread draws with.
using LoaderReleaseThreadTest = cGraphicsGlTest;

std::unique_ptr<cDirectXTexture> GreyTexture() {
  auto texture = std::make_unique<cDirectXTexture>(4, 4, 2, D3DPOOL_MANAGED, false);
  const cDirectXTexture::cLock lock = texture->Lock();
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) std::memcpy(lock.bits + size_t(y) * lock.pitch + x * 4, &kGrey, 4);
  }
  texture->Unlock();
  return texture;
}

// A green quad over the top-left 8 x 8 pixels, with texture coordinates.
std::unique_ptr<cDirectXVertexBuffer> GreenQuad() {
  struct cVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
  };
  const cVertex vertices[] = {{-1, -1, 0.5f, kGreen, 0, 0}, {9, -1, 0.5f, kGreen, 1, 0}, {9, 9, 0.5f, kGreen, 1, 1},
                              {9, 9, 0.5f, kGreen, 1, 1},   {-1, 9, 0.5f, kGreen, 0, 1}, {-1, -1, 0.5f, kGreen, 0, 0}};
  auto quad = std::make_unique<cDirectXVertexBuffer>();
  quad->SetFormat(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  quad->SetData(vertices, 6);
  return quad;
}

// A texture bound to stage 0 or a vertex buffer bound to stream 0 is dropped on a loader thread
// while the GL thread draws: the device is left to the GL thread, which lets go of the dropped
// object before its next draw. A texture dropped so draws nothing more (the quad shows its vertex
// colour alone); a buffer dropped so is no longer drawn from, and the next buffer bound is bound
// for real, wherever it was allocated.
TEST_F(LoaderReleaseThreadTest, TheDeviceLetsGoOfWhatALoaderDroppedBeforeItsNextDraw) {
  CreateDevice(kSide, kSide);
  const auto pixel = [&] { return Device().ReadBackBuffer().Pixel(4, 4); };
  for (const bool dropTexture : {true, false}) {
    SCOPED_TRACE(dropTexture ? "texture on stage 0" : "vertex buffer on stream 0");
    for (int round = 0; round < 4; ++round) {
      BeginPixelSpaceFrame(kSide, kSide);
      std::unique_ptr<cDirectXTexture> texture = GreyTexture();
      std::unique_ptr<cDirectXVertexBuffer> quad = GreenQuad();
      texture->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
      quad->Bind();
      graphics->DrawPrimitives(0, 2);
      ASSERT_LE(MaxChannelDifference(pixel(), kGreyGreen), 2) << std::hex << pixel();
      std::atomic<bool> dropped{false};
      std::thread loader([&] {
        if (dropTexture) {
          texture.reset();
        } else {
          quad.reset();
        }
        dropped = true;
      });
      do {
        graphics->DrawPrimitives(0, 2);
      } while (!dropped);
      loader.join();
      graphics->DrawPrimitives(0, 2);
      if (dropTexture) {
        EXPECT_EQ(Device().State().textures[0], nullptr);
      } else {
        EXPECT_EQ(Device().State().streamSource, nullptr);
        quad = GreenQuad();
        quad->Bind();
        EXPECT_EQ(Device().State().streamSource, quad->GetBuffer());
      }
      Device().Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
      graphics->DrawPrimitives(0, 2);
      EXPECT_LE(MaxChannelDifference(pixel(), dropTexture ? kGreen : kGreyGreen), 2) << std::hex << pixel();
    }
  }
}

}  // namespace
