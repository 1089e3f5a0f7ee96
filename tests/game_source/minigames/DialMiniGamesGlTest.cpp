#include <filesystem>
#include <string>

#include "DialGameFixture.h"
#include "minigames/DialTurn.h"
#include "minigames/cMiniGameGlobe.h"
#include "minigames/cMiniGameHammer.h"
#include "minigames/cMiniGameLock.h"
#include "minigames/cMiniGameSafe.h"
#include "sources/cGameConfig.h"
#include "support/PixelExpect.h"
#include "support/cMiniGameHost.h"

namespace {

const char* const kMiniGames[] = {"safe", "lock", "globe", "hammer"};

class DialMiniGamesGlTest : public cDialGameTest {};

}  // namespace

// Each ends through the border as every minigame does: close and an outside click after the
// guard give an empty result, the charged skip "win".
TEST_F(DialMiniGamesGlTest, CloseOutsideClickAndSkipEndEachOfThem) {
  for (const char* name : kMiniGames) {
    SCOPED_TRACE(name);
    ExpectItEndsThroughTheBorder(name);
  }
}

// Drawn through their own camera a second into play: the rim of the border, and an object of the
// scene where the demo puts it.
TEST_F(DialMiniGamesGlTest, EachShowsItsSceneInsideTheBorder) {
  const struct {
    const char* name;
    float x, y;  // a point on one of its objects
  } cases[] = {{"safe", 509, 554}, {"lock", 660, 384}, {"globe", 560, 360}, {"hammer", 560, 300}};
  LoadGameConfig();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSceneInsideTheBorder(c.name, c.x, c.y, "DialMiniGamesGlTest_");
  }
}

// Opened by a location's "game" command and solved, the lock's "win" takes the scenario's "win"
// branch.
TEST_F(DialMiniGamesGlTest, TheLockSolvedInAScenarioTakesItsWinBranch) {
  game.SeedRandom(5);
  cMiniGameHost host(game, "lock");
  auto* lock = dynamic_cast<cMiniGameLock*>(host.MiniGame());
  ASSERT_NE(lock, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return lock->GetState() == cGameWindow::kWorking && !lock->IsAnimating(); }, 3));
  cCircle circle{lock->GetPivot()};
  circle.degrees = 0;
  PressOn(circle);
  ASSERT_TRUE(lock->IsDragging());
  const float spot = lock->GetSweetSpot();
  const bool clockwise = WrapTurn(spot - lock->GetPosition()) < 0.5f;
  for (int step = 0; step < 1500 && TurnDistance(lock->GetPosition(), spot) > 0.02f; ++step) {
    StepAlong(circle, clockwise, 2);
  }
  game.ReleaseLeft();
  ASSERT_LE(TurnDistance(lock->GetPosition(), spot), 0.04f);
  game.ClickObject(lock->GetLock());
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 4));
  EXPECT_EQ(host.Result(), "win");
}

// The rules of the dials and the hammer on their own, as tables; no scene needed.
// The pointer's turn about the pivot takes its sign from the screen (clockwise positive, y up) and
// its size from the 3-D angle.
TEST(DialRulesGlTest, ATurnIsSignedByItsDirectionOnTheScreen) {
  const D3DXVECTOR3 pivot{0, 0, 0};
  const struct {
    D3DXVECTOR3 anchor, point;
    float turn;
  } cases[] = {
      {{0, 1, 0}, {1, 0, 0}, 1.5707964f},     // a quarter clockwise
      {{1, 0, 0}, {0, 1, 0}, -1.5707964f},    // a quarter anticlockwise
      {{0, 1, 0}, {0, 2, 0}, 0},              // straight out: no side
      {{0, 1, -10}, {1, 1, -10}, 0.0992f},    // far in front of the pivot the angle is small
  };
  for (const auto& c : cases) EXPECT_NEAR(TurnAbout(pivot, c.anchor, c.point).Signed(), c.turn, 1e-3f);
}

TEST(DialRulesGlTest, PositionsWrapWithinATurnAndDistancesGoTheShortWayRound) {
  const struct {
    float position, wrapped;
  } wraps[] = {{0.5f, 0.5f}, {1.25f, 0.25f}, {-0.25f, 0.75f}, {0, 0}, {1, 1}};
  for (const auto& c : wraps) EXPECT_NEAR(WrapTurn(c.position), c.wrapped, 1e-6f) << c.position;
  const struct {
    float x, s, distance;
  } distances[] = {{0.1f, 0.3f, 0.2f}, {0.95f, 0.05f, 0.1f}, {0.05f, 0.95f, 0.1f}, {0.5f, 0.5f, 0}};
  for (const auto& c : distances) EXPECT_NEAR(TurnDistance(c.x, c.s), c.distance, 1e-6f) << c.x << " " << c.s;
}

// The sectors in single precision, the first in two parts round 0; between them no symbol.
TEST(DialRulesGlTest, TheSafeSectorsPointAtTheirSymbols) {
  const struct {
    float position;
    int32_t symbol;
  } cases[] = {{0.968445f, 0}, {0.9999f, 0}, {1.0f, 0}, {0.0f, 0}, {0.026828f, 0}, {0.03f, cMiniGameSafe::kNoSymbol},
               {0.1f, 1},      {0.25f, 2},   {0.36976f, 3}, {0.5f, 4}, {0.65f, 5}, {0.75f, 6}, {0.9f, 7},
               {0.95f, cMiniGameSafe::kNoSymbol}, {0.3f, cMiniGameSafe::kNoSymbol}};
  for (const auto& c : cases) EXPECT_EQ(cMiniGameSafe::SymbolAt(c.position), c.symbol) << c.position;
}

// The spin wraps both ways over the motion's length; the ruler clamps at both ends and drops
// pointer steps under 0.001 of its time.
TEST(DialRulesGlTest, TheGlobeSpinWrapsAndTheRulerClampsAndDropsTinySteps) {
  EXPECT_NEAR(cMiniGameGlobe::WrapSpin(4.5f, 4), 0.5f, 1e-6f);
  EXPECT_NEAR(cMiniGameGlobe::WrapSpin(-0.5f, 4), 3.5f, 1e-6f);
  EXPECT_NEAR(cMiniGameGlobe::WrapSpin(2, 4), 2, 1e-6f);
  EXPECT_EQ(cMiniGameGlobe::WrapSpin(1, 0), 0) << "no spin motion";
  const struct {
    float position, dy, after;
  } steps[] = {{0.5f, 20, 0.6f}, {0.5f, 0.1f, 0.5f}, {0.5f, -0.19f, 0.5f}, {0.5f, 0.3f, 0.5015f},
               {0.9f, 100, 1},   {0.1f, -100, 0}};
  for (const auto& c : steps) {
    EXPECT_NEAR(cMiniGameGlobe::StepRuler(c.position, 1, c.dy), c.after, 1e-6f) << c.position << " " << c.dy;
  }
}

// The good window is 0.2 to 0.55 s, ends included; the good strike's name is "hit" + the count
// after it / 3 + 2 (integer division), at most 5. The game runs count / 3 + 0.8 times as fast.
TEST(DialRulesGlTest, TheHammerJudgesThePressTimeAndSpeedsUp) {
  const struct {
    float pressTime;
    int32_t before;
    const char* name;
  } cases[] = {{0.19f, 0, "hit6"}, {0.2f, 0, "hit2"}, {0.55f, 1, "hit2"}, {0.56f, 6, "hit1"},
               {0.3f, 2, "hit3"},  {0.3f, 5, "hit4"}, {0.3f, 6, "hit4"},  {0.3f, 12, "hit5"}};
  for (const auto& c : cases) EXPECT_EQ(cMiniGameHammer::StrikeName(c.pressTime, c.before), c.name) << c.pressTime;
  EXPECT_FLOAT_EQ(cMiniGameHammer::SpeedAfter(0), 0.8f);
  EXPECT_FLOAT_EQ(cMiniGameHammer::SpeedAfter(6), 2.8f);
}
