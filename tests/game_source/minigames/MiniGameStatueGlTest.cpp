#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "minigames/cMiniGameStatue.h"

namespace {

class MiniGameStatueGlTest : public cMiniGameTest {
 protected:
  void SetUp() override {
    statue = Open<cMiniGameStatue>("statue");
    ASSERT_NE(statue, nullptr);
    ASSERT_TRUE(WaitIdle(statue));
  }
  cGameObject* Part(const std::string& name) const { return statue->GetBody()->FindChildRecursive(name); }
  // A click as a player makes it: once every motion has ended.
  void ClickPart(const std::string& name) {
    ASSERT_TRUE(WaitIdle(statue));
    ClickAt(Part(name));
  }
  // Clicked until it shows the set pose: one click for "hit1", two for "hit2".
  void SetPart(const std::string& name) {
    for (const char* pose : {"hit1", "hit2"}) {
      ClickPart(name);
      ASSERT_EQ(statue->GetPose(name), pose) << name;
      ASSERT_EQ(Part(name)->ObjectAnimation().GetCurrentName(), name + "_" + pose);
      if (statue->GetPose(name) == cMiniGameStatue::kSetPose) return;
    }
  }
  // The click changes nothing: no motion, no sound, no pose.
  void ExpectIgnored(const std::string& name) {
    const std::string pose = statue->GetPose(name);
    const long sounds = Plays("stone_take");
    ClickPart(name);
    EXPECT_FALSE(statue->IsAnimating()) << name;
    EXPECT_EQ(Plays("stone_take"), sounds) << name;
    EXPECT_EQ(statue->GetPose(name), pose) << name;
  }

  cMiniGameStatue* statue = nullptr;
};

}  // namespace

// Feathers in any order, then the head, then the arms; the doors open once every motion has
// ended, and the victory follows them.
TEST_F(MiniGameStatueGlTest, FeathersThenHeadThenArmsOpenTheDoorsAndWin) {
  for (const char* feather : {"3_pero", "1_pero", "5_pero", "2_pero", "4_pero"}) SetPart(feather);
  SetPart(cMiniGameStatue::kHead);
  SetPart("r_arm");
  EXPECT_FALSE(statue->IsComplete());
  SetPart("l_arm");
  EXPECT_TRUE(statue->IsComplete());
  EXPECT_EQ(Plays("stone_take"), 16);
  EXPECT_FALSE(statue->AreDoorsOpening()) << "not while the arm moves";
  ASSERT_TRUE(game.RunUntil([&] { return statue->AreDoorsOpening(); }, 2));
  cGameObject* door = statue->FindChild("door_l");
  EXPECT_TRUE(door->ObjectAnimation().IsMotionPlaying("open_doors"));
  EXPECT_FALSE(statue->IsSolved()) << "not while the doors open";
  game.RunFor(0.25f);
  SaveScreenshot("MiniGameStatueGlTest_doors");
  ASSERT_TRUE(game.RunUntil([&] { return statue->IsSolved(); }, 2));
  EXPECT_FALSE(door->ObjectAnimation().IsAnyPlaying());
  EXPECT_EQ(Plays("victory"), 1);
  ASSERT_TRUE(WaitClosed(statue));
  EXPECT_EQ(statue->GetResult(), "win");
}

// The gates: the head waits for all five feathers, the arms (and any other part of the body)
// for the head, and a set part no longer moves. A part without the motion of the pose it would
// take keeps its pose.
TEST_F(MiniGameStatueGlTest, OutOfOrderClicksAndMissingPosesChangeNothing) {
  ExpectIgnored(cMiniGameStatue::kHead);
  for (const char* feather : {"1_pero", "2_pero", "3_pero", "4_pero"}) SetPart(feather);
  ExpectIgnored(cMiniGameStatue::kHead);
  ExpectIgnored("l_arm");
  ExpectIgnored("shield");
  ExpectIgnored("1_pero");
  SetPart("5_pero");
  ExpectIgnored("r_arm");
  SetPart(cMiniGameStatue::kHead);
  ExpectIgnored(cMiniGameStatue::kHead);
  ExpectIgnored("2_pero");

  ClickPart("shield");
  EXPECT_EQ(statue->GetPose("shield"), "hit1") << "any other part of the body moves after the head";
  ExpectIgnored("shield");
  EXPECT_EQ(Part("shield")->ObjectAnimation().GetCurrentName(), "shield_hit1") << "it has no shield_hit2";
}

// Reopened, every part starts unmoved: no poses, the rest pose shown, the doors shut.
TEST_F(MiniGameStatueGlTest, ReopeningStartsEveryPartUnmoved) {
  const D3DXMATRIX rest = Part("1_pero")->GetWorldMatrix();
  SetPart("1_pero");
  SetPart("2_pero");
  ASSERT_TRUE(WaitIdle(statue));
  ClickAt(statue->FindChildByPath("border/close"));
  ASSERT_TRUE(WaitClosed(statue));
  Reopen(statue);
  EXPECT_EQ(statue->GetPose("1_pero"), "");
  EXPECT_FALSE(statue->IsComplete());
  RefreshTransforms(statue);
  const D3DXMATRIX now = Part("1_pero")->GetWorldMatrix();
  for (int cell = 0; cell < 16; ++cell)
    EXPECT_NEAR(now.m[cell / 4][cell % 4], rest.m[cell / 4][cell % 4], 1e-4f) << cell;
  SetPart("1_pero");
  EXPECT_EQ(statue->GetPose("1_pero"), cMiniGameStatue::kSetPose) << "two clicks from the start again";
}
