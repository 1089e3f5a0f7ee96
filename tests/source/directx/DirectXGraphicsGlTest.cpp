/*
 * Tests cDirectXGraphics on the GL-backed test device set up by the cGraphicsGlTest fixture. Most
 * tests call CreateDevice and may call Record() to count the calls the device receives. They then
 * check either Device().State() or pixels read back from a surface. cRecordingObject logs each
 * loss and reset the graphics object announces. cSurfaceWatcher keeps weak handles to the depth
 * surface seen at loss and at reset, to tell whether creation or a reset made it again.
 * ExpectScissorsClamped compares the rectangle the device holds against the one the graphics
 * object keeps. Creation, reset, activation, the render-target stack and per-frame state are each
 * checked in turn.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cIndexBuffer.h"
#include "platform/render/cRenderImage.h"
#include "platform/render/cTexture.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "support/DebugCapture.h"
#include "support/DesktopStandIn.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

class cRecordingObject : public cDeviceObject {
 public:
  // Registers itself on construction, so it hears only of losses and resets that happen after it
  // is made; it logs bare "lost" and "reset".
  explicit cRecordingObject(std::vector<std::string>& log) : mLog(log) { AddDeviceObject(this); }
  ~cRecordingObject() override { RemoveDeviceObject(this); }
  void OnLostDevice() override { mLog.push_back("lost"); }
  void OnResetDevice() override { mLog.push_back("reset"); }

 private:
  std::vector<std::string>& mLog;
};

// The device's depth surface, which goes with its back buffer, as it is when objects hear of the
// loss (what the device had) and of the reset (what it has now).
class cSurfaceWatcher : public cDeviceObject {
 public:
  cSurfaceWatcher() { AddDeviceObject(this); }
  ~cSurfaceWatcher() override { RemoveDeviceObject(this); }
  void OnLostDevice() override { before = Surface(); }
  void OnResetDevice() override { after = Surface(); }
  // Held weakly: a surface kept alive would make the reset fail.
  bool Remade() const { return before.lock() != after.lock(); }

  std::weak_ptr<cRenderSurface> before, after;

 private:
  // Fetches the device's current depth surface through the out parameter. The caller keeps it only
  // weakly, so this strong pointer is gone once the caller has stored it.
  static std::shared_ptr<cRenderSurface> Surface() {
    std::shared_ptr<cRenderSurface> surface;
    GetDevice()->GetDepthStencilSurface(&surface);
    return surface;
  }
};

struct ScissorCase {
  // asked goes to SetScissorRect; clamped is what the device state must then hold.
  RECT asked, clamped;
};

// Each rectangle asked for (with scissoring on) reaches the device clamped, and is kept as asked.
void ExpectScissorsClamped(std::initializer_list<ScissorCase> cases) {
  cDirectXGraphics& graphics = *GetGraphics();
  for (const ScissorCase& c : cases) {
    graphics.SetScissorRect(c.asked.left, c.asked.top, c.asked.right, c.asked.bottom);
    // Read again after each set, since the device rectangle is what the clamp produced for this
    // case.
    const RECT& device = GetDevice()->State().scissorRect;
    EXPECT_EQ(device.left, c.clamped.left);
    EXPECT_EQ(device.top, c.clamped.top);
    EXPECT_EQ(device.right, c.clamped.right);
    EXPECT_EQ(device.bottom, c.clamped.bottom);
    // Only the right edge of the kept rectangle is compared; it must equal the value asked for,
    // even when the device got a clamped one.
    EXPECT_EQ(graphics.GetScissorRect().right, c.asked.right);
  }
}

using DirectXGraphicsGlTest = cGraphicsGlTest;

TEST_F(DirectXGraphicsGlTest, ConfigurationKeysFeedTheConfiguredMode) {
  config->Set("video.width", "1280");
  config->Set("video.bpp", "16");
  config->Set("video.window", "true");
  const cVideoMode& mode = MakeGraphics().GetConfiguredMode();
  EXPECT_EQ(mode.x, 0);
  EXPECT_EQ(mode.width, 1280);
  EXPECT_EQ(mode.height, 768);
  EXPECT_EQ(mode.bitsPerPixel, 16);
  EXPECT_TRUE(mode.windowed);
}

TEST_F(DirectXGraphicsGlTest, CreateDeviceKeepsTheWantedSizeWithoutModesAndTakesItAsDesignRect) {
  cDebugCapture capture;
  // The capture is made before CreateDevice so the message about keeping the size is caught.
  cDirectXGraphics& device = CreateDevice(1280, 720);
  EXPECT_EQ(device.GetPresentParameters().BackBufferWidth, 1280u);
  EXPECT_EQ(device.GetPresentParameters().BackBufferHeight, 720u);
  // Created without a windowed flag, the mode comes out full screen.
  EXPECT_FALSE(device.GetCurrentMode().windowed);
  EXPECT_EQ(device.GetDesignRect().right, 1280);
  EXPECT_EQ(device.GetDesignRect().bottom, 720);
  EXPECT_NE(capture.Text().find("No display modes listed; keeping 1280 x 720"), std::string::npos) << capture.Text();
  EXPECT_TRUE(device.IsDeviceReady());
}

TEST_F(DirectXGraphicsGlTest, DeviceBuiltOnItsOwnListIsTheProcessDeviceWhileItLives) {
  {
    cSingletonList own;  // the configuration binds the device's fields: it goes with the device
    cDirectXGraphics* first = new cDirectXGraphics(own, *application, *new cConfig(own));
    // Constructing the device makes it the one GetGraphics returns. IsAlive then reports false
    // once own goes out of scope.
    EXPECT_EQ(GetGraphics(), first);
    EXPECT_TRUE(cDirectXGraphics::IsAlive());
  }
  EXPECT_FALSE(cDirectXGraphics::IsAlive());
  // MakeGraphics then makes the fixture's graphics object the process device again.
  MakeGraphics();
  EXPECT_EQ(GetGraphics(), graphics);
}

TEST_F(DirectXGraphicsGlTest, DesignRectSetBeforeCreationIsKept) {
  MakeGraphics().SetDesignRect(0, 0, 1024, 768);
  cVideoMode mode;
  mode.width = 800, mode.height = 600;
  // Unlike a creation that takes its size as the design rect, a rect set beforehand survives an
  // 800 x 600 creation.
  graphics->CreateDevice(mode);
  EXPECT_EQ(graphics->GetDesignRect().right, 1024);
  EXPECT_EQ(graphics->GetDesignRect().bottom, 768);
}

TEST_F(DirectXGraphicsGlTest, QuadIndexBufferHoldsSixIndicesPerQuadWrappingAt65536) {
  CreateDevice(64, 48);
  const cDirectXIndexBuffer& quads = graphics->GetQuadIndexBuffer();
  // 180000 indices are 30000 quads of six indices each.
  ASSERT_EQ(quads.GetCount(), 180000u);
  const cIndexBuffer& indices = *quads.GetBuffer();
  for (uint32_t quad : {0u, 1u, 16383u, 16384u, 16385u, 29999u}) {
    // The base vertex is quad * 4 wrapped to 16 bits. Quad 16384 gives 65536 % 65536 = 0, reusing
    // quad 0's vertices; quad 16385 gives 4, and quad 29999 gives 119996 % 65536 = 54460.
    const uint16_t v = uint16_t(quad * 4 % 65536);
    // Each quad is two triangles over its four vertices: (v, v+1, v+2) and (v+2, v+3, v).
    const uint16_t expected[] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 3), v};
    for (uint32_t corner = 0; corner < 6; ++corner) {
      EXPECT_EQ(indices.Index(quad * 6 + corner), expected[corner]) << "quad " << quad << " corner " << corner;
    }
  }
}

TEST_F(DirectXGraphicsGlTest, BeginFrameWaitsOnTheEventQueryEverySecondFrame) {
  CreateDevice(64, 48);
  // The counter reads 1 on the first frame and then alternates, so the query is waited on every
  // second frame.
  const int32_t expected[] = {1, 0, 1, 0};
  for (int32_t counter : expected) {
    graphics->BeginFrame();
    EXPECT_EQ(graphics->GetFrameCounter(), counter);
    graphics->EndFrame();
  }
}

TEST_F(DirectXGraphicsGlTest, BeginFrameClearsToOpaqueBlackAndSetsTheDefaultStates) {
  CreateDevice(64, 48);
  graphics->EnableScissor(true);
  graphics->EnableAlphaBlend(false);
  // Recording starts here so only BeginFrame's calls are scanned; the loop keeps the last Clear it
  // finds.
  Record();
  graphics->BeginFrame();
  const cRecordedCall* clear = nullptr;
  for (const cRecordedCall& call : Device().Record().Calls()) {
    if (call.call == eRecordedCall::Clear) clear = &call;
  }
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->state, 7u);
  // Opaque black: alpha 0xFF, colour channels zero.
  EXPECT_EQ(clear->value, 0xFF000000u);
  const cDeviceState& state = Device().State();
  EXPECT_EQ(state.renderStates[D3DRS_SCISSORTESTENABLE], 0u);
  // Scissoring was enabled just before; BeginFrame turns it off both on the device and in the
  // graphics object's own flag.
  EXPECT_FALSE(graphics->IsScissorEnabled());
  EXPECT_EQ(state.renderStates[D3DRS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(state.renderStates[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
  EXPECT_EQ(state.renderStates[D3DRS_DESTBLEND], D3DBLEND_INVSRCALPHA);
  EXPECT_EQ(state.stageStates[0][D3DTSS_TEXTURETRANSFORMFLAGS], D3DTTFF_COUNT2);
  EXPECT_EQ(state.stageStates[0][D3DTSS_TEXCOORDINDEX], 0u);
  for (uint32_t stage = 0; stage < kStageCount; ++stage) {
    EXPECT_EQ(state.samplerStates[stage][D3DSAMP_MINFILTER], D3DTEXF_LINEAR) << stage;
    EXPECT_FALSE(StageBound[stage]) << stage;
    // Stage 0 keeps its colour and alpha operations; only the later stages must be disabled.
    if (stage == 0) continue;
    EXPECT_EQ(state.stageStates[stage][D3DTSS_COLOROP], D3DTOP_DISABLE) << stage;
    EXPECT_EQ(state.stageStates[stage][D3DTSS_ALPHAOP], D3DTOP_DISABLE) << stage;
  }
}

TEST_F(DirectXGraphicsGlTest, TextureFilterIsWrittenOncePerChangeAndAgainAfterBeginFrame) {
  CreateDevice(64, 48);
  cRenderRecord& record = Record();
  auto filterWrites = [&] {
    const size_t writes = record.Count(eRecordedCall::SamplerState, D3DSAMP_MINFILTER);
    record.Clear();
    return writes;
  };
  graphics->SetTextureFilter(D3DTEXF_LINEAR);
  EXPECT_EQ(filterWrites(), 0u);  // the reset applied it
  graphics->SetTextureFilter(D3DTEXF_POINT);
  // A real change writes the minification filter eight times; repeating the same filter right
  // after writes nothing.
  EXPECT_EQ(filterWrites(), 8u);
  graphics->SetTextureFilter(D3DTEXF_POINT);
  EXPECT_EQ(filterWrites(), 0u);
  EXPECT_TRUE(StageBound[0]);
  // BeginFrame writes the filter again on every stage, back to linear: stage 3's magnification
  // filter reads LINEAR afterwards, so the following SetTextureFilter(D3DTEXF_LINEAR) is a repeat
  // and writes nothing.
  graphics->BeginFrame();
  EXPECT_EQ(filterWrites(), 8u);
  EXPECT_EQ(Device().State().samplerStates[3][D3DSAMP_MAGFILTER], D3DTEXF_LINEAR);
  graphics->SetTextureFilter(D3DTEXF_LINEAR);
  EXPECT_EQ(filterWrites(), 0u);
}

TEST_F(DirectXGraphicsGlTest, ZBufferFollowsDepthAllowedAndSkipsRepeats) {
  CreateDevice(64, 48);
  cRenderRecord& record = Record();
  EXPECT_TRUE(graphics->GetZState());
  // Z is already on after creation, so enabling it again sends no ZENABLE write.
  graphics->EnableZBuffer(true);
  EXPECT_EQ(record.Count(eRecordedCall::RenderState, D3DRS_ZENABLE), 0u);
  graphics->SetDepthAllowed(false);
  // With depth not allowed, asking for the Z buffer turns depth test and depth writes off, in one
  // ZENABLE write.
  graphics->EnableZBuffer(true);
  EXPECT_FALSE(graphics->GetZState());
  EXPECT_EQ(Device().State().renderStates[D3DRS_ZENABLE], 0u);
  EXPECT_EQ(Device().State().renderStates[D3DRS_ZWRITEENABLE], 0u);
  EXPECT_EQ(record.Count(eRecordedCall::RenderState, D3DRS_ZENABLE), 1u);
}

TEST_F(DirectXGraphicsGlTest, ScissorRectangleIsKeptOnlyWhileEnabledAndClampedToTheTarget) {
  CreateDevice(320, 200);
  const RECT untouched = Device().State().scissorRect;
  // While scissoring is off, the rectangle neither reaches the device nor is kept: GetScissorRect
  // still reads 0.
  graphics->SetScissorRect(10, 10, 20, 20);
  EXPECT_EQ(Device().State().scissorRect.right, untouched.right);
  EXPECT_EQ(graphics->GetScissorRect().right, 0);
  graphics->EnableScissor(true);
  // The second case is clamped to the 320 x 200 target: negative edges go to 0, and 400 x 300
  // becomes 320 x 200.
  ExpectScissorsClamped({{{10, 20, 30, 40}, {10, 20, 30, 40}}, {{-5, -1, 400, 300}, {0, 0, 320, 200}}});
}

// Full screen on a larger screen the back buffer is the screen's, larger than the mode asked for:
// the scissor reaches its far corner, and is clamped there.
TEST_F(DirectXGraphicsGlTest, ScissorReachesTheBackBufferOfAFullScreenLargerThanTheModeAskedFor) {
  // The desktop lists only its own size, so a full-screen 1024 x 768 request gets a 1920 x 1080
  // back buffer while the mode still reads 1024 wide.
  const cDesktopStandIn screen(1920, 1080, 0, cDesktopStandIn::eModes::kItsOwnSize);
  CreateDevice(1024, 768);
  ASSERT_EQ(graphics->GetCurrentMode().width, 1024);
  ASSERT_EQ(Device().PresentParameters().BackBufferWidth, 1920u);
  ASSERT_EQ(Device().PresentParameters().BackBufferHeight, 1080u);
  graphics->EnableScissor(true);
  // The clamp follows the 1920 x 1080 back buffer, not the 1024 x 768 mode.
  ExpectScissorsClamped(
      {{{1000, 700, 1900, 1070}, {1000, 700, 1900, 1070}}, {{-5, -1, 4000, 3000}, {0, 0, 1920, 1080}}});
}

TEST_F(DirectXGraphicsGlTest, ViewportRecordKeepsItsDepthRangeWhileTheDeviceGetsZeroToOne) {
  CreateDevice(64, 48);
  // The graphics object keeps the 0.2 to 0.9 depth range asked for, while the device viewport gets
  // 0 to 1.
  graphics->SetViewport(4, 6, 20, 10, 0.2f, 0.9f);
  EXPECT_FLOAT_EQ(graphics->GetViewport().minZ, 0.2f);
  EXPECT_FLOAT_EQ(graphics->GetViewport().maxZ, 0.9f);
  const D3DVIEWPORT9& device = Device().State().viewport;
  EXPECT_EQ(device.X, 4u);
  EXPECT_EQ(device.Width, 20u);
  EXPECT_FLOAT_EQ(device.MinZ, 0.0f);
  EXPECT_FLOAT_EQ(device.MaxZ, 1.0f);
  // The box spans X to X + Width and Y to Y + Height, so max.y is 6 + 10 = 16.
  const cAABB box = graphics->GetViewportBox();
  EXPECT_FLOAT_EQ(box.min.x, 4);
  EXPECT_FLOAT_EQ(box.max.y, 16);
}

TEST_F(DirectXGraphicsGlTest, FrameCountersAddEveryDrawAndStartEachFrameAtZero) {
  CreateDevice(64, 48);
  graphics->BeginFrame();
  graphics->DrawIndexed(4, 2);
  graphics->DrawIndexed(4, 10);
  graphics->DrawIndexedColored(4, 7, {1, 0, 0, 1});
  // The triangle arguments add up, 2 + 10 + 7 = 19, over three draws; the coloured draw counts
  // like the others.
  EXPECT_EQ(FrameTriangleCount, 19);
  EXPECT_EQ(FrameDrawCallCount, 3);
  graphics->EndFrame();
  // BeginFrame starts both counters again at zero.
  graphics->BeginFrame();
  EXPECT_EQ(FrameTriangleCount, 0);
  EXPECT_EQ(FrameDrawCallCount, 0);
}

// One quad past the quad index buffer's reach: without the second draw's base vertex, its indices
// would wrap to the first quad and the right half would stay black.
TEST_F(DirectXGraphicsGlTest, QuadsBeyondOneDrawsReachAreDrawnInChunksFromTheirOwnVertices) {
  CreateDevice(64, 48);
  D3DXMATRIX projection;
  // The orthographic projection maps x 0..64 and y 48..0 onto the target, so vertex coordinates
  // are pixels.
  D3DXMatrixOrthoOffCenterLH(&projection, 0, 64, 48, 0, -10, 10);
  Device().SetTransform(D3DTS_PROJECTION, projection);
  struct cVertex {
    float x, y, z;
    D3DCOLOR colour;
  };
  // One quad more than a single draw can index.
  const uint32_t quads = cDirectXGraphics::kQuadsPerDraw + 1;
  // Every quad starts as zero-area and black; only the first and last are given area below.
  std::vector<cVertex> vertices(size_t(quads) * 4, cVertex{0, 0, 0, 0});
  auto setQuad = [&](uint32_t quad, float left, D3DCOLOR colour) {
    // A 32-pixel-wide quad covering the full height, starting at left.
    const float corners[4][2] = {{left, 0}, {left + 32, 0}, {left + 32, 48}, {left, 48}};
    for (uint32_t k = 0; k < 4; ++k) vertices[quad * 4 + k] = {corners[k][0], corners[k][1], 0.5f, colour};
  };
  setQuad(0, 0, 0xFF0000FFu);
  // The first quad fills the left half in one colour, the last fills the right half in another.
  setQuad(quads - 1, 32, 0xFFFF0000u);
  cDirectXVertexBuffer buffer;
  buffer.SetFormat(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  buffer.SetData(vertices.data(), uint32_t(vertices.size()));
  buffer.Bind();
  graphics->Clear(0xFF000000u);
  cRenderRecord& record = Record();
  graphics->DrawQuads(quads);
  // One draw of kQuadsPerDraw quads at two triangles each, then one two-triangle draw for the
  // extra quad.
  EXPECT_EQ(record.Count(eRecordedCall::DrawIndexed, 2 * cDirectXGraphics::kQuadsPerDraw), 1u);
  EXPECT_EQ(record.Count(eRecordedCall::DrawIndexed, 2), 1u);
  const cRenderImage image = Device().ReadBackBuffer();
  // (16, 24) lies in the left half and (48, 24) in the right half.
  EXPECT_EQ(image.Pixel(16, 24), 0xFF0000FFu);
  EXPECT_EQ(image.Pixel(48, 24), 0xFFFF0000u);
}

TEST_F(DirectXGraphicsGlTest, ColouredDrawTakesItsColourFromTheMaterialWhenLitElseFromTheTextureFactor) {
  CreateDevice(64, 48);
  const cDeviceState& state = Device().State();
  // Packed as every colour is: 0.5 and 0.25 truncate to 0x7F and 0x3F.
  graphics->DrawIndexedColored(4, 2, {1, 0.5f, 0, 0.25f});
  // ARGB order: alpha 0.25 gives 0x3F, red 1 gives 0xFF, green 0.5 gives 0x7F, blue 0 gives 0x00.
  EXPECT_EQ(state.renderStates[D3DRS_TEXTUREFACTOR], 0x3FFF7F00u);
  EXPECT_EQ(state.stageStates[0][D3DTSS_COLORARG2], D3DTA_TFACTOR);
  EXPECT_EQ(state.stageStates[0][D3DTSS_ALPHAARG2], D3DTA_TFACTOR);
  // With lighting on, the colour goes into the material's diffuse and ambient, and stage 0 takes
  // its second argument from the diffuse.
  graphics->EnableLighting(true);
  graphics->DrawIndexedColored(4, 2, {0, 1, 0, 1});
  EXPECT_EQ(state.renderStates[D3DRS_DIFFUSEMATERIALSOURCE], D3DMCS_MATERIAL);
  EXPECT_FLOAT_EQ(state.material.Diffuse.g, 1);
  EXPECT_FLOAT_EQ(state.material.Ambient.a, 1);
  EXPECT_EQ(state.stageStates[0][D3DTSS_COLORARG2], D3DTA_DIFFUSE);
}

TEST_F(DirectXGraphicsGlTest, RenderTargetStackPushesPopsAndIsEmptiedByEndFrame) {
  CreateDevice(64, 48);
  // The surface bound before any push, compared against once EndFrame has emptied the stack.
  const std::shared_ptr<cRenderSurface> backBuffer = BoundTarget();
  graphics->BeginFrame();
  cDirectXTexture* first = graphics->PushRenderTarget();
  cDirectXTexture* second = graphics->PushRenderTarget();
  ASSERT_NE(first, second);
  // Pushing binds the new texture's surface as the render target.
  EXPECT_EQ(BoundTarget()->Texture(), second->GetTexture().get());
  EXPECT_EQ(graphics->PopRenderTarget(), second);
  EXPECT_EQ(BoundTarget()->Texture(), first->GetTexture().get());
  // SetRenderTarget(nullptr) does not pop: first stays the current target.
  graphics->SetRenderTarget(nullptr);
  EXPECT_EQ(graphics->GetCurrentTarget(), first);
  graphics->EndFrame();
  // A top of -1 means the stack is empty.
  EXPECT_EQ(graphics->GetRenderTargetTop(), -1);
  EXPECT_EQ(graphics->GetCurrentTarget(), nullptr);
  EXPECT_EQ(BoundTarget(), backBuffer);
  EXPECT_EQ(graphics->PopRenderTarget(), nullptr);
  // The textures survive EndFrame; the next push hands back first, and the count stays 2.
  EXPECT_EQ(graphics->PushRenderTarget(), first);  // reused, not made again
  EXPECT_EQ(graphics->GetRenderTargetCount(), 2u);
}

TEST_F(DirectXGraphicsGlTest, ResetTellsObjectsAndReplacesStackTexturesAtTheNewSize) {
  CreateDevice(64, 48);
  std::vector<std::string> log;
  cRecordingObject object(log);
  graphics->PushRenderTarget();
  graphics->PushRenderTarget();
  graphics->EnableVertexBlend(true);
  cVideoMode mode;
  mode.width = 80, mode.height = 40;
  // The reset tells objects of the loss, then of the reset. It empties the stack but keeps both
  // textures, made again at 80 x 40.
  ASSERT_TRUE(graphics->ResetDevice(mode));
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "reset"}));
  EXPECT_EQ(graphics->GetRenderTargetTop(), -1);
  EXPECT_EQ(graphics->GetCurrentTarget(), nullptr);
  ASSERT_EQ(graphics->GetRenderTargetCount(), 2u);
  for (size_t index = 0; index < 2; ++index) {
    const cDirectXTexture& target = *graphics->GetRenderTarget(index);
    ASSERT_NE(target.GetTexture(), nullptr);
    EXPECT_EQ(target.GetLevelDesc().Width, 80u);
    EXPECT_EQ(target.GetLevelDesc().Height, 40u);
    const cRenderImage image = Device().ReadSurface(*target.GetTexture()->GetSurfaceLevel(0));
    EXPECT_NE(image.Pixel(5, 5), 0x00303030u) << "a replaced target is not filled";
  }
  const cDeviceState& state = Device().State();
  // The reset restores the default states, undoing the EnableVertexBlend(true) made before it.
  EXPECT_EQ(state.renderStates[D3DRS_AMBIENT], 0xFFFFFFFFu);
  EXPECT_EQ(state.renderStates[D3DRS_LIGHTING], 0u);
  EXPECT_EQ(state.renderStates[D3DRS_INDEXEDVERTEXBLENDENABLE], 0u);
  EXPECT_FALSE(graphics->IsVertexBlendEnabled());
  EXPECT_EQ(state.stageStates[0][D3DTSS_COLORARG2], D3DTA_TFACTOR);
  EXPECT_EQ(state.stageStates[5][D3DTSS_COLORARG1], D3DTA_CURRENT);
  EXPECT_EQ(state.stageStates[5][D3DTSS_ALPHAARG2], D3DTA_TEXTURE);
  EXPECT_EQ(state.samplerStates[7][D3DSAMP_MAXANISOTROPY], 4u);
  // After the reset only stage 0 is bound.
  EXPECT_TRUE(StageBound[0]);
  EXPECT_FALSE(StageBound[1]);
}

// Whether creating the device into the mode made the back buffer again (one device a test: a
// reset fails while another device's back buffer lives).
class DirectXGraphicsCreationGlTest : public cGraphicsGlTest {
 protected:
  bool CreationRemadeTheBackBuffer(int32_t width, int32_t height, bool windowed) {
    const cDesktopStandIn desktop(1024, 768);
    // Made before CreateDevice, so it hears the loss and reset that creation announces.
    cSurfaceWatcher watcher;
    CreateDevice(width, height, windowed);
    // A live after handle means objects heard of a reset during creation.
    EXPECT_FALSE(watcher.after.expired()) << "objects heard of the reset";
    // The graphics object's present parameters must match those the device was made with.
    EXPECT_EQ(Device().PresentParameters().BackBufferWidth, graphics->GetPresentParameters().BackBufferWidth);
    EXPECT_EQ(Device().PresentParameters().BackBufferHeight, graphics->GetPresentParameters().BackBufferHeight);
    return watcher.Remade();
  }
};

TEST_F(DirectXGraphicsCreationGlTest, AWindowThatFitsKeepsTheBackBufferALaterResetRemakes) {
  // A 64 x 48 window fits the desktop, so creation keeps the back buffer; an explicit reset into
  // the same mode then makes it again.
  EXPECT_FALSE(CreationRemadeTheBackBuffer(64, 48, true));
  EXPECT_TRUE(Device().PresentParameters().Windowed);
  cSurfaceWatcher watcher;
  ASSERT_TRUE(graphics->ResetDevice(graphics->GetCurrentMode()));
  EXPECT_TRUE(watcher.Remade());
}

TEST_F(DirectXGraphicsCreationGlTest, FullScreenOfTheSameSizeKeepsTheBackBuffer) {
  EXPECT_FALSE(CreationRemadeTheBackBuffer(64, 48, false));
}

// The device is made for the mode asked for at once, not windowed and shrunk to fit the desktop
// first: full screen keeps the size asked for, with no reset to reach it.
TEST_F(DirectXGraphicsCreationGlTest, FullScreenLargerThanTheDesktopIsMadeAtTheFullScreenSize) {
  // 2000 x 1500 is larger than the 1024 x 768 desktop, yet creation keeps the back buffer at that
  // size.
  EXPECT_FALSE(CreationRemadeTheBackBuffer(2000, 1500, false));
  EXPECT_EQ(Device().PresentParameters().BackBufferWidth, 2000u);
  EXPECT_EQ(Device().PresentParameters().BackBufferHeight, 1500u);
}

TEST_F(DirectXGraphicsGlTest, FailedResetLogsAndLeavesObjectsReleased) {
  CreateDevice(64, 48);
  std::vector<std::string> log;
  cRecordingObject object(log);
  // A default-pool texture nobody released makes the reset fail, as it would on a real device.
  std::shared_ptr<cTexture> leftOver;
  ASSERT_EQ(Device().CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &leftOver), D3D_OK);
  cDebugCapture capture;
  // The reset fails; the capture holds the logged error text.
  EXPECT_FALSE(graphics->ResetDevice(graphics->GetCurrentMode()));
  EXPECT_NE(capture.Text().find("cDirectXGraphics(568): Error: Reset error: 8876086c"), std::string::npos)
      << capture.Text();
  // Objects heard of the loss but not of a reset.
  EXPECT_EQ(log, std::vector<std::string>{"lost"});
  leftOver.reset();
  // With the texture released, the reset succeeds; objects hear of a loss again, then the reset.
  EXPECT_TRUE(graphics->ResetDevice(graphics->GetCurrentMode()));
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "lost", "reset"}));
}

TEST_F(DirectXGraphicsGlTest, ActivationResetsOnlyALostDevice) {
  CreateDevice(64, 48);
  std::vector<std::string> log;
  cRecordingObject object(log);
  // The device is not lost, so activation tells objects nothing.
  graphics->OnActivate(true);
  EXPECT_TRUE(log.empty());
  // Once marked lost the device is not ready. Deactivating does nothing; activating again resets
  // it, and objects hear lost then reset.
  Device().MarkLost();
  EXPECT_FALSE(graphics->IsDeviceReady());
  graphics->OnActivate(false);
  EXPECT_TRUE(log.empty());
  graphics->OnActivate(true);
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "reset"}));
  EXPECT_TRUE(graphics->IsDeviceReady());
}

TEST_F(DirectXGraphicsGlTest, ShaderCheckComparesTheVersionsLowWords) {
  CreateDevice(64, 48);
  // 0x300 with 0x200 leaves shaders unavailable; 0x200 with 0x200 makes them available.
  graphics->CheckShaders(0x300, 0x200);
  EXPECT_FALSE(ShadersAvailable);
  graphics->CheckShaders(0x200, 0x200);
  EXPECT_TRUE(ShadersAvailable);
}

// A test stands in for a card with a smaller texture limit: the caps the game reads report it and
// wider textures are refused, as that card would refuse them. A limit above the driver's keeps
// the driver's.
TEST_F(DirectXGraphicsGlTest, MaxTextureSizeSwitchLimitsTheCapsAndTheTexturesOfLaterDevices) {
  // A limit above any driver's, so the caps report the driver's own limit.
  cRenderDevice::SetMaxTextureSize(0xFFFFFFFFu);
  CreateDevice(64, 48);
  const uint32_t driverLimit = graphics->GetCaps().MaxTextureWidth;
  ASSERT_GE(driverLimit, 1024u) << "every GL 3.3 driver takes 1024";
  // Deleting the singletons drops the first device before SetUp makes a fresh fixture for the
  // second, so only one device exists at a time.
  services.DeleteSingletons();

  cGraphicsGlTest::SetUp();
  cRenderDevice::SetMaxTextureSize(1024);
  CreateDevice(64, 48);
  // The limit is set back to 0 once the device exists, yet its caps keep 1024: the limit is read
  // when the device is made.
  cRenderDevice::SetMaxTextureSize(0);
  EXPECT_EQ(graphics->GetCaps().MaxTextureWidth, 1024u);
  EXPECT_EQ(graphics->GetCaps().MaxTextureHeight, 1024u);
  const struct {
    uint32_t width;
    HRESULT result;
  } cases[] = {{1024, D3D_OK}, {2048, D3DERR_INVALIDCALL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    std::shared_ptr<cTexture> texture;
    EXPECT_EQ(Device().CreateTexture(c.width, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), c.result);
  }
}

TEST_F(DirectXGraphicsGlTest, ShaderCheckWithoutShaderSupportLogsTheVersionWords) {
  // Shader reporting is off only while this device is created, and turned back on right after.
  cRenderDevice::SetReportShaders(false);
  CreateDevice(64, 48);
  cRenderDevice::SetReportShaders(true);
  cDebugCapture capture;
  graphics->CheckShaders(0x200, 0x200);
  EXPECT_FALSE(ShadersAvailable);
  EXPECT_NE(capture.Text().find("(1097): Error: Could not initialize shaders. Vertex shader = fffe0000, Pixel shader = "
                                "ffff0000"),
            std::string::npos)
      << capture.Text();
}

TEST_F(DirectXGraphicsGlTest, PillarboxedFrameClearsTheBarsBlackAndDrawsIntoTheCentre) {
  CreateDevice(1280, 720);
  // At 1280 x 720 the image is pillarboxed: a 960-wide viewport starting at x 160, ending at 1120.
  EXPECT_TRUE(graphics->IsPillarbox());
  EXPECT_EQ(ScreenViewport.X, 160u);
  EXPECT_EQ(ScreenViewport.Width, 960u);
  // Paint the whole buffer first, so the bars show whether the frame's clear reached them.
  Device().SetViewport({0, 0, 1280, 720, 0, 1});
  Device().Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
  graphics->BeginFrame();
  graphics->Clear(0xFFFFFFFFu);
  graphics->EndFrame();
  const cRenderImage image = Device().ReadBackBuffer();
  // 159 is the last pixel of the left bar and 160 the first of the centre; 1119 ends the centre
  // and 1120 starts the right bar.
  const std::pair<uint32_t, uint32_t> expected[] = {
      {0, 0xFF000000u}, {159, 0xFF000000u}, {160, 0xFFFFFFFFu}, {1119, 0xFFFFFFFFu}, {1120, 0xFF000000u}, {1279, 0xFF000000u}};
  for (const auto& [x, colour] : expected) {
    // Both the top and bottom rows are checked.
    for (uint32_t y : {0u, 719u}) EXPECT_EQ(image.Pixel(x, y), colour) << x << ", " << y;
  }
}

TEST_F(DirectXGraphicsGlTest, StretchedFrameCoversTheWholeBuffer) {
  // Stretch is set before creation, so the 1280 x 720 frame gets no bars and the viewport spans
  // the full width.
  MakeGraphics().SetStretch(true);
  cVideoMode mode;
  mode.width = 1280, mode.height = 720;
  graphics->CreateDevice(mode);
  EXPECT_FALSE(graphics->IsPillarbox());
  EXPECT_EQ(ScreenViewport.X, 0u);
  EXPECT_EQ(ScreenViewport.Width, 1280u);
}

}  // namespace
