/*
 * Renders a cGameButton on a real graphics device and checks the texture offset of its mesh's
 * first subset as scripted input moves over it, presses and leaves, and as the button is disabled
 * and enabled. SetUp makes a 16 by 16 device, a scene that becomes the current game scene, and the
 * held mesh resource the button's model names; TearDown deletes the button while that resource is
 * still held, then releases it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/impl/cGameButton.h"
#include "source/impl/cGameScene.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"
#include "ControlInputDriver.h"
#include "support/ObjectProbes.h"

namespace {

// A button over the quad of MeshTestScene, whose material has a texture to offset, in a scene of
// the test's own, driven through scripted input.
class ButtonGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(16, 16);
    gameScene = new cGameScene(services);
    // The test stops at once unless the new scene is the one the game reports as current.
    ASSERT_EQ(GetGameScene(), gameScene);
    SetDefaultCameraAside(*gameScene);
    meshes = std::make_unique<cHeldScene>("res", MeshTestScene());
    // Every pass the driver runs with the pointer over hits this 10 by 10 box.
    shape.box.SetFromPoints({0, 0, 0}, {10, 10, 1});
  }
  void TearDown() override {
    // The test keeps no pointer to the button, so it is found by name under the root.
    delete gameScene->GetRoot()->FindChild("b");
    meshes.reset();
  }

  cGameScene* gameScene = nullptr;
  cHeldTexture quadTexture{"quad_texture", SolidPng(0xFFFFFFFFu)};
  std::unique_ptr<cHeldScene> meshes;
  cControlInputDriver driver;
  cBoxShape shape;
};

}  // namespace

// The texture shows the state in a quadrant: normal, over, pressed, disabled.
TEST_F(ButtonGlTest, TheButtonShowsItsStateByTextureQuadrant) {
  auto* button = new cGameButton("b", gameScene->GetRoot());
  button->SetString("model", "res.quad");
  button->Collision().SetShape(&shape);
  // Reads the offset afresh at each call, so each step sees the subset as the last step left it.
  const auto offset = [&] { return button->MeshModel().GetMeshInstance()->GetSubsets().at(0).GetTextureOffset(); };
  const struct {
    const char* name;
    std::function<void()> step;
    float u, v;
  } steps[] = {
      {"over", [&] { driver.Run(*gameScene, {{true, eMouse::kNone}}); }, 0.5f, 0},
      {"pressed", [&] { driver.Run(*gameScene, {{true, eMouse::kPress}}); }, 0, 0.5f},
      {"moved off: no longer pressed", [&] { driver.Run(*gameScene, {{false, eMouse::kNone}}); }, 0, 0},
      {"back over", [&] { driver.Run(*gameScene, {{true, eMouse::kNone}}); }, 0.5f, 0},
      {"disabled", [&] { button->SetEnabled(false); }, 0.5f, 0.5f},
      {"enabled again", [&] { button->SetEnabled(true); }, 0.5f, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.step();
    EXPECT_EQ(offset().x, step.u);
    EXPECT_EQ(offset().y, step.v);
  }
}
