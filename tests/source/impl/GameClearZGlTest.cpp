/*
 * Draws two full-size quads, a near red one and a far green one, with depth testing on. In one
 * case a clear_z object sits in a sort layer between them. It checks the centre pixel to see
 * whether the later layer could draw through the earlier one's depth.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/GSceneWriter.h"
#include "source/impl/cGameScene.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"
#include "MeshChild.h"
#include "support/ObjectProbes.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;

class GameClearZGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(32, 32);
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
    // The scene's own default camera is moved out of the way, so only the quads draw.
    SetDefaultCameraAside(*scene);
    cGSceneWriter writer;
    AddGSceneQuad(writer, "quad", cGSceneVertices::kFvf);
    // The written quad is held under "res", so "res.quad" resolves while the test runs.
    meshes = std::make_unique<cHeldScene>("res", writer.Write());
  }
  void TearDown() override {
    // The meshes go before the global matrices are reset.
    meshes.reset();
    View = Projection = ViewProjection = World = WorldViewProjection = D3DXMATRIX();
  }

  cHeldTexture white{"quad_texture", SolidPng(0xFFFFFFFFu)};
  std::unique_ptr<cHeldScene> meshes;
  cGameScene* scene = nullptr;
};

}  // namespace

// A near red square in layer 0 and a far green one in layer 2, depth on: the green one is hidden
// unless a clear_z in layer 1 clears the depth between them.
TEST_F(GameClearZGlTest, LayersAfterTheClearDrawOverThoseBefore) {
  struct {
    const char* name;
    bool clear;
    uint32_t shown;
  } cases[] = {{"without clear_z", false, kRed}, {"with clear_z", true, kGreen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* group = new cGameObject("group", scene->GetRoot());
    auto* nearer = new cMeshChild("near", group, "res.quad", 0, 0, 32, -5);
    nearer->SetColor(1, 0, 0, 1);
    auto* farther = new cMeshChild("far", group, "res.quad", 0, 0, 32, 5);
    farther->SetColor(0, 1, 0, 1);
    // Layer 2 draws after the red quad's layer 0, but its depth of 5 is behind red's -5, so
    // without a clear it fails the depth test.
    farther->SetSort(2);
    if (c.clear) {
      cGameObject* clear = scene->GetFactory().CreateObject("clear_z", "clear", group);
      ASSERT_NE(clear, nullptr);
      EXPECT_STREQ(clear->TypeName(), "clear_z");
      // Layer 1 puts the clear between the two quads.
      clear->SetSort(1);
    }
    BeginPixelSpaceFrame(32, 32);
    // Depth testing is turned on after the pixel-space frame begins.
    graphics->EnableZBuffer(true);
    scene->Update(0);
    scene->Render();
    EXPECT_EQ(Device().ReadBackBuffer().Pixel(16, 16), c.shown);
    // Deleting the group takes its children with it, so the next case starts empty.
    delete group;
  }
}
