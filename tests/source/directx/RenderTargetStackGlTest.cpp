/*
 * Tests of the graphics object's render-target stack on a GL-backed device. They check that a
 * newly pushed target is filled while a reused one keeps what was drawn into it, that setting no
 * target falls back to the top of the stack or else the back buffer, and that a picture drawn into
 * a popped target shows when that target is used as a texture. StartFrame must come first in each
 * test: it creates the device, begins the frame and sets the pixel-space projection that DrawQuad
 * depends on. Pixels reads a target back without drawing it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/RenderGlTestSupport.h"
#include "platform/render/cRenderImage.h"
#include "platform/render/cTexture.h"
#include "platform/render/cVertexBuffer.h"
#include "source/directx/cDirectXTexture.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

// Back-buffer and target size; quads are given in these pixel units.
constexpr uint32_t kWidth = 64, kHeight = 48;
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kWhite = 0xFFFFFFFFu;
// What a new target is filled with, alpha 0 included.
constexpr uint32_t kNewTargetPixel = 0x00303030u;

class RenderTargetStackGlTest : public cGraphicsGlTest {
 protected:
  // Z and blending are turned off so that a quad's colour replaces what lies under it, alpha
  // included. The projection puts y = 0 at the top and y = kHeight at the bottom, so vertex
  // positions read like image coordinates.
  void StartFrame() {
    CreateDevice(int32_t(kWidth), int32_t(kHeight));
    graphics->BeginFrame();
    graphics->EnableZBuffer(false);
    graphics->EnableAlphaBlend(false);
    Device().SetTransform(D3DTS_PROJECTION, OrthoOffCenter(0, float(kWidth), float(kHeight), 0, 0, 1));
  }

  // A quad in pixel space whose colour is stage 0's texture (white without one) times the
  // texture factor, as the frame's default states combine them.
  void DrawQuad(float left, float top, float right, float bottom, uint32_t factor) {
    Device().SetRenderState(D3DRS_TEXTUREFACTOR, factor);
    const cColourVertex tl{left, top, 0.5f, kWhite, 0, 0}, tr{right, top, 0.5f, kWhite, 1, 0};
    const cColourVertex br{right, bottom, 0.5f, kWhite, 1, 1}, bl{left, bottom, 0.5f, kWhite, 0, 1};
    // Two triangles, tl-tr-br and br-bl-tl, with u and v running 0 to 1 from the top-left corner.
    const cColourVertex vertices[] = {tl, tr, br, br, bl, tl};
    // Each call creates its own six-vertex managed buffer, then binds it to stream 0.
    std::shared_ptr<cVertexBuffer> buffer;
    ASSERT_EQ(Device().CreateVertexBuffer(sizeof vertices, D3DUSAGE_WRITEONLY, kColourVertexFvf,
                                          D3DPOOL_MANAGED, &buffer),
              D3D_OK);
    void* bytes = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), D3D_OK);
    std::memcpy(bytes, vertices, sizeof vertices);
    buffer->Unlock();
    Device().SetStreamSource(0, buffer, 0, sizeof(cColourVertex));
    Device().SetFVF(kColourVertexFvf);
    ASSERT_EQ(Device().DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
  }

  // Reads level 0 of the target's texture through the device.
  cRenderImage Pixels(const cDirectXTexture& texture) {
    return Device().ReadSurface(*texture.GetTexture()->GetSurfaceLevel(0));
  }
};

TEST_F(RenderTargetStackGlTest, NewTargetsAreFilledAndReusedOnesKeepWhatWasDrawn) {
  StartFrame();
  cDirectXTexture* target = graphics->PushRenderTarget();
  EXPECT_EQ(Pixels(*target).Pixel(10, 10), kNewTargetPixel);
  graphics->Clear(kGreen);
  // The target is popped and the frame ends, so the push in the next frame is a reuse. The green
  // clear must still be there, which shows that a reused target is not filled again.
  graphics->PopRenderTarget();
  graphics->EndFrame();
  graphics->BeginFrame();
  ASSERT_EQ(graphics->PushRenderTarget(), target);
  EXPECT_EQ(Pixels(*target).Pixel(10, 10), kGreen);
  // A second push goes one level deeper and gets a target that is filled anew.
  EXPECT_EQ(Pixels(*graphics->PushRenderTarget()).Pixel(10, 10), kNewTargetPixel);
}

TEST_F(RenderTargetStackGlTest, SettingNoTargetBindsTheTopOrTheBackBuffer) {
  StartFrame();
  // Taken before any change, so the test can show that setting nullptr restores this same surface.
  const std::shared_ptr<cRenderSurface> backBuffer = BoundTarget();
  cDirectXTexture other(16, 16, 2, D3DPOOL_DEFAULT, true);
  graphics->SetRenderTarget(&other);
  EXPECT_EQ(graphics->GetCurrentTarget(), &other);
  EXPECT_EQ(BoundTarget()->Texture(), other.GetTexture().get());
  graphics->SetRenderTarget(nullptr);
  EXPECT_EQ(graphics->GetCurrentTarget(), nullptr);
  EXPECT_EQ(BoundTarget(), backBuffer);

  // With a target pushed, SetRenderTarget(nullptr) binds the top of the stack, not the back
  // buffer. Setting a target does not push it, because the top index stays 0 after this single
  // push.
  cDirectXTexture* top = graphics->PushRenderTarget();
  graphics->SetRenderTarget(&other);
  graphics->SetRenderTarget(nullptr);
  EXPECT_EQ(graphics->GetCurrentTarget(), top);
  EXPECT_EQ(BoundTarget()->Texture(), top->GetTexture().get());
  EXPECT_EQ(graphics->GetRenderTargetTop(), 0);
}

TEST_F(RenderTargetStackGlTest, PictureDrawnIntoAPushedTargetShowsWhenTheTargetIsDrawn) {
  StartFrame();
  graphics->PushRenderTarget();
  // Nothing is bound to stage 0 yet, so the quad is white times red: red over the left half, while
  // the right half keeps the fill.
  DrawQuad(0, 0, kWidth / 2, kHeight, kRed);
  cDirectXTexture* drawn = graphics->PopRenderTarget();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(graphics->GetCurrentTarget(), nullptr);
  drawn->BindStage(0, D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
  // Drawn at half size into the top-left quarter of the back buffer.
  DrawQuad(0, 0, kWidth / 2, kHeight / 2, kWhite);
  const cRenderImage image = Device().ReadBackBuffer();
  // Quad x 0..32 maps u 0..1 onto the 64-wide target. x = 4 gives u = 0.125, target x = 8, which
  // is red. x = 28 gives u = 0.875, target x = 56, which is fill. x = 48 lies outside the quad.
  EXPECT_TRUE(image.PixelNear(4, 12, kRed, 2)) << std::hex << image.Pixel(4, 12);
  EXPECT_TRUE(image.PixelNear(28, 12, kNewTargetPixel, 2)) << std::hex << image.Pixel(28, 12);
  EXPECT_TRUE(image.PixelNear(48, 36, 0xFF000000u, 0)) << std::hex << image.Pixel(48, 36);
}

}  // namespace
