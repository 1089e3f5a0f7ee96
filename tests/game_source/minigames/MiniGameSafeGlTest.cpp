#include "DialGameFixture.h"
#include "minigames/cMiniGameSafe.h"

namespace {

// The demo's "safe": the handle (200 x 200) turns about (512, 384). The pointer takes the handle
// 90 from its centre and goes round that circle a degree at a time.
constexpr int kMostSteps = 3000;

class MiniGameSafeGlTest : public cDialGameTest {
 protected:
  void SetUp() override {
    safe = Open<cMiniGameSafe>("safe");
    ASSERT_NE(safe, nullptr);
    ASSERT_NE(safe->GetHandle(), nullptr);
    circle.pivot = safe->GetPivot();
    ASSERT_TRUE(game.RunUntil([&] { return safe->IsSkipReady() && !safe->IsAnimating(); }, 3));
  }
  void TakeHandle() {
    PressOn(circle);
    ASSERT_TRUE(safe->IsDragging());
  }
  void Step(bool clockwise) { StepAlong(circle, clockwise); }
  // Turns, reading the dial back, until it points at the symbol; whether it got there.
  bool TurnTo(int32_t symbol, bool clockwise) {
    for (int step = 0; step < kMostSteps; ++step) {
      if (cMiniGameSafe::SymbolAt(safe->GetPosition()) == symbol) return true;
      Step(clockwise);
    }
    return false;
  }
  void DialSymbol(int32_t symbol, bool clockwise = true) {
    TakeHandle();
    ASSERT_TRUE(TurnTo(symbol, clockwise)) << symbol;
    game.ReleaseLeft();
    ASSERT_FALSE(safe->IsDragging());
  }
  bool IsLit(int32_t symbol) const {
    return safe->FindChild("symbol_" + std::to_string(symbol + 1) + "_active")->ObjectAnimation().IsCurrentMotion("light");
  }

  cMiniGameSafe* safe = nullptr;
  cCircle circle;
};

}  // namespace

// A wrong symbol changes nothing; each right one lights, plays "bingo", and the fourth opens the
// safe with the victory sound.
TEST_F(MiniGameSafeGlTest, TheFourSymbolsOfTheCombinationInOrderOpenTheSafe) {
  const auto& combination = cMiniGameSafe::kCombination;
  DialSymbol(combination[1]);
  EXPECT_EQ(safe->GetProgress(), 0) << "not the first of the combination";
  EXPECT_EQ(Plays("bingo"), 0);
  for (size_t k = 0; k < combination.size(); ++k) {
    SCOPED_TRACE(k);
    DialSymbol(combination[k], k % 2 == 0);
    EXPECT_EQ(safe->GetProgress(), int32_t(k + 1));
    EXPECT_TRUE(IsLit(combination[k]));
    EXPECT_EQ(Plays("bingo"), long(k + 1));
  }
  EXPECT_FALSE(IsLit(1)) << "a symbol outside the combination stays dark";
  EXPECT_TRUE(safe->IsSolved());
  EXPECT_EQ(Plays("victory"), 1);
  EXPECT_EQ(safe->GetResult(), "win");
  ASSERT_TRUE(game.RunUntil([&] { return !safe->IsVisible(); }, 3));
  EXPECT_EQ(safe->GetResult(), "win");
}

// Between two sectors a release does nothing. The turn is twice the pointer's angle seen from the
// pivot in 3-D, where the pointer lies on the near plane far in front of the dial: a quarter of
// the circle turns the dial by much less than a quarter, and the handle's motion follows.
TEST_F(MiniGameSafeGlTest, AReleaseBetweenSectorsChangesNothingAndTheTurnIsTakenIn3D) {
  TakeHandle();
  for (int step = 0; step < 90; ++step) Step(true);
  const float quarter = safe->GetPosition();
  EXPECT_GT(quarter, 0.1f);
  EXPECT_LT(quarter, 0.25f);
  EXPECT_NEAR(safe->GetHandle()->ObjectAnimation().GetMotionTime("rotate"), quarter, 1e-5f);
  ASSERT_TRUE(TurnTo(cMiniGameSafe::kNoSymbol, true));
  game.ReleaseLeft();
  EXPECT_EQ(safe->GetProgress(), 0);
  EXPECT_EQ(Plays("bingo"), 0);
}

// Anticlockwise from 0 the dial goes on from 1, still pointing at the first symbol; clockwise past
// 1 it goes on from 0.
TEST_F(MiniGameSafeGlTest, TheDialWrapsBothWays) {
  TakeHandle();
  for (int step = 0; step < 3; ++step) Step(false);
  EXPECT_GT(safe->GetPosition(), 0.99f);
  EXPECT_EQ(cMiniGameSafe::SymbolAt(safe->GetPosition()), 0);
  for (int step = 0; step < 6; ++step) Step(true);
  EXPECT_GT(safe->GetPosition(), 0);
  EXPECT_LT(safe->GetPosition(), 0.02f);
  game.ReleaseLeft();
}

// The turning sound plays while the dial turns, never over an earlier copy, and once it has ended
// only after 0.3 s of silence.
TEST_F(MiniGameSafeGlTest, TheTurningSoundRestartsOnlyAfterItsPause) {
  TakeHandle();
  for (int step = 0; step < 4; ++step) Step(true);
  EXPECT_EQ(Plays("safe_rotate"), 1);
  EXPECT_TRUE(safe->IsSoundPlaying("rotate"));
  ASSERT_TRUE(game.RunUntil([&] { return !safe->IsSoundPlaying("rotate"); }, 1));
  Step(true);
  EXPECT_EQ(Plays("safe_rotate"), 1) << "the pause has not run out";
  game.RunFor(cMiniGameSafe::kTurnSoundPause);
  Step(true);
  Step(true);
  EXPECT_EQ(Plays("safe_rotate"), 2);
  game.ReleaseLeft();
}

// Reopening starts the combination again at the dial's 0.
TEST_F(MiniGameSafeGlTest, ReopeningResetsTheProgressAndTheDial) {
  DialSymbol(cMiniGameSafe::kCombination[0]);
  ASSERT_EQ(safe->GetProgress(), 1);
  Reopen(safe);
  EXPECT_EQ(safe->GetProgress(), 0);
  EXPECT_FLOAT_EQ(safe->GetPosition(), 0);
  EXPECT_FALSE(safe->IsDragging());
}
