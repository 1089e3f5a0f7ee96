#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/cRenderDevice.h"
#include "source/directx/cDirectXTexture.h"
#include "source/impl/cGameRenderTarget.h"
#include "source/impl/cRenderTargetModel.h"
#include "ScreenSceneGlTest.h"

namespace {

using RenderTargetGlTest = cScreenSceneGlTest;

// A render target made by the scene's factory under the default camera.
cGameRenderTarget* MakeRenderTarget(cGameScene& scene) {
  cGameObject* made = scene.GetFactory().CreateObject("render_target", "target", scene.GetDefaultCamera());
  EXPECT_NE(made, nullptr);
  EXPECT_STREQ(made->TypeName(), "render_target");
  return static_cast<cGameRenderTarget*>(made);
}

}  // namespace

TEST_F(RenderTargetGlTest, PropertiesKeepTheirDefaultsAndFillColourReadsHexAndWritesDecimal) {
  cGameRenderTarget* target = MakeRenderTarget(*scene);
  EXPECT_EQ(target->GetSort(), 5);
  EXPECT_EQ(target->GetFillColour(), 0u);
  EXPECT_EQ(target->GetOwnDrawList().capacity(), 30000u);
  EXPECT_FALSE(target->IsActive()) << "no animation plays and force is off";

  target->SetString("fill_color", "ff000000");
  EXPECT_EQ(target->GetFillColour(), 4278190080u);
  EXPECT_EQ(target->GetString("fill_color"), "4278190080");

  struct {
    const char* text;
    uint32_t filter;
  } filters[] = {{"true", D3DTEXF_LINEAR}, {"linear", D3DTEXF_LINEAR}, {"anisotropic", D3DTEXF_ANISOTROPIC},
                 {"Linear", D3DTEXF_POINT}};
  for (const auto& f : filters) {
    target->SetString("filter", f.text);
    EXPECT_EQ(target->TargetModel().GetFilter(), f.filter) << f.text;
  }
  target->SetString("force", "true");
  EXPECT_TRUE(target->IsActive());
}

// The child covers the left half of the design screen in red; the target, filled blue, is shown
// on the default quad over the whole screen or on the unit mesh quad placed over the lower left
// quarter. Without force the child draws straight onto the black screen.
TEST_F(RenderTargetGlTest, ChildrenDrawDirectlyUnlessForcedThenThroughTheTargetOnTheModel) {
  struct {
    const char* name;
    bool force;
    const char* model;
    D3DXMATRIX placement;
    uint32_t upperLeft, upperRight, lowerLeftOuter, lowerLeftInner, lowerRight;
  } cases[] = {
      {"directly", false, "res.nowhere", D3DXMATRIX(), kRed, kBlack, kRed, kRed, kBlack},
      {"default quad", true, "res.nowhere", D3DXMATRIX(), kRed, kBlue, kRed, kRed, kBlue},
      {"fixture mesh", true, "res.quad", Placement(0, 0, 512, 384), kBlack, kBlack, kRed, kBlue, kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cGameRenderTarget* target = MakeRenderTarget(*scene);
    target->SetString("fill_color", "ff0000ff");
    target->SetString("force", c.force ? "true" : "false");
    target->SetModelByName(c.model);
    EXPECT_EQ(target->TargetModel().HasMesh(), std::string(c.model) == "res.quad");
    target->SetLocalMatrix(c.placement);
    auto* child = new cQuadObject("child", target);
    PlaceInWorld(child, Placement(0, 0, 512, 768));
    child->SetColor(1, 0, 0, 1);

    RenderFrame();
    EXPECT_EQ(PixelAt(8, 12), c.upperLeft);
    EXPECT_EQ(PixelAt(40, 12), c.upperRight);
    EXPECT_EQ(PixelAt(8, 36), c.lowerLeftOuter);
    EXPECT_EQ(PixelAt(24, 36), c.lowerLeftInner);
    EXPECT_EQ(PixelAt(40, 36), c.lowerRight);
    EXPECT_EQ(graphics->GetRenderTargetTop(), -1) << "the target is off the stack";
    delete target;
  }
}

// While the subtree draws into the target its alpha keeps the largest coverage; the target is
// shown with alpha added again, and without depth.
TEST_F(RenderTargetGlTest, SubtreeDrawsWithSeparateMaximumAlphaAndTheTargetShowsWithout) {
  cGameRenderTarget* target = MakeRenderTarget(*scene);
  target->SetString("force", "true");
  target->SetModelByName("res.nowhere");
  auto* child = new cScriptedObject("child", target);
  std::vector<uint32_t> whileDrawing;
  child->model.onDraw = [&] {
    const cDeviceState& state = Device().State();
    whileDrawing = {state.renderStates[D3DRS_SEPARATEALPHABLENDENABLE], state.renderStates[D3DRS_BLENDOPALPHA],
                    uint32_t(graphics->GetCurrentTarget() != nullptr)};
  };
  RenderFrame();
  EXPECT_EQ(whileDrawing, (std::vector<uint32_t>{1, D3DBLENDOP_MAX, 1}));
  const cDeviceState& state = Device().State();
  EXPECT_EQ(state.renderStates[D3DRS_SEPARATEALPHABLENDENABLE], 0u);
  EXPECT_EQ(state.renderStates[D3DRS_BLENDOPALPHA], uint32_t(D3DBLENDOP_ADD));
  EXPECT_EQ(graphics->GetCurrentTarget(), nullptr);
}

// Targets the subtree pushes while it updates are popped by the target's update and pushed
// again, filled, before the subtree draws.
TEST_F(RenderTargetGlTest, TargetsPushedByTheSubtreeInItsUpdateArePoppedAndPushedAgainForItsDraw) {
  cGameRenderTarget* target = MakeRenderTarget(*scene);
  target->SetString("force", "true");
  target->SetModelByName("res.nowhere");
  auto* child = new cScriptedObject("child", target);
  auto* pusher = new cProbeObject("pusher", child);
  pusher->onUpdate = [&] { graphics->PushRenderTarget(); };
  int32_t topWhileDrawing = -2;
  child->model.onDraw = [&] { topWhileDrawing = graphics->GetRenderTargetTop(); };
  RenderFrame();
  EXPECT_EQ(target->GetTargetDepth(), 1);
  EXPECT_EQ(topWhileDrawing, 1) << "the subtree's target and the target's own above it";
  EXPECT_EQ(graphics->GetRenderTargetTop(), 0) << "the subtree's target stays for its own pop";
}

// The model's colour is the object's effective colour; the object itself takes its parent's, so
// the subtree draws untinted and the picture is tinted once.
TEST_F(RenderTargetGlTest, TheShownTargetIsTintedAndTheSubtreeIsNot) {
  cGameRenderTarget* target = MakeRenderTarget(*scene);
  target->SetString("force", "true");
  target->SetColor(1, 0.5f, 1, 1);
  auto* child = new cGameObject("child", target);
  scene->Update(0);
  const cColor& model = target->TargetModel().GetTargetColour();
  EXPECT_EQ((std::vector<float>{model.r, model.g, model.b, model.a}), (std::vector<float>{1, 0.5f, 1, 1}));
  EXPECT_EQ(child->GetEffectiveColor().g, 1);
}

// A sub-viewport keeps the drawing to part of the target, and that part alone is shown: the child
// fills whatever viewport it is given, so the whole screen shows it.
TEST_F(RenderTargetGlTest, SubViewportIsClampedToTheTargetAndItsPartFillsTheModel) {
  struct {
    const char* name;
    int32_t width, height;
    int32_t drawnWidth, drawnHeight;
  } cases[] = {
      {"none", 0, 24, kWidth, kHeight},
      {"a quarter", 32, 24, 32, 24},
      {"wider than the target", 1000, 24, kWidth, 24},
      {"negative", -5, 24, 1, 24},
  };
  cRenderTargetModel model;
  auto* owner = new cGameObject("owner", scene->GetRoot());
  model.Attach(owner);
  model.SetModel("res.nowhere");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graphics->BeginFrame();
    graphics->EnableLighting(false);
    screenCamera->Apply();
    model.SetSubViewport(0, 0, c.width, c.height, 0, 1);
    model.BeginTarget(kBlue, nullptr);
    const cDirectXGraphics::cViewport drawn = graphics->GetViewport();
    EXPECT_EQ(drawn.width, c.drawnWidth);
    EXPECT_EQ(drawn.height, c.drawnHeight);
    cDirectXTexture* texture = graphics->GetCurrentTarget();
    graphics->Clear(kRed);
    model.EndTarget(nullptr);
    EXPECT_EQ(graphics->GetViewport().width, kWidth);
    EXPECT_EQ(graphics->GetViewport().height, kHeight);
    EXPECT_EQ(texture->GetImageRect().right, kWidth) << "the image size is given back";
    for (uint32_t y : {2u, 46u}) {
      for (uint32_t x : {2u, 62u}) EXPECT_EQ(PixelAt(x, y), kRed) << x << ", " << y;
    }
  }
}

TEST_F(RenderTargetGlTest, ShowingAPoppedTargetOfAnEmptyStackShowsNothing) {
  cRenderTargetModel model;
  model.SetModel("res.nowhere");
  graphics->BeginFrame();
  Record();
  model.ShowPoppedTarget();
  EXPECT_EQ(Device().Record().Count(eRecordedCall::DrawIndexed, 2), 0u);
}
