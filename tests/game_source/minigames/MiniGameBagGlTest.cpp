/*
 * Tests the bag: six rollers, each clicked round six positions. A matched combination starts the
 * flap's "open" motion, then plays the "victory" jingle, and only then makes the result "win". The
 * fixture makes the minigame effect, opens the demo bag and clears the sound record, so
 * CountPlayed sees only sounds from the test's own clicks. Clicks go through ClickWhenIdle and
 * wait for each motion to end. The one exception is a click made on purpose while "open" still
 * plays.
 */
#include <gtest/gtest.h>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameBag.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

using namespace keypads;

namespace {

// The demo's bag: each "hitN" turns a roller for 0.25 s, "open" moves the flap for 0.5 s, the
// jingle "victory" lasts 0.5 s.
class MiniGameBagGlTest : public testing::Test {
 protected:
  void SetUp() override {
    // The effect is made and one frame run before the bag is opened.
    CreateMiniGameEffect();
    game.Frame();
    bag = OpenMiniGame<cMiniGameBag>(game, "bag");
    ASSERT_NE(bag, nullptr);
    // The tests index GetRollers() from 0 up to kRollers - 1, so the size is checked first.
    ASSERT_EQ(bag->GetRollers().size(), size_t(cMiniGameBag::kRollers));
    flap = bag->FindChild("flap");
    // Sounds played while opening are dropped, so every count starts at zero.
    GetSoundSet()->ClearRecord();
  }
  void Turn(int roller, int times) {
    // Each click waits for rest. A failed wait ends this call early, with fewer turns made.
    for (int click = 0; click < times; ++click) ASSERT_TRUE(ClickWhenIdle(game, bag, bag->GetRollers()[roller]));
  }
  // True only while the flap's "open" motion is playing.
  bool IsOpenPlaying() const { return flap->ObjectAnimation().IsMotionPlaying("open"); }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameBag* bag = nullptr;
  cGameObject* flap = nullptr;
};

}  // namespace

TEST_F(MiniGameBagGlTest, TheRollersAreTheNumberedChildrenSkippingFive) {
  const char* names[] = {"code_1", "code_2", "code_3", "code_4", "code_6", "code_7"};
  for (int roller = 0; roller < cMiniGameBag::kRollers; ++roller) {
    EXPECT_EQ(bag->GetRollers()[roller]->GetName(), names[roller]);
    // 6 marks a roller that was never turned; its first click takes it to 1.
    EXPECT_EQ(bag->GetPosition(names[roller]), 6) << "a roller never turned stands at 6";
  }
}

TEST_F(MiniGameBagGlTest, EachClickTurnsARollerOneStepRoundSixPositions) {
  cGameObject* roller = bag->GetRollers()[2];
  // From 6, seven clicks give 1 to 6 and then wrap round to 1. Each plays "hit" plus the new
  // position and one "roll", so seven rolls in all.
  const int expected[] = {1, 2, 3, 4, 5, 6, 1};
  for (int position : expected) {
    SCOPED_TRACE(position);
    ASSERT_TRUE(ClickWhenIdle(game, bag, roller));
    EXPECT_EQ(bag->GetPosition(roller->GetName()), position);
    EXPECT_TRUE(roller->ObjectAnimation().IsMotionPlaying("hit" + std::to_string(position)));
  }
  EXPECT_EQ(CountPlayed("roll"), 7);
  EXPECT_EQ(bag->GetPosition("code_1"), 6) << "one roller turns per click";
}

TEST_F(MiniGameBagGlTest, TheCombinationOpensTheBagThenPlaysTheJingleAndWins) {
  TurnToCombination(game, bag);
  EXPECT_TRUE(bag->IsMatched());
  ASSERT_TRUE(game.RunUntil([&] { return IsOpenPlaying(); }, 1));
  // Just after "open" starts, the jingle has not played yet.
  EXPECT_EQ(CountPlayed("victory"), 0) << "the jingle waits for the bag to open";
  ASSERT_TRUE(game.RunUntil([&] { return CountPlayed("victory") == 1; }, 1));
  EXPECT_FALSE(IsOpenPlaying());
  EXPECT_TRUE(bag->IsSolved());
  EXPECT_EQ(bag->GetResult(), "win");

  // Once solved, the roller keeps kCombination[0] however it is clicked.
  ASSERT_TRUE(ClickWhenIdle(game, bag, bag->GetRollers()[0]));
  EXPECT_EQ(bag->GetPosition("code_1"), cMiniGameBag::kCombination[0]) << "clicks once solved are ignored";
  ASSERT_TRUE(WaitHidden(game, bag, 5));
  EXPECT_EQ(bag->GetResult(), "win");
  EXPECT_EQ(CountPlayed("victory"), 1);

  // Open puts every roller back at 6 and clears both the match and the open flag.
  bag->Open();
  EXPECT_EQ(bag->GetPosition("code_2"), 6) << "reopening forgets the positions";
  EXPECT_FALSE(bag->IsMatched());
  EXPECT_FALSE(bag->IsOpenPlayed());
}

// A click that breaks the combination while "open" plays holds the jingle back; once the
// combination stands again the jingle follows at once, without a second "open".
TEST_F(MiniGameBagGlTest, BreakingTheCombinationDuringOpenHoldsTheJingleBack) {
  TurnToCombination(game, bag);
  ASSERT_TRUE(game.RunUntil([&] { return IsOpenPlaying(); }, 1));
  // Clicked without waiting, so the click lands while "open" plays and breaks the combination.
  game.ClickObject(bag->GetRollers()[0]);
  ASSERT_TRUE(IsOpenPlaying()) << "the click came while the bag opened";
  EXPECT_FALSE(bag->IsMatched());
  ASSERT_TRUE(WaitIdle(game, bag));
  // A further second with no match, to show the jingle stays held back.
  game.RunFor(1);
  EXPECT_EQ(CountPlayed("victory"), 0);
  EXPECT_FALSE(bag->IsSolved());

  // One click plus five more makes six, a full turn, bringing roller 0 back to the position that
  // matched.
  Turn(0, cMiniGameBag::kPositions - 1);
  EXPECT_TRUE(bag->IsMatched());
  ASSERT_TRUE(game.RunUntil([&] { return CountPlayed("victory") == 1; }, 1));
  EXPECT_FALSE(IsOpenPlaying());
  EXPECT_TRUE(bag->IsSolved());
}
