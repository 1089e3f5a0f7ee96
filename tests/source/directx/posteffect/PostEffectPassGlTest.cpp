/*
 * Drives each post-effect pass on a recording device and checks what it leaves behind: the size,
 * format and pool of the target it creates, the two-triangle quad draw with depth off around it,
 * the viewport afterwards, the shader parameters it sets and the picture it draws. MakePass builds
 * any of the five passes by kind, TextureOf fills a managed texture from a pixel list, and Pattern
 * supplies a picture without symmetry so a shifted or mirrored copy would show. Effects are
 * registered before a pass processes, and each draw is bracketed by BeginFrame and EndFrame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderDevice.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/posteffect/cDownsample4Pass.h"
#include "source/directx/posteffect/cGaussBlurPass.h"
#include "source/directx/posteffect/cMotionBlurPass.h"
#include "source/directx/posteffect/cTextureBlenderPass.h"
#include "support/DebugCapture.h"
#include "support/PixelExpect.h"
#include "support/PostEffectGlTestSupport.h"

namespace {

enum class ePass { kHorizontalBlur, kVerticalBlur, kDownsample, kMotionBlur, kBlender };

// Each kind gets the effect name its pass looks up; the two blur kinds differ only in the
// horizontal flag.
std::unique_ptr<cPostEffectPass> MakePass(ePass kind) {
  switch (kind) {
    case ePass::kHorizontalBlur: return std::make_unique<cGaussBlurPass>("gaussblur", true);
    case ePass::kVerticalBlur: return std::make_unique<cGaussBlurPass>("gaussblur", false);
    case ePass::kDownsample: return std::make_unique<cDownsample4Pass>("downsample4");
    case ePass::kMotionBlur: return std::make_unique<cMotionBlurPass>("pe_motionblur");
    case ePass::kBlender: return std::make_unique<cTextureBlenderPass>("textureblender");
  }
  // Reached only for a value outside the enumeration.
  return nullptr;
}

// A managed texture whose texels are given as 0xAARRGGBB, row by row.
std::unique_ptr<cDirectXTexture> TextureOf(int32_t width, int32_t height, const std::vector<uint32_t>& texels) {
  auto texture = std::make_unique<cDirectXTexture>(width, height, 2, D3DPOOL_MANAGED, false);
  const cDirectXTexture::cLock lock = texture->Lock();
  EXPECT_NE(lock.bits, nullptr);
  // The failed lock is already reported by the EXPECT above; returning the texture unfilled avoids
  // copying through a null pointer.
  if (lock.bits == nullptr) return texture;
  for (int32_t y = 0; y < height; ++y) {
    // Copies row by row because the lock's pitch may be wider than width x 4 bytes, while texels
    // is packed with a stride of exactly width.
    std::memcpy(lock.bits + size_t(y) * lock.pitch, &texels[size_t(y) * width], size_t(width) * 4);
  }
  texture->Unlock();
  return texture;
}

// Steps of 96 levels between neighbours in both directions, and no symmetry. (The device's
// fill-rule hair moves linear samples by 1/128 texel along each axis, under a level per axis here.)
std::vector<uint32_t> Pattern(int32_t width, int32_t height) {
  std::vector<uint32_t> texels;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Needs a width and height of at least 2, since each coordinate is divided by its size less
      // one; for width 8, x = 3 gives red 3 x 255 / 7 = 109.
      const uint32_t red = uint32_t(x * 255 / (width - 1)), green = uint32_t(y * 255 / (height - 1));
      // Blue alternates between 0x50 and 0xB0 like a checkerboard, giving the 96-level step
      // between any two neighbours.
      const uint32_t blue = (x + y) % 2 != 0 ? 0xB0u : 0x50u;
      texels.push_back(0xFF000000u | red << 16 | green << 8 | blue);
    }
  }
  return texels;
}

using PostEffectPassGlTest = cPostEffectGlTest;

// A design rectangle of the screen's proportions but smaller, so the stretched picture fills the
// screen and a target sized from the design rectangle would show.
TEST_F(PostEffectPassGlTest, TargetsAreRenderTargetsSizedFromTheScreen) {
  // Back buffer 1280 x 720 with a 1024 x 576 design rectangle; the expected sizes all follow the
  // back buffer.
  CreatePostEffectDevice(1280, 720, 1024, 576);
  struct cCase {
    const char* name;
    ePass pass;
    uint32_t width, height;
  };
  // The blurs and the down-sample expect a quarter of the screen in each direction, 320 x 180;
  // motion blur and the blender expect the full screen.
  const cCase cases[] = {
      {"horizontal blur", ePass::kHorizontalBlur, 320, 180}, {"vertical blur", ePass::kVerticalBlur, 320, 180},
      {"down-sample", ePass::kDownsample, 320, 180},         {"motion blur", ePass::kMotionBlur, 1280, 720},
      {"blender", ePass::kBlender, 1280, 720},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The pass itself is a temporary; only the target it creates is kept and checked.
    const std::unique_ptr<cDirectXTexture> target = MakePass(c.pass)->CreateTarget();
    EXPECT_EQ(target->GetLevelDesc().Width, c.width);
    EXPECT_EQ(target->GetLevelDesc().Height, c.height);
    EXPECT_EQ(target->GetImageRect().right, int32_t(c.width));
    EXPECT_EQ(target->GetImageRect().bottom, int32_t(c.height));
    EXPECT_EQ(target->GetFormatCode(), cPostEffectPass::kTargetFormat);
    EXPECT_EQ(target->GetPool(), D3DPOOL_DEFAULT);
    EXPECT_TRUE(target->IsOnDeviceList());
  }
}

// Two triangles over four position-and-uv vertices, depth testing off for the draw only.
TEST_F(PostEffectPassGlTest, TheQuadDrawsTwoTrianglesWithoutDepth) {
  CreatePostEffectDevice(16, 12, 16, 12);
  graphics->BeginFrame();
  graphics->EnableZBuffer(true);
  cRenderRecord& record = Record();
  quad->Draw();
  EXPECT_EQ(quad->GetVertexBuffer().GetFormat(), 0x102);
  EXPECT_EQ(quad->GetVertexBuffer().GetStride(), 20u);
  EXPECT_EQ(quad->GetVertexBuffer().GetCount(), 4u);
  std::vector<uint32_t> depth, formats;
  for (const cRecordedCall& call : record.Calls()) {
    if (call.call == eRecordedCall::Fvf) formats.push_back(call.value);
    if (call.call == eRecordedCall::DrawIndexed) {
      EXPECT_EQ(call.state, 2u);
      // ~0u marks where the draw falls among the z-enable changes, so the order off, draw, on can
      // be compared as one list.
      depth.push_back(~0u);
    }
    if (call.call == eRecordedCall::RenderState && call.state == D3DRS_ZENABLE) depth.push_back(call.value);
  }
  EXPECT_EQ(depth, (std::vector<uint32_t>{0, ~0u, 1})) << "off, the draw, on again";
  EXPECT_EQ(formats, std::vector<uint32_t>{0x102u});
  EXPECT_EQ(FrameDrawCallCount, 1);
  graphics->EndFrame();
}

// On a pillarboxed screen every pass leaves the viewport at the screen's size, at the origin.
TEST_F(PostEffectPassGlTest, EveryPassDrawsOnceAndLeavesTheScreenViewportAtTheOrigin) {
  // The false argument, with a design rectangle narrower than the screen's proportions, gives the
  // pillarboxed screen the asserts below confirm.
  CreatePostEffectDevice(1280, 720, 1024, 768, false);
  ASSERT_TRUE(graphics->IsPillarbox());
  // With ScreenViewport.X above 0, the x = 0 check below fails for a pass that merely restores the
  // screen viewport as it was.
  ASSERT_GT(ScreenViewport.X, 0u);
  RegisterEffects();
  const std::unique_ptr<cDirectXTexture> source = TextureOf(8, 8, Pattern(8, 8));
  const std::unique_ptr<cDirectXTexture> second = TextureOf(8, 8, Pattern(8, 8));
  for (ePass kind : {ePass::kHorizontalBlur, ePass::kVerticalBlur, ePass::kDownsample, ePass::kMotionBlur,
                     ePass::kBlender}) {
    SCOPED_TRACE(int(kind));
    const std::unique_ptr<cPostEffectPass> pass = MakePass(kind);
    ASSERT_TRUE(pass->HasEffect());
    // Only the blender takes a second texture; for the other passes the cast yields null and this
    // step is skipped.
    if (auto* blender = dynamic_cast<cTextureBlenderPass*>(pass.get())) blender->SetSecondTexture(second.get());
    const std::unique_ptr<cDirectXTexture> target = pass->CreateTarget();
    graphics->BeginFrame();
    graphics->EnableZBuffer(true);
    // The blender is given a null target; every other pass draws into the target it created.
    pass->Process(source.get(), kind == ePass::kBlender ? nullptr : target.get());
    EXPECT_EQ(FrameDrawCallCount, 1);
    EXPECT_EQ(FrameTriangleCount, 2);
    const cDirectXGraphics::cViewport& viewport = graphics->GetViewport();
    EXPECT_EQ(viewport.x, 0);
    EXPECT_EQ(viewport.y, 0);
    EXPECT_EQ(viewport.width, int32_t(ScreenViewport.Width));
    EXPECT_EQ(viewport.height, int32_t(ScreenViewport.Height));
    EXPECT_TRUE(graphics->GetZState()) << "the quad puts the z state back";
    // Drops the target the pass drew into before the frame ends, so the next case starts without
    // it.
    graphics->SetRenderTarget(nullptr);
    graphics->EndFrame();
  }
}

// The blur's taps come from the source's size and its half-texel shift from the target's.
TEST_F(PostEffectPassGlTest, TheBlurSetsItsTapsAndVertexShift) {
  CreatePostEffectDevice(1024, 768, 1024, 768);
  RegisterEffects();
  // A uniform grey source: only its 256 x 192 size feeds the tap offsets compared below.
  const std::unique_ptr<cDirectXTexture> source = TextureOf(256, 192, std::vector<uint32_t>(256 * 192, 0xFF808080u));
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    cGaussBlurPass pass("gaussblur", horizontal);
    const std::unique_ptr<cDirectXTexture> target = pass.CreateTarget();
    graphics->BeginFrame();
    pass.Process(source.get(), target.get());
    graphics->EndFrame();
    // Flattened in the order the effect parameters hold them: two floats per offset, then four per
    // weight.
    const cGaussianSamples expected = ComputeGaussianSamples(256, 192, horizontal);
    std::vector<float> offsets, weights;
    for (int tap = 0; tap < kGaussianTapCount; ++tap) {
      offsets.insert(offsets.end(), {expected.offsets[tap].x, expected.offsets[tap].y});
      const D3DXVECTOR4& w = expected.weights[tap];
      weights.insert(weights.end(), {w.x, w.y, w.z, w.w});
    }
    EXPECT_EQ(ParameterFloats("gaussblur", "g_SampleOffsets"), offsets);
    EXPECT_EQ(ParameterFloats("gaussblur", "g_SampleWeights"), weights);
    // The target of a 1024 x 768 screen is a quarter size, 256 x 192, giving -0.5 / 256 in x and
    // +0.5 / 192 in y.
    EXPECT_EQ(ParameterFloats("gaussblur", "g_VerticesOffset"), (std::vector<float>{-0.5f / 256, 0.5f / 192}));
  }
}

// Back buffer and design rectangle of one size: blend factors (1, 0) copy the source.
TEST_F(PostEffectPassGlTest, ABlenderWithFactorsOneAndZeroReproducesItsSource) {
  constexpr int32_t kWidth = 16, kHeight = 12;
  CreatePostEffectDevice(kWidth, kHeight, kWidth, kHeight);
  RegisterEffects();
  const std::vector<uint32_t> texels = Pattern(kWidth, kHeight);
  const std::unique_ptr<cDirectXTexture> source = TextureOf(kWidth, kHeight, texels);
  // All white but weighted 0, so any part of it reaching the screen would lighten the result past
  // the tolerance.
  const std::unique_ptr<cDirectXTexture> other = TextureOf(kWidth, kHeight, std::vector<uint32_t>(texels.size(), ~0u));
  cTextureBlenderPass blender("textureblender");
  blender.SetBlendFactor1(1);
  blender.SetBlendFactor2(0);
  blender.SetSecondTexture(other.get());
  graphics->BeginFrame();
  // Point filtering is set first so the check below proves the pass leaves linear filtering
  // behind, not just an unchanged state.
  graphics->SetTextureFilter(D3DTEXF_POINT);
  blender.Process(source.get(), nullptr);
  EXPECT_EQ(graphics->GetTextureFilter(), uint32_t(D3DTEXF_LINEAR));
  // The pattern's 96-level blue steps between neighbours would push any half-texel misplacement
  // far past the tolerance of 2.
  ExpectPicturesNear(Device().ReadBackBuffer().Pixels(), texels, kWidth, 2);
  EXPECT_EQ(ParameterFloats("textureblender", "g_BlendFactor1"), std::vector<float>{1});
  EXPECT_EQ(ParameterFloats("textureblender", "g_BlendFactor2"), std::vector<float>{0});
}

// What a pass lacks makes it draw nothing, said once in the log.
TEST_F(PostEffectPassGlTest, APassWithoutItsEffectSourceOrSecondTextureDrawsNothing) {
  CreatePostEffectDevice(64, 48, 64, 48);
  struct cCase {
    const char* name;
    ePass pass;
    const char* missingEffect;
    bool source, second;
    const char* reason;
  };
  // An empty missingEffect registers every effect; a named one is left out, so that pass lacks
  // only its own effect.
  const cCase cases[] = {
      {"blender without a second texture", ePass::kBlender, "", true, false, "no second texture"},
      {"blur without a source", ePass::kHorizontalBlur, "", false, true, "no source"},
      {"blender without a source", ePass::kBlender, "", false, true, "no source"},
      {"down-sample without its effect", ePass::kDownsample, "downsample4", true, true, "effect is missing"},
      {"motion blur without its effect", ePass::kMotionBlur, "pe_motionblur", true, true, "effect is missing"},
  };
  const std::unique_ptr<cDirectXTexture> texture = TextureOf(4, 4, std::vector<uint32_t>(16, 0xFF336699u));
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Registered per case because the effect left out differs from case to case.
    RegisterEffects(c.missingEffect);
    {
      const std::unique_ptr<cPostEffectPass> pass = MakePass(c.pass);
      // The second texture is attached only when the case has one, so the first case reaches
      // Process without it.
      if (auto* blender = dynamic_cast<cTextureBlenderPass*>(pass.get()); blender && c.second) {
        blender->SetSecondTexture(texture.get());
      }
      const std::unique_ptr<cDirectXTexture> target = pass->CreateTarget();
      cDebugCapture log;
      graphics->BeginFrame();
      const cDirectXGraphics::cViewport before = graphics->GetViewport();
      // Processing twice lets the count below show the reason is logged once, not once per call.
      for (int frame = 0; frame < 2; ++frame) pass->Process(c.source ? texture.get() : nullptr, target.get());
      EXPECT_EQ(FrameDrawCallCount, 0);
      // Drawing nothing also leaves the viewport width as it was before Process.
      EXPECT_EQ(graphics->GetViewport().width, before.width);
      EXPECT_EQ(Occurrences(log.Text(), c.reason), 1u) << log.Text();
      graphics->EndFrame();
    }
    // Unregistered inside the loop so the next case's RegisterEffects starts from none.
    UnregisterEffects();
  }
}

}  // namespace
