/*
 * GL-backed tests of scene lights on a 16×16 device, with five lights placed at x 0 to 4 under the
 * root. Each frame runs BeginFrame, then the scene's Update and Render, and a light counts as on
 * when its device light holds a slot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "source/directx/cDirectXLight.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameSceneLight.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

class GameSceneLightGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(16, 16);
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
    for (int i = 0; i < 5; ++i) {
      auto* light = new cGameSceneLight("light" + std::to_string(i), scene->GetRoot());
      D3DXMATRIX place;
      D3DXMatrixTranslation(&place, float(i), 2, 3);
      light->SetLocalMatrix(place);
      lights.push_back(light);
    }
  }

  // Update runs with zero elapsed time, which brings transforms up to date before Render places
  // and switches the lights.
  void RenderFrame() {
    graphics->BeginFrame();
    scene->Update(0);
    scene->Render();
  }
  std::vector<bool> LightsOn() const {
    std::vector<bool> on;
    // A slot of 0 or more means the light is on; a negative slot means it is off.
    for (const cGameSceneLight* light : lights) on.push_back(light->GetLight().GetSlot() >= 0);
    return on;
  }

  cGameScene* scene = nullptr;
  std::vector<cGameSceneLight*> lights;
};

}  // namespace

// Four lights at most are on; a light whose object is hidden goes dark in the next frame and
// leaves its slot to one that waited.
TEST_F(GameSceneLightGlTest, DrawnLightsAreOnFourAtMost) {
  // The frames run in order on one fixture, so the second frame starts from the first frame's
  // state. Hiding the second light hands its slot to the fifth, and four lights stay enabled.
  struct {
    const char* name;
    int hidden;  // -1: none
    std::vector<bool> on;
  } frames[] = {
      {"five visible", -1, {true, true, true, true, false}},
      {"the second hidden", 1, {true, false, true, true, true}},
  };
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.name);
    if (frame.hidden >= 0) lights[frame.hidden]->SetVisible(false);
    RenderFrame();
    EXPECT_EQ(LightsOn(), frame.on);
    EXPECT_EQ(cDirectXLight::GetEnabledCount(), 4);
  }
}

TEST_F(GameSceneLightGlTest, TheLightFollowsItsObject) {
  RenderFrame();
  // The fixture placed light three at (3, 2, 3), and after one frame the device light's position
  // matches it.
  const D3DLIGHT9& light = lights[3]->GetLight().GetLight();
  EXPECT_FLOAT_EQ(light.Position.x, 3);
  EXPECT_FLOAT_EQ(light.Position.y, 2);
  EXPECT_FLOAT_EQ(light.Position.z, 3);
}
