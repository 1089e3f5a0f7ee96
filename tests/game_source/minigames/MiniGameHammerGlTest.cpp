#include "DialGameFixture.h"
#include "minigames/cMiniGameHammer.h"
#include "source/impl/cGameCamera.h"

namespace {

// The demo's "hammer": "hit1".."hit6" on the hammer "molotok" last 0.3 to 0.6 s, "break<N>" on
// the stone "kamen" 0.25 s, "down" on "indicator_sign" 1 s. The button is pressed anywhere.
constexpr float kX = 512, kY = 300;
// In the middle of the good window.
constexpr float kGoodPress = 0.35f;

class MiniGameHammerGlTest : public cDialGameTest {
 protected:
  void SetUp() override {
    hammer = Open<cMiniGameHammer>("hammer");
    ASSERT_NE(hammer, nullptr);
    WaitReady();
  }
  // Input is taken again: no strike swings and the cooldown has run out.
  void WaitReady() {
    ASSERT_TRUE(game.RunUntil([&] { return !hammer->IsSwinging() && hammer->GetCooldown() < 0; }, 3));
  }
  // Holds the button for that much scaled time (real time divided by the game's speed) and lets go.
  void Strike(float scaledSeconds) {
    game.PressLeftAt(kX, kY);
    ASSERT_TRUE(hammer->IsPressed());
    game.RunFor(scaledSeconds / cMiniGameHammer::SpeedAfter(hammer->GetCount()) - 2 * cHeadlessGame::kFrameStep);
    game.ReleaseLeft();
    ASSERT_FALSE(hammer->IsPressed());
  }
  cGameObject* Stone() const { return hammer->FindChild("kamen"); }

  cMiniGameHammer* hammer = nullptr;
};

}  // namespace

// Seven good strikes crack the stone a stage each; the strike grows heavier with the count; the
// impact comes at 0.45 of the strike with the shake, the impact flash and the stone's sound, and
// after the last one's motions the victory sound solves the puzzle.
TEST_F(MiniGameHammerGlTest, SevenGoodStrikesCrackTheStoneAndWin) {
  const char* const strikes[] = {"hit2", "hit2", "hit3", "hit3", "hit3", "hit4", "hit4"};
  cGameObject* strike = hammer->FindChild("strike");
  cGameObject* emitter = hammer->FindChild("molotok")->FindChild("emiter");
  EXPECT_FALSE(emitter->IsVisible());
  for (int count = 1; count <= cMiniGameHammer::kGoodStrikes; ++count) {
    SCOPED_TRACE(count);
    Strike(kGoodPress);
    EXPECT_FALSE(hammer->IsBad()) << hammer->GetPressTime();
    EXPECT_EQ(hammer->GetCount(), count);
    EXPECT_EQ(hammer->GetStrikeName(), strikes[count - 1]);
    ASSERT_TRUE(hammer->IsSwinging());
    ASSERT_TRUE(game.RunUntil([&] { return !hammer->IsSwinging(); }, 2));
    cObjectAnimation& swing = hammer->FindChild("molotok")->ObjectAnimation();
    EXPECT_NEAR(swing.GetMotionTime(strikes[count - 1]) / swing.GetMotionLength(strikes[count - 1]),
                cMiniGameHammer::kImpactPoint, 0.06f);
    EXPECT_TRUE(Stone()->ObjectAnimation().IsMotionPlaying("break" + std::to_string(count)));
    EXPECT_TRUE(hammer->FindChild("bg")->ObjectAnimation().IsMotionPlaying("shake"));
    EXPECT_TRUE(strike->ObjectAnimation().IsMotionPlaying("strike"));
    EXPECT_NEAR(strike->GetWorldMatrix()._41, emitter->GetWorldMatrix()._41, 0.01f) << "placed at the hammer's head";
    EXPECT_NEAR(strike->GetWorldMatrix()._43, cMiniGameHammer::kImpactDepth, 1e-3f);
    EXPECT_EQ(Plays("stone_stroke"), count);
    EXPECT_FLOAT_EQ(hammer->GetCooldown(), cMiniGameHammer::kImpactCooldown);
    if (count < cMiniGameHammer::kGoodStrikes) WaitReady();
  }
  EXPECT_FALSE(hammer->IsSolved()) << "the last strike's motions still play";
  ASSERT_TRUE(game.RunUntil([&] { return hammer->IsSolved(); }, 2));
  EXPECT_EQ(Plays("victory"), 1);
  game.PressLeftAt(kX, kY);
  EXPECT_FALSE(hammer->IsPressed()) << "an eighth press is never taken";
  game.ReleaseLeft();
  ASSERT_TRUE(game.RunUntil([&] { return !hammer->IsVisible(); }, 3));
  EXPECT_EQ(hammer->GetResult(), "win");
}

// A tap under 0.2 s strikes "hit6", a hold of 1.6 s strikes "hit1" by itself with the button still
// down; both are bad: no crack, but the shake, the flash and the sound at the impact.
TEST_F(MiniGameHammerGlTest, ATapAndAnOverlongHoldAreBadStrikes) {
  game.Click(kX, kY);
  EXPECT_EQ(hammer->GetStrikeName(), "hit6");
  EXPECT_TRUE(hammer->IsBad());
  ASSERT_TRUE(game.RunUntil([&] { return !hammer->IsSwinging(); }, 2));
  EXPECT_TRUE(hammer->FindChild("bg")->ObjectAnimation().IsMotionPlaying("shake"));
  EXPECT_TRUE(hammer->FindChild("strike")->ObjectAnimation().IsMotionPlaying("strike"));
  EXPECT_EQ(Plays("stone_stroke"), 1);
  EXPECT_FALSE(Stone()->ObjectAnimation().IsCurrentMotion("break1"));
  WaitReady();

  game.PressLeftAt(kX, kY);
  ASSERT_TRUE(game.RunUntil([&] { return hammer->IsSwinging(); }, 3));
  EXPECT_FALSE(hammer->IsPressed());
  EXPECT_GE(hammer->GetPressTime(), cMiniGameHammer::kLongestPress);
  EXPECT_EQ(hammer->GetStrikeName(), "hit1");
  EXPECT_TRUE(hammer->IsBad());
  EXPECT_EQ(hammer->GetCount(), 0);
  game.ReleaseLeft();
}

// Input is off for 0.4 s after opening, while a strike swings and for 0.5 s after its impact.
TEST_F(MiniGameHammerGlTest, InputWaitsAfterOpeningWhileSwingingAndAfterTheImpact) {
  Reopen(hammer);
  game.PressLeftAt(kX, kY);
  EXPECT_FALSE(hammer->IsPressed()) << "just opened";
  game.ReleaseLeft();
  WaitReady();
  Strike(kGoodPress);
  ASSERT_TRUE(hammer->IsSwinging());
  game.PressLeftAt(kX, kY);
  EXPECT_FALSE(hammer->IsPressed()) << "swinging";
  game.ReleaseLeft();
  ASSERT_TRUE(game.RunUntil([&] { return !hammer->IsSwinging(); }, 2));
  game.PressLeftAt(kX, kY);
  EXPECT_FALSE(hammer->IsPressed()) << "after the impact";
  ASSERT_TRUE(game.RunUntil([&] { return hammer->IsPressed(); }, 1)) << "still held when the cooldown ends";
  game.ReleaseLeft();
}

// The press time and the game's own clock run count / 3 + 0.8 times faster than real time while
// no strike swings; the indicator falls from full as the press time grows.
TEST_F(MiniGameHammerGlTest, TheGameRunsFasterWithEachGoodStrike) {
  for (int count = 0; count < 2; ++count) {
    SCOPED_TRACE(count);
    game.PressLeftAt(kX, kY);
    const float before = hammer->GetPressTime();
    game.RunFor(0.25f);
    EXPECT_NEAR(hammer->GetPressTime() - before, 0.25f * cMiniGameHammer::SpeedAfter(hammer->GetCount()), 1e-4f);
    cObjectAnimation& indicator = hammer->FindChild("indicator_sign")->ObjectAnimation();
    EXPECT_NEAR(indicator.GetMotionTime("down"), 1 - hammer->GetPressTime(), 0.05f);
    game.ReleaseLeft();
    WaitReady();
  }
}

// The minigame's camera clips to the border box, and an update keeps the clip.
TEST_F(MiniGameHammerGlTest, TheCameraClipsToTheBorderBoxThroughUpdates) {
  const cCamera& camera = hammer->GetMiniGameCamera()->GetCamera();
  game.RunFor(0.25f);
  EXPECT_TRUE(camera.IsScissorFromClipBox());
  EXPECT_FLOAT_EQ(camera.GetClipBox().min.x, hammer->GetBorderBox().min.x);
  EXPECT_FLOAT_EQ(camera.GetClipBox().max.y, hammer->GetBorderBox().max.y);
}
