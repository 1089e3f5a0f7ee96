/*
 * Renders through the graphics device to check that a mesh model bound to a game object draws its
 * mesh where the object's world matrix puts it. Each test binds a mesh by setting the object's
 * "model" text. DrawObject then refreshes the transforms from the parent down, clears to black and
 * draws the object. The back buffer or a record of device calls is checked afterwards. The model
 * is built with false, so its loading follows the scene's switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "platform/render/cRenderImage.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cMeshModel.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"

namespace {

constexpr uint32_t kGreen = 0xFF00FF00u, kBlack = 0xFF000000u;

// A 64 x 64 target drawn in pixel space (y down) with the meshes of MeshTestScene as "res". The
// geometry object sits under a parent that places it: the unit quad covers pixels 16 to 47. The
// parent lets only green and blue through, the object only red and green: it shows green.
class MeshModelGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    gameScene = new cGameScene(services);
    // Later steps go through the global scene, so a mismatch stops the test here.
    ASSERT_EQ(GetGameScene(), gameScene);
    scene = std::make_unique<cHeldScene>("res", MeshTestScene());
    BeginPixelSpaceFrame(64, 64);

    parent = std::make_unique<cGameObject>("parent", nullptr);
    D3DXMATRIX placement;
    D3DXMatrixTranslation(&placement, 16, 16, 0);
    parent->SetLocalMatrix(placement);
    parent->SetColor(0, 1, 1, 1);
    geometry = new cGameObject("geometry", parent.get());
    D3DXMATRIX size;
    D3DXMatrixScaling(&size, 32, 32, 1);
    // World = scale 32, then the parent's move of 16: the quad corner (1, 1) lands at 48, so
    // pixels 16 to 47 are covered.
    geometry->SetLocalMatrix(size);
    geometry->SetColor(1, 1, 0, 1);
    model = std::make_unique<cMeshModel>(false);
    geometry->SetModel(model.get());
    model->Attach(geometry);
  }
  void TearDown() override {
    // The parent goes before the model, so objects under it that point at the model are released
    // while it still exists. The graphics matrices are globals and are reset so no test sees
    // another's.
    parent.reset();
    model.reset();
    scene.reset();
    View = Projection = ViewProjection = World = WorldViewProjection = D3DXMATRIX();
  }

  void DrawObject() {
    // Transforms are refreshed from the parent so the geometry's world matrix includes the
    // placement. The clear makes every undrawn pixel read kBlack.
    RefreshTransforms(parent.get());
    graphics->Clear(kBlack);
    geometry->Draw();
  }
  uint32_t PixelAt(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }
  void ExpectQuadDrawn() {
    // (32, 32) is the centre and (17, 46) is near a corner inside 16..47; (8, 8) and (50, 32) lie
    // outside.
    EXPECT_EQ(PixelAt(32, 32), kGreen);
    EXPECT_EQ(PixelAt(17, 46), kGreen);
    EXPECT_EQ(PixelAt(8, 8), kBlack);
    EXPECT_EQ(PixelAt(50, 32), kBlack);
  }
  static std::vector<uint32_t> RenderStateValues(const cRenderRecord& record, D3DRENDERSTATETYPE state) {
    // Keeps, in call order, the values set for one render state, so a sequence such as off then on
    // can be compared.
    std::vector<uint32_t> values;
    for (const cRecordedCall& call : record.Calls()) {
      if (call.call == eRecordedCall::RenderState && call.state == uint32_t(state)) values.push_back(call.value);
    }
    return values;
  }

  cGameScene* gameScene = nullptr;
  cHeldTexture quadTexture{"quad_texture", SolidPng(0xFFFFFFFFu)};
  std::unique_ptr<cHeldScene> scene;
  std::unique_ptr<cGameObject> parent;
  cGameObject* geometry = nullptr;
  std::unique_ptr<cMeshModel> model;
};

}  // namespace

TEST_F(MeshModelGlTest, GeometryObjectDrawsItsMeshAtItsWorldMatrixInItsEffectiveColour) {
  geometry->SetString("model", "res.quad");
  DrawObject();
  ExpectQuadDrawn();

  geometry->SetString("model", "res.nowhere");
  DrawObject();
  EXPECT_EQ(PixelAt(32, 32), kBlack) << "nothing bound, nothing drawn";
}

TEST_F(MeshModelGlTest, AlphaBlendFalseDrawsWithBlendingOffAndSwitchesItBackOn) {
  geometry->SetString("model", "res.quad");
  struct {
    const char* alphaBlend;
    std::vector<uint32_t> blendStates;
  } cases[] = {{"false", {0, 1}}, {"true", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alphaBlend);
    geometry->SetString("alpha_blend", c.alphaBlend);
    cRenderRecord& record = Record();
    DrawObject();
    EXPECT_EQ(RenderStateValues(record, D3DRS_ALPHABLENDENABLE), c.blendStates);
    ExpectQuadDrawn();
  }
}

// The device wants linear filtering from the start, so the model's filter never applies.
TEST_F(MeshModelGlTest, FilterLeavesTheDevicesLinearFilteringAlone) {
  geometry->SetString("model", "res.quad");
  geometry->SetString("filter", "anisotropic");
  cRenderRecord& record = Record();
  DrawObject();
  EXPECT_EQ(graphics->GetTextureFilter(), uint32_t(D3DTEXF_LINEAR));
  for (const cRecordedCall& call : record.Calls()) {
    const bool filter = call.state == D3DSAMP_MINFILTER || call.state == D3DSAMP_MAGFILTER;
    EXPECT_FALSE(call.call == eRecordedCall::SamplerState && filter && call.value == D3DTEXF_ANISOTROPIC);
  }
}

TEST_F(MeshModelGlTest, WithShadersTheMeshDrawsWithTheDefaultEffect) {
  graphics->CheckShaders(0x200, 0x200);
  ASSERT_TRUE(ShadersAvailable);
  cResourceEffect standard("default",
                           cResourceDescriptor(std::string(ENGINE_TEST_DATA) + "/effects/default_color.fx"));
  // Registered before the model is bound, so the mesh instance picks this effect up as its
  // default.
  standard.Register();
  geometry->SetString("model", "res.quad");
  EXPECT_EQ(model->GetMeshInstance()->GetEffectResource(), &standard);
  DrawObject();
  ExpectQuadDrawn();
  // The instance lets go of the effect before it is unregistered and destroyed at the end of the
  // scope.
  model->GetMeshInstance()->SetEffect("");
  standard.Unregister();
}

TEST_F(MeshModelGlTest, DrawLoadsADeferredModelFirst) {
  gameScene->SetLoadImmediately(false);
  geometry->SetString("model", "res.quad");
  // With the switch off, setting the model only records a load request; the draw carries it out
  // before drawing.
  ASSERT_TRUE(model->HasLoadRequest());
  DrawObject();
  EXPECT_FALSE(model->HasLoadRequest());
  ExpectQuadDrawn();
}
