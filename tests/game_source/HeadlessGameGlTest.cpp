#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/core/cConfig.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/input/cInputManager.h"
#include "source/sound/cResourceSound.h"
#include "source/sound/cSoundSet.h"
#include "sources/win32/cWin32Application.h"
#include "support/FakeInput.h"
#include "support/cHeadlessGame.h"

namespace {

class HeadlessGameGlTest : public testing::Test {
 protected:
  cObjectDelegateRef ClickRecorder() { return MakeDelegate(this, &HeadlessGameGlTest::Clicked); }
  cObjectDelegateRef PassRecorder() { return MakeDelegate(this, &HeadlessGameGlTest::Watched); }
  void Clicked(cGameObject* sender) { clicks.push_back(sender != nullptr ? sender->GetName() : ""); }
  // The pick ray's x, rounded, and whether the left button is down, at each input pass.
  void Watched(cGameObject*) {
    passes.emplace_back(std::lround(game.Scene().GetPickRay().origin.x),
                        game.Input().Block(cInputManager::kMouseBlock).IsDown(0));
  }

  cHeadlessGame game;
  std::vector<std::string> clicks;
  std::vector<std::pair<long, bool>> passes;
};

}  // namespace

TEST_F(HeadlessGameGlTest, ServicesAnswerTheirAccessorsAsTheGameSetsThemUp) {
  EXPECT_EQ(GetConfig()->Get("short_name"), "vt2");
  EXPECT_EQ(GetGraphics(), &game.Graphics());
  EXPECT_EQ(GetGameScene(), &game.Scene());
  EXPECT_EQ(GetInputManager(), game.Input().manager);
  const cVideoMode& mode = game.Graphics().GetCurrentMode();
  EXPECT_EQ(mode.width, 1024);
  EXPECT_EQ(mode.height, 768);
  EXPECT_FALSE(game.Graphics().IsPillarbox());

  game.RunFor(0.5f);
  EXPECT_EQ(GetApplication()->GetTime(), 0.5) << "the application's clock is the harness's";
  EXPECT_EQ(game.Time(), 0.5);
}

// A mouse put on a world point of the design screen gives the scene a pick ray through that point.
TEST_F(HeadlessGameGlTest, MouseAtAWorldPointAimsThePickRayThroughIt) {
  const struct {
    float x, y;
  } points[] = {{512, 384}, {0, 0}, {1023, 767}, {100, 700}, {900, 50}};
  for (const auto& point : points) {
    SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
    game.MoveMouse(point.x, point.y);
    game.Frame();
    const cRay& ray = game.Scene().GetPickRay();
    EXPECT_NEAR(ray.origin.x, point.x, 0.01f);
    EXPECT_NEAR(ray.origin.y, point.y, 0.01f);
    EXPECT_GT(ray.direction.z, 0) << "into the screen";
  }
}

TEST_F(HeadlessGameGlTest, ClickObjectOnAButtonOfATinySceneFiresItsClickOnce) {
  game.AddSceneResource("tiny", "<button name=\"ok\" model=\"buttons.ok\" local=\"1 0 0 0 1 0 0 0 1 300 200 0\"/>"
                                "<button name=\"no\" model=\"buttons.no\" local=\"1 0 0 0 1 0 0 0 1 700 200 0\"/>");
  ASSERT_NE(game.ApplyScene("tiny"), nullptr);
  for (const char* name : {"ok", "no"}) game.Find(name)->SetEventHandler("on_click", ClickRecorder());

  game.ClickObject("ok");
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
  game.Click(700, 200);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "no"}));
  game.RightClick(300, 200);
  game.Click(500, 200);
  EXPECT_EQ(clicks.size(), 2u) << "the right button and the space between take no click";
}

// One short track serves a motion of any length; at dt 1/64 a quarter-second motion plays through
// 15 updates and ends at the 16th.
TEST_F(HeadlessGameGlTest, QuarterSecondMotionEndsAtTheSixteenthUpdateOfOneSixtyFourth) {
  game.AddSceneResource("mover", "<object name=\"slider\" motion=\"tracks.move\">"
                                 "<add_motion name=\"slide\" first=\"0\" last=\"1\" length=\"0.25\"/></object>");
  ASSERT_NE(game.ApplyScene("mover"), nullptr);
  cGameObject* slider = game.Find("slider");
  slider->ObjectAnimation().PlayMotion("slide");
  for (int update = 1; update <= 15; ++update) game.Frame(1.0f / 64);
  EXPECT_TRUE(slider->ObjectAnimation().IsMotionPlaying("slide"));
  EXPECT_NEAR(slider->GetLocalMatrix()._41, 93.75f, 0.01f) << "15/16 of the way to 100";
  game.Frame(1.0f / 64);
  EXPECT_FALSE(slider->ObjectAnimation().IsMotionPlaying("slide"));
  EXPECT_EQ(slider->GetLocalMatrix()._41, 100.0f);
}

// Sounds end in virtual time: the demo's 0.5 s "victory" leaves the sound set at the first frame
// after half a second, and the sound set records the call.
TEST_F(HeadlessGameGlTest, HalfSecondSoundLeavesTheSoundSetAtTheFirstFrameAfterItsLength) {
  cSoundResourceRef victory;
  AssignSoundByName(victory, "victory");
  ASSERT_TRUE(victory) << "the demo's sounds are sound resources";
  ASSERT_TRUE(GetSoundSet()->Play(victory, false, 0));
  for (int frame = 1; frame <= 31; ++frame) game.Frame(1.0f / 64);
  EXPECT_TRUE(GetSoundSet()->IsPlaying(victory));
  game.Frame(1.0f / 64);
  EXPECT_FALSE(GetSoundSet()->IsPlaying(victory));
  ASSERT_EQ(GetSoundSet()->Record().size(), 1u);
  EXPECT_EQ(GetSoundSet()->Record()[0].name, "victory");
  EXPECT_FALSE(GetSoundSet()->Record()[0].loop);
}

// The demo's shared tracks, each played over one span of track time.
TEST_F(HeadlessGameGlTest, DemoTracksHoldMoveFadeAndTurnInTheirSteps) {
  const struct {
    const char* track;
    float first, last;
    float x, cosine, sine, alpha;
  } cases[] = {
      {"hold", 0, 1, 50, 1, 0, 1},           {"move", 0, 1, 100, 1, 0, 1},
      {"fade_out", 0, 1, 50, 1, 0, 0},       {"rotate_z30", 2, 3, 0, 0, 1, 1},
      {"rotate_z120", 1, 2, 0, -0.5f, -0.8660254f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.track);
    const std::string scene = std::string("with_") + c.track;
    game.AddSceneResource(scene, std::string("<object name=\"") + scene + "_object\" motion=\"tracks." + c.track +
                                     "\" local=\"1 0 0 0 1 0 0 0 1 50 60 0\"><add_motion name=\"go\" first=\"" +
                                     std::to_string(c.first) + "\" last=\"" + std::to_string(c.last) +
                                     "\" length=\"0.25\"/></object>");
    ASSERT_NE(game.ApplyScene(scene), nullptr);
    cGameObject* object = game.Find(scene + "_object");
    object->ObjectAnimation().PlayMotion("go");
    game.RunFor(0.25f);
    const D3DXMATRIX& local = object->GetLocalMatrix();
    EXPECT_NEAR(local._41, c.x, 0.001f);
    EXPECT_NEAR(local._11, c.cosine, 0.001f);
    EXPECT_NEAR(local._12, c.sine, 0.001f);
    EXPECT_NEAR(object->GetColor().a, c.alpha, 0.001f);
  }
}

// A drag presses at the start, moves with the left button held and lets go at the end; an
// object's input handler sees every pass.
TEST_F(HeadlessGameGlTest, DragHoldsTheLeftButtonWhileThePointerMovesToTheEnd) {
  auto* watcher = new cGameObject("watcher", game.Scene().GetDefaultCamera());
  watcher->SetEventHandler("on_input", PassRecorder());
  game.Drag(100, 300, 500, 300, 4);
  const std::vector<std::pair<long, bool>> expected = {{100, false}, {100, true}, {200, true}, {300, true},
                                                        {400, true},  {500, true}, {500, true}, {500, false}};
  EXPECT_EQ(passes, expected) << "the move, the press, four steps, and the two frames the release takes";
}

TEST_F(HeadlessGameGlTest, RunUntilStopsWhenTheConditionHoldsOrAtTheTimeoutOnTheClock) {
  int frames = 0;
  EXPECT_TRUE(game.RunUntil([&] { return ++frames > 3; }, 1.0f));
  EXPECT_EQ(game.Time(), 3.0 / 64) << "three frames ran before the fourth check held";
  EXPECT_FALSE(game.RunUntil([] { return false; }, 0.5f, 0.125f));
  EXPECT_EQ(game.Time(), 3.0 / 64 + 0.5);
}

// Keys show at the next frame; a press is down for one frame and up at the next; Enter also
// shows in the virtual-key block.
TEST_F(HeadlessGameGlTest, KeyPressIsDownForOneFrameAndEnterReachesTheVirtualBlock) {
  const cStateBlock& keys = game.Input().Block(cInputManager::kKeyboardBlock);
  const cStateBlock& virtualKeys = game.Input().Block(cInputManager::kVirtualKeyBlock);
  game.KeyDown(DIK_RETURN);
  EXPECT_FALSE(keys.IsDown(DIK_RETURN));
  game.Frame();
  EXPECT_TRUE(keys.IsPressed(DIK_RETURN));
  EXPECT_TRUE(virtualKeys.IsPressed(cInputManager::kVirtualEnter));
  game.KeyUp(DIK_RETURN);
  game.Frame();
  EXPECT_TRUE(keys.IsReleased(DIK_RETURN));

  game.KeyPress(DIK_ESCAPE);
  EXPECT_TRUE(keys.IsReleased(DIK_ESCAPE));
}
