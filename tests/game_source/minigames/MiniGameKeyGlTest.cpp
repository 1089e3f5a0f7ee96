#include <cmath>

#include "CarryGameFixture.h"
#include "minigames/cMiniGameKey.h"
#include "support/MathExpect.h"

namespace {

// The demo's "key": the cloth at (312, 540); key patches "dirt_part_1".."4" at x 392, 472, 552,
// 632 on y 400, "dirt_part_5" and "6" off the key at (392, 260) and (632, 260); empty at y 320.
constexpr float kClothX = 312, kClothY = 540;
constexpr float kKeyPatchX[] = {392, 472, 552, 632};
constexpr float kKeyY = 400;
constexpr float kEmptyY = 320;
// Three frames: past the 0.04 s between two tests.
constexpr int kFramesPerStroke = 3;

class MiniGameKeyGlTest : public cCarryGameTest {
 protected:
  void SetUp() override {
    key = Open<cMiniGameKey>("key");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->GetCloth(), nullptr);
  }
  cGameObject* Patch(int n) const { return key->FindChild("dirt_part_" + std::to_string(n)); }
  D3DXVECTOR3 Cloth() const { return Translation(key->GetCloth()->GetWorldMatrix()); }
  D3DXVECTOR3 Home() const { return Translation(key->GetClothHome()); }
  void TakeCloth() {
    game.PressLeftAt(kClothX, kClothY);
    ASSERT_TRUE(key->IsDragging());
  }
  // The pointer there, then frames until the next test may run.
  void Stroke(float x, float y) {
    MoveTo(x, y);
    for (int frame = 1; frame < kFramesPerStroke; ++frame) game.Frame();
  }
  // Strokes over the key patches in turn until solved; the strokes it took, or -1.
  int RubUntilSolved(int limit) {
    for (int stroke = 0; stroke < limit; ++stroke) {
      if (key->IsSolved()) return stroke;
      Stroke(kKeyPatchX[stroke % 4], kKeyY);
    }
    return key->IsSolved() ? limit : -1;
  }

  cMiniGameKey* key = nullptr;
};

}  // namespace

TEST_F(MiniGameKeyGlTest, RubbingTheKeyPatchesCleanSolvesAndTheClothFliesHome) {
  EXPECT_EQ(key->GetDirt().size(), 6u);
  EXPECT_EQ(key->GetKeyPatches().size(), 4u);
  TakeCloth();
  Stroke(kKeyPatchX[0], kKeyY);
  ExpectVectorNear(Cloth(), D3DXVECTOR3{kKeyPatchX[0] + 10, kKeyY + 10, Home().z}, 0.5f);
  EXPECT_NEAR(Patch(1)->GetColor().a, 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(Patch(2)->GetColor().a, 1);
  EXPECT_EQ(Plays("cloth_rub"), 1u);
  EXPECT_TRUE(GetSoundSet()->Record().back().loop);
  const int strokes = RubUntilSolved(40);
  ASSERT_GT(strokes, 0) << "never clean";
  for (int n = 1; n <= 4; ++n) EXPECT_LE(Patch(n)->GetColor().a, 0.5f) << n;
  EXPECT_FLOAT_EQ(Patch(5)->GetColor().a, 1) << "off the key, never touched";
  EXPECT_GT(key->GetShare(), cMiniGameKey::kCleanShare);
  EXPECT_NEAR(key->FindChild("fill_ind")->ObjectAnimation().GetMotionTime("fill_ind"), key->GetShare(),
              1e-3f);
  EXPECT_EQ(Plays("victory"), 1u);
  EXPECT_FALSE(key->IsDragging());
  ASSERT_TRUE(key->IsFlying());
  ASSERT_TRUE(game.RunUntil([&] { return !key->IsVisible(); }, 2));
  EXPECT_EQ(key->GetResult(), "win");
  ExpectVectorNear(Cloth(), Home(), 0);
}

// The test runs only while the cloth moves, at most once per 0.04 s.
TEST_F(MiniGameKeyGlTest, AStillClothNeitherRubsNorTestsAndTestsComeAtMostEvery40Milliseconds) {
  TakeCloth();
  Stroke(kKeyPatchX[0], kKeyY);
  const float afterOne = Patch(1)->GetColor().a;
  game.RunFor(0.25f);
  EXPECT_FLOAT_EQ(Patch(1)->GetColor().a, afterOne) << "held still";
  for (int frame = 0; frame < 9; ++frame) MoveTo(kKeyPatchX[0] + float(frame % 2), kKeyY);
  EXPECT_NEAR(Patch(1)->GetColor().a, afterOne - 0.3f, 1e-5f) << "nine frames of 1/64 s: three tests";
}

// Near the tenth touch a patch would fade to nothing: it leaves the list with the faint alpha it
// has, and further touches change nothing.
TEST_F(MiniGameKeyGlTest, APatchLeavesTheListInsteadOfFadingToNothing) {
  TakeCloth();
  int touches = 0;
  while (key->GetDirt().size() == 6u && touches < 20) {
    Stroke(kKeyPatchX[0] + float(touches % 2), 260);
    ++touches;
  }
  ASSERT_EQ(key->GetDirt().size(), 5u);
  EXPECT_GE(touches, 10);
  EXPECT_LE(touches, 11);
  const float faint = Patch(5)->GetColor().a;
  EXPECT_GT(faint, 0);
  EXPECT_LT(faint, 0.11f);
  Stroke(kKeyPatchX[0], 260);
  EXPECT_FLOAT_EQ(Patch(5)->GetColor().a, faint);
  EXPECT_FALSE(key->IsSolved());
}

// Away from the dirt for half a second the rub sound fades out; letting go flies the cloth home at
// 1000 units a second, and a press on it meanwhile is ignored.
TEST_F(MiniGameKeyGlTest, TheRubSoundStopsAwayFromDirtAndLettingGoFliesTheClothHome) {
  TakeCloth();
  Stroke(kKeyPatchX[0], kKeyY);
  for (int stroke = 0; stroke < 12; ++stroke) Stroke(500 + float(stroke), kEmptyY);
  EXPECT_EQ(Stops("cloth_rub"), 1u);
  Stroke(800, 180);
  const D3DXVECTOR3 from = Cloth();
  game.ReleaseLeft();
  ASSERT_TRUE(key->IsFlying());
  const float distance = std::hypot(Home().x - from.x, Home().y - from.y);
  EXPECT_NEAR(key->GetFlyDuration(), distance / cMiniGameKey::kFlySpeed, 0.02f);
  const D3DXVECTOR3 midway = Cloth();
  game.PressLeftAt(midway.x, midway.y);
  EXPECT_FALSE(key->IsDragging());
  game.ReleaseLeft();
  ASSERT_TRUE(game.RunUntil([&] { return !key->IsFlying(); }, 1));
  ExpectVectorNear(Cloth(), Home(), 0);
}

TEST_F(MiniGameKeyGlTest, WithoutKeyPatchesTheFirstTestFindsTheKeyClean) {
  for (int n = 1; n <= 6; ++n) Patch(n)->SetString("key", "false");
  key->Open();
  game.Frame();
  EXPECT_TRUE(key->GetKeyPatches().empty());
  TakeCloth();
  EXPECT_FALSE(key->IsSolved());
  Stroke(kKeyPatchX[0], kEmptyY);
  EXPECT_TRUE(key->IsSolved());
}

// Each opening builds both lists afresh: one touch after a reopening fades a patch by 0.1, once.
TEST_F(MiniGameKeyGlTest, ReopeningCleansTheKeyAndListsEachPatchOnce) {
  TakeCloth();
  Stroke(kKeyPatchX[1], kKeyY);
  game.ReleaseLeft();
  ASSERT_TRUE(game.RunUntil([&] { return !key->IsFlying(); }, 1));
  key->Open();
  game.Frame();
  EXPECT_EQ(key->GetDirt().size(), 6u);
  EXPECT_EQ(key->GetKeyPatches().size(), 4u);
  EXPECT_FLOAT_EQ(Patch(2)->GetColor().a, 1);
  TakeCloth();
  Stroke(kKeyPatchX[1], kKeyY);
  EXPECT_NEAR(Patch(2)->GetColor().a, 0.9f, 1e-5f);
}

// Closed while the cloth still flies, the minigame puts it home for good.
TEST_F(MiniGameKeyGlTest, ClosingDuringTheFlightLeavesTheClothHome) {
  TakeCloth();
  Stroke(800, 180);
  game.ReleaseLeft();
  ASSERT_TRUE(key->IsFlying());
  game.ClickObject(key->FindChildByPath("border/close"));
  ASSERT_TRUE(game.RunUntil([&] { return !key->IsVisible(); }, 2));
  EXPECT_EQ(key->GetResult(), "");
  ExpectVectorNear(Cloth(), Home(), 0);
  key->Open();
  game.Frame();
  ExpectVectorNear(Cloth(), Home(), 0);
}
