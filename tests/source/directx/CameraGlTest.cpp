/*
 * GL-backed tests for cCamera. They cover the orthographic screen camera, what Apply publishes,
 * scissor from a rectangle or a clip box, optional depth state, and unprojection. Apply copies the
 * camera's matrices into the shared View, Projection, ViewProjection and WorldViewProjection
 * globals and into the device state. It also makes the camera current until BeginFrame runs or the
 * camera is destroyed. ViewportPoint projects world points by hand, so mapping checks don't depend
 * on the camera code under test.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cCamera.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/MathExpect.h"

namespace {

using CameraGlTest = cGraphicsGlTest;

constexpr float kPi = std::numbers::pi_v<float>;

// The main camera: the 1024 x 768 virtual screen seen from z -1800.
void MakeScreenCamera(cCamera& camera) {
  // Sets an orthographic projection over the 1024 x 768 virtual screen with near 1 and far 2000.
  // The view is set from the camera's own world translation.
  camera.SetOrtho(0, 0, 1024, 768, 1, 2000);
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, 0, 0, -1800);
  camera.SetView(world);
}

// Where a world point lands in the viewport, in pixels from its top-left corner.
D3DXVECTOR2 ViewportPoint(const D3DXVECTOR3& point, const D3DXMATRIX& viewProjection, float width, float height) {
  D3DXVECTOR4 clip;
  D3DXVec3Transform(&clip, &point, &viewProjection);
  // Divides by w for normalised device coordinates and maps [-1, 1] to pixels, flipping y. For
  // example, x -1 gives pixel 0, and y -1 gives (0.5 + 0.5) * height, the bottom row.
  return {(clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height};
}

TEST_F(CameraGlTest, ScreenCameraMapsTheVirtualScreenOntoTheViewportWithYUpwards) {
  CreateDevice(1024, 768);
  cCamera camera;
  MakeScreenCamera(camera);
  camera.Apply();
  struct cCase {
    D3DXVECTOR3 world;
    D3DXVECTOR2 pixel;
  };
  const cCase cases[] = {
      {{0, 0, 0}, {0, 768}}, {{1024, 0, 0}, {1024, 768}}, {{0, 768, 0}, {0, 0}}, {{512, 384, 0}, {512, 384}}};
  for (const cCase& c : cases) {
    const D3DXVECTOR2 pixel = ViewportPoint(c.world, ViewProjection, 1024, 768);
    EXPECT_NEAR(pixel.x, c.pixel.x, 1e-3f) << c.world.x << ", " << c.world.y;
    EXPECT_NEAR(pixel.y, c.pixel.y, 1e-3f) << c.world.x << ", " << c.world.y;
  }
  EXPECT_FLOAT_EQ(camera.GetFar(), 2000);
  EXPECT_TRUE(camera.GetFrustum().ContainsBox({{0, 0, 0}, {10, 10, 10}}));
  // A box at x 2000 lies past the 1024-wide view and is culled.
  EXPECT_FALSE(camera.GetFrustum().ContainsBox({{2000, 0, 0}, {2010, 10, 10}}));
}

TEST_F(CameraGlTest, ApplyRefreshesTheSharedTransformsAndBecomesTheCurrentCameraUntilTheFrameBegins) {
  CreateDevice(64, 48);
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, 5, 6, 7);
  // The world matrix is set before Apply so that WorldViewProjection can be checked as world times
  // view times projection.
  graphics->SetWorld(world);
  cCamera camera;
  camera.SetPerspective(kPi / 3, 4.0f / 3, 1, 100);
  D3DXMATRIX cameraWorld;
  D3DXMatrixRotationY(&cameraWorld, 0.5f);
  camera.SetView(cameraWorld);
  camera.Apply();
  D3DXMATRIX viewProjection, worldViewProjection;
  D3DXMatrixMultiply(&viewProjection, &camera.GetView(), &camera.GetProjection());
  D3DXMatrixMultiply(&worldViewProjection, &world, &viewProjection);
  ExpectMatrixNear(View, camera.GetView());
  ExpectMatrixNear(Projection, camera.GetProjection());
  ExpectMatrixNear(ViewProjection, viewProjection);
  ExpectMatrixNear(WorldViewProjection, worldViewProjection);
  ExpectMatrixNear(Device().State().view, camera.GetView());
  ExpectMatrixNear(Device().State().projection, camera.GetProjection());
  EXPECT_EQ(graphics->GetCurrentCamera(), &camera);
  // BeginFrame clears the current camera, so each frame must apply a camera again.
  graphics->BeginFrame();
  EXPECT_EQ(graphics->GetCurrentCamera(), nullptr);
  camera.Apply();
  EXPECT_EQ(graphics->GetCurrentCamera(), &camera);
  graphics->EndFrame();
  {
    cCamera shortLived;
    // Destroying the current camera clears it from graphics, which leaves no dangling pointer
    // after the scope ends.
    shortLived.Apply();
  }
  EXPECT_EQ(graphics->GetCurrentCamera(), nullptr);
}

TEST_F(CameraGlTest, ClipBoxBecomesTheScissorRectangleClampedToTheTarget) {
  struct cCase {
    const char* name;
    bool perspective;
    cAABB box;
    RECT device;
  };
  // The clip box is projected and y is flipped, and fractions are dropped. For example, x 100.25
  // to 900.75 gives 100 to 900, and y 200.3 to 600.6 gives top 768 - 600.6 = 167.4, which becomes
  // 167, and bottom 567.7, which becomes 567. A box larger than the view is clamped to the 1024 x
  // 768 target.
  const cCase cases[] = {
      {"box covering the view", false, {{-10, -10, -5}, {1034, 778, 5}}, {0, 0, 1024, 768}},
      {"box inside the view", false, {{100.25f, 200.3f, 0}, {900.75f, 600.6f, 0}}, {100, 167, 900, 567}},
      {"box just behind the camera", true, {{-100, -100, -0.001f}, {100, 100, -0.0001f}}, {0, 0, 1024, 768}},
      {"box reaching the camera's plane", true, {{-1, -1, -1}, {1, 1, 0}}, {896, 0, 1024, 0}},
  };
  CreateDevice(1024, 768);
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cCamera camera;
    if (c.perspective) {
      camera.SetPerspective(kPi / 2, 4.0f / 3, 1, 100);
    } else {
      MakeScreenCamera(camera);
    }
    camera.SetClipBox(true, c.box);
    EXPECT_TRUE(camera.IsScissorEnabled());
    EXPECT_TRUE(camera.IsScissorFromClipBox());
    camera.Apply();
    EXPECT_TRUE(graphics->IsScissorEnabled());
    const RECT& device = Device().State().scissorRect;
    EXPECT_EQ(device.left, c.device.left);
    EXPECT_EQ(device.top, c.device.top);
    EXPECT_EQ(device.right, c.device.right);
    EXPECT_EQ(device.bottom, c.device.bottom);
  }
}

TEST_F(CameraGlTest, ApplyFollowsTheScissorAndDepthSwitches) {
  CreateDevice(64, 48);
  cCamera camera;
  camera.SetScissorRect({1, 2, 30, 40});
  camera.SetScissorEnabled(true);
  camera.Apply();
  EXPECT_EQ(Device().State().scissorRect.bottom, 40);
  EXPECT_TRUE(graphics->GetZState()) << "depth is left alone unless applied";

  // Turning the scissor off and depth application on shows that Apply writes both switches to the
  // device.
  camera.SetScissorEnabled(false);
  camera.SetApplyDepth(true);
  camera.SetDepthValue(false);
  camera.Apply();
  EXPECT_FALSE(graphics->IsScissorEnabled());
  EXPECT_EQ(Device().State().renderStates[D3DRS_SCISSORTESTENABLE], 0u);
  // Disabling the scissor keeps the stored rectangle for later use.
  EXPECT_EQ(camera.GetScissorRect().right, 30);
  EXPECT_FALSE(graphics->GetZState());
}

TEST_F(CameraGlTest, UnprojectGivesTheNearPointAndTheRayToTheFarPlane) {
  CreateDevice(1024, 768);
  cCamera camera;
  MakeScreenCamera(camera);
  // Pixel (256,192) flips to world y 768 - 192 = 576. The origin sits on the near plane, 1 in
  // front of the camera at z -1800, which gives -1799. The direction reaches the far plane, 2000 -
  // 1 = 1999 further on.
  const cRay ray = camera.Unproject({256, 192, 0}, D3DXMATRIX());
  ExpectVectorNear(ray.origin, {256, 576, -1799}, 1e-2f);
  ExpectVectorNear(ray.direction, {0, 0, 1999}, 1e-2f);
}

TEST_F(CameraGlTest, UnprojectTakesBackBufferPixelsOfThePillarboxedViewport) {
  // A 1280 x 720 target is pillarboxed, so the viewport starts 160 pixels in from the back
  // buffer's left edge.
  CreateDevice(1280, 720);
  ASSERT_TRUE(graphics->IsPillarbox());
  ASSERT_EQ(ScreenViewport.X, 160u);
  cCamera camera;
  MakeScreenCamera(camera);
  const D3DXMATRIX identity;
  D3DVIEWPORT9 unshifted = ScreenViewport;
  unshifted.X = 0;
  for (float y : {0.0f, 100.0f, 719.0f}) {
    SCOPED_TRACE(y);
    // Back-buffer x 160 is the viewport's left edge. The expected origin unprojects viewport x 0
    // with the offset removed, so Unproject must subtract the viewport origin and land on
    // virtual-screen x 0.
    const cRay ray = camera.Unproject({160, y, 0}, identity);
    const D3DXVECTOR3 viewportLeft{0, y, 0};
    D3DXVECTOR3 expected;
    D3DXVec3Unproject(&expected, &viewportLeft, &unshifted, &camera.GetProjection(), &camera.GetView(), &identity);
    ExpectVectorNear(ray.origin, expected, 1e-2f);
    EXPECT_NEAR(ray.origin.x, 0, 1e-3f);
  }
}

}  // namespace
