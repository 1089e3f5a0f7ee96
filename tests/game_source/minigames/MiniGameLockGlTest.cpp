#include "DialGameFixture.h"
#include "minigames/DialTurn.h"
#include "minigames/cMiniGameLock.h"

namespace {

// The demo's "lock": the hairpin (240 x 24, lying along x at 0) turns clockwise about (400, 384)
// with its position; the lock stands at (660, 384). The pointer takes the hairpin 90 along it and
// goes round that circle two degrees at a time.
constexpr int kMostSteps = 1500;
constexpr float kLockX = 660, kLockY = 384;

class MiniGameLockGlTest : public cDialGameTest {
 protected:
  void SetUp() override {
    lock = Open<cMiniGameLock>("lock", 7);
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(lock->GetHairpin(), nullptr);
    ASSERT_NE(lock->GetLock(), nullptr);
    circle.pivot = lock->GetPivot();
    ASSERT_TRUE(game.RunUntil([&] { return lock->IsSkipReady() && !lock->IsAnimating(); }, 3));
  }
  // Presses on the hairpin as it lies now.
  void TakeHairpin() {
    circle.degrees = -360 * lock->GetPosition();
    PressOn(circle);
    ASSERT_TRUE(lock->IsDragging());
  }
  // Turns the hairpin the short way until it is within the tolerance of the spot, and lets go.
  void TurnTo(float spot, float tolerance = 0.004f) {
    TakeHairpin();
    const bool clockwise = WrapTurn(spot - lock->GetPosition()) < 0.5f;
    for (int step = 0; step < kMostSteps && TurnDistance(lock->GetPosition(), spot) > tolerance; ++step) {
      StepAlong(circle, clockwise, 2);
    }
    ASSERT_LE(TurnDistance(lock->GetPosition(), spot), tolerance);
    game.ReleaseLeft();
  }
  void Try() { game.Click(kLockX, kLockY); }
  float LockTurned() const {
    return lock->GetLock()->ObjectAnimation().GetMotionTime("rotate_lock") /
           lock->GetLock()->ObjectAnimation().GetMotionLength("rotate_lock");
  }

  cMiniGameLock* lock = nullptr;
  cCircle circle;
};

}  // namespace

// At the spot the lock turns a quarter of "rotate_lock" and the victory sound follows; the window
// closes with "win".
TEST_F(MiniGameLockGlTest, AtTheSweetSpotTheLockTurnsAQuarterAndOpens) {
  TurnTo(WrapTurn(lock->GetSweetSpot() + 0.03f));
  Try();
  EXPECT_EQ(lock->GetLockState(), cMiniGameLock::kOpening);
  EXPECT_EQ(Plays("key_use"), 1);
  EXPECT_TRUE(lock->ObjectAnimation().IsCurrentMotion("push"));
  ASSERT_TRUE(game.RunUntil([&] { return lock->IsSolved(); }, 2));
  EXPECT_NEAR(LockTurned(), cMiniGameLock::kMostTurn, 0.02f);
  EXPECT_EQ(Plays("victory"), 1);
  ASSERT_TRUE(game.RunUntil([&] { return !lock->IsVisible(); }, 3));
  EXPECT_EQ(lock->GetResult(), "win");
}

// Within 0.15 the lock turns less the farther the hairpin is, shakes and springs back; farther it
// only shakes. Neither solves.
TEST_F(MiniGameLockGlTest, NearTheSpotTheLockTurnsLessShakesAndSpringsBackFartherItOnlyShakes) {
  const struct {
    const char* what;
    float off;
    int32_t state;
  } cases[] = {{"near", 0.1f, cMiniGameLock::kTurning}, {"far", 0.3f, cMiniGameLock::kShaking}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TurnTo(WrapTurn(lock->GetSweetSpot() - c.off));
    Try();
    EXPECT_EQ(lock->GetLockState(), c.state);
    EXPECT_NEAR(lock->GetMargin(), cMiniGameLock::kReach - c.off, 0.01f);
    if (c.state == cMiniGameLock::kTurning) {
      ASSERT_TRUE(game.RunUntil([&] { return lock->GetLockState() == cMiniGameLock::kShaking; }, 2));
      EXPECT_NEAR(LockTurned(), (cMiniGameLock::kReach - c.off) / cMiniGameLock::kReach * cMiniGameLock::kMostTurn,
                  0.03f);
    }
    EXPECT_TRUE(lock->ObjectAnimation().IsMotionPlaying("shake"));
    ASSERT_TRUE(game.RunUntil([&] { return lock->GetLockState() == cMiniGameLock::kIdle; }, 3));
    EXPECT_FLOAT_EQ(LockTurned(), 0) << "sprung back";
    EXPECT_FALSE(lock->IsSolved());
    EXPECT_EQ(Plays("victory"), 0);
  }
}

// The hairpin wraps round: anticlockwise from 0 it goes on from 1.
TEST_F(MiniGameLockGlTest, TheHairpinWrapsRound) {
  TakeHairpin();
  StepAlong(circle, false, 2);
  StepAlong(circle, false, 2);
  EXPECT_GT(lock->GetPosition(), 0.99f);
  StepAlong(circle, true, 2);
  StepAlong(circle, true, 2);
  StepAlong(circle, true, 2);
  EXPECT_LT(lock->GetPosition(), 0.01f);
  game.ReleaseLeft();
}

// The looping turning sound starts with the turn; held still for more than 0.2 s it stops, and a
// release stops it at once.
TEST_F(MiniGameLockGlTest, HoldingStillSilencesTheTurningSoundAndReleasingAtOnce) {
  TakeHairpin();
  StepAlong(circle, true, 2);
  StepAlong(circle, true, 2);
  EXPECT_EQ(Plays("shpilka_loop"), 1);
  for (const cSoundSet::cCall& call : GetSoundSet()->Record()) {
    if (call.name == "shpilka_loop") {
      EXPECT_TRUE(call.loop);
    }
  }
  game.RunFor(0.125f);
  EXPECT_EQ(Stops("shpilka_loop"), 0) << "still within 0.2 s";
  EXPECT_TRUE(lock->IsSoundPlaying("rotate"));
  game.RunFor(0.125f);
  EXPECT_GE(Stops("shpilka_loop"), 1);
  game.Frame();
  EXPECT_FALSE(lock->IsSoundPlaying("rotate"));

  StepAlong(circle, true, 2);
  StepAlong(circle, true, 2);
  ASSERT_TRUE(lock->IsSoundPlaying("rotate"));
  const long stopsBefore = Stops("shpilka_loop");
  game.ReleaseLeft();
  ASSERT_TRUE(game.RunUntil([&] { return !lock->IsDragging(); }, 0.1f));
  EXPECT_EQ(Stops("shpilka_loop"), stopsBefore + 1);
}

// Reopening puts the hairpin back at 0 and hides a new spot.
TEST_F(MiniGameLockGlTest, ReopeningResetsTheHairpinAndHidesANewSpot) {
  TurnTo(0.2f, 0.01f);
  const float spot = lock->GetSweetSpot();
  Reopen(lock);
  EXPECT_FLOAT_EQ(lock->GetPosition(), 0);
  EXPECT_EQ(lock->GetLockState(), cMiniGameLock::kIdle);
  EXPECT_NE(lock->GetSweetSpot(), spot);
}
