#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <iterator>
#include <string>

#include "MiniGameFixture.h"
#include "minigames/cMiniGameTower.h"
#include "minigames/cTowerBoard.h"

namespace {

constexpr int32_t kNone = cTowerBoard::kNone;
constexpr int32_t kRing = -1;
enum : int32_t { kWhite1, kWhite2, kRed1, kRed2, kGreen1, kGreen2, kYellow1, kYellow2 };

// A click on a ball (by its list index) or on the ring, and the position that ball (or what the
// ring carried) ends on. Played from the start it ends on the target layout, and only there.
struct cMove {
  int32_t ball;
  int32_t to;
};
constexpr cMove kSolution[] = {
    {kWhite1, 0},    // up into the gate
    {kRing, 11},     // the ring carries it on
    {kRed1, 1},      // up
    {kGreen2, 3},    // right
    {kYellow2, 10},  // right
    {kWhite2, 9},    // up
    {kRing, 8},      // the ring carries white 1 on
    {kWhite1, 7},    // up
};

// The move on a board alone; the position it ended on.
int32_t Play(cTowerBoard& board, const cMove& move) {
  if (move.ball == kRing) return board.TurnRing().to;
  const int32_t from = board.PositionOfBall(move.ball);
  const int32_t direction = board.FreeDirection(from);
  if (direction == kNone) return kNone;
  const int32_t to = board.Position(from).links[size_t(direction)];
  board.Roll(from, to);
  return to;
}

class MiniGameTowerGlTest : public cMiniGameTest {
 protected:
  void SetUp() override {
    tower = Open<cMiniGameTower>("tower");
    ASSERT_NE(tower, nullptr);
    ASSERT_TRUE(WaitIdle(tower));
  }
  cGameObject* Ball(int32_t index) const { return tower->GetBalls()[size_t(index)]; }
  // On the ring's band halfway between two slots, clear of every ball.
  void ClickRing() { game.Click(512 + 148, 384 + 148); }
  // A click as a player makes it: once the last roll or turn has ended.
  void Click(int32_t ball) {
    ASSERT_TRUE(game.RunUntil([&] { return tower->GetMovingBall() == nullptr && !tower->IsAnimating(); }, 3));
    if (ball == kRing) {
      ClickRing();
    } else {
      ClickAt(Ball(ball));
    }
  }
  bool Settle() {
    return game.RunUntil([&] { return tower->GetMovingBall() == nullptr && !tower->IsAnimating(); }, 3);
  }
  // Where the position's dummy stands at rest.
  D3DXVECTOR3 Spot(int32_t position) const {
    RefreshTransforms(tower);
    return Translation(tower->GetDummyOf(position)->GetWorldMatrix());
  }
  void ExpectOnItsPosition(int32_t ball) {
    const int32_t position = tower->Board().PositionOfBall(ball);
    ASSERT_NE(position, kNone);
    const D3DXVECTOR3 at = Translation(Ball(ball)->GetWorldMatrix()), spot = Spot(position);
    EXPECT_NEAR(at.x, spot.x, 0.01f) << ball;
    EXPECT_NEAR(at.y, spot.y, 0.01f) << ball;
    EXPECT_NEAR(at.z, cMiniGameTower::kBallDepth, 0.01f) << ball;
    EXPECT_EQ(Ball(ball)->GetParent(), tower) << ball;
  }

  cMiniGameTower* tower = nullptr;
};

}  // namespace

// Only white 1 has a free open neighbour at the start: the gate above it. It rides its dummy's
// "up" and is put down on the gate's spot, in front and drawn last.
TEST_F(MiniGameTowerGlTest, AtTheStartOnlyWhiteOneRollsAndItRollsUpIntoTheGate) {
  for (int32_t ball = kWhite2; ball <= kYellow2; ++ball) {
    SCOPED_TRACE(ball);
    Click(ball);
    EXPECT_EQ(tower->GetMovingBall(), nullptr);
  }
  EXPECT_EQ(Plays("stone_take"), 0);
  Click(kWhite1);
  EXPECT_EQ(tower->GetMovingBall(), Ball(kWhite1));
  EXPECT_EQ(Ball(kWhite1)->GetParent(), tower->GetDummyOf(1));
  EXPECT_TRUE(tower->GetDummyOf(1)->ObjectAnimation().IsMotionPlaying("up"));
  EXPECT_EQ(Plays("stone_take"), 1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(tower->Board().PositionOfBall(kWhite1), 0);
  EXPECT_EQ(tower->Board().Position(0).colour, cTowerBoard::kWhite);
  EXPECT_EQ(tower->Board().Position(1).colour, cTowerBoard::kEmpty);
  ExpectOnItsPosition(kWhite1);
  EXPECT_EQ(tower->GetChildren().back(), Ball(kWhite1));
}

// Empty, the ring turns at once; each turn plays the step's motion and moves the open slot on.
TEST_F(MiniGameTowerGlTest, FourEmptyTurnsCarryTheOpenSlotRoundAndBackToStepZero) {
  const int32_t slots[] = {11, 8, 5, 0};
  for (int32_t step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    Click(kRing);
    EXPECT_TRUE(tower->GetRing()->ObjectAnimation().IsMotionPlaying("ring" + std::to_string(step)));
    EXPECT_EQ(tower->GetMovingBall(), nullptr) << "an empty slot carries nothing";
    EXPECT_EQ(Plays("metal_move_hard"), step + 1);
    for (int32_t slot : cTowerBoard::kRingSlots)
      EXPECT_EQ(tower->Board().Position(slot).open, slot == slots[step]) << slot;
  }
  EXPECT_EQ(tower->Board().RingStep(), 0);
}

// Clicks while a ball rolls or the ring turns are dropped, not queued.
TEST_F(MiniGameTowerGlTest, ClicksDuringARollOrATurnAreIgnored) {
  Click(kWhite1);
  ClickRing();
  EXPECT_EQ(tower->Board().RingStep(), 0);
  Click(kRing);
  EXPECT_EQ(tower->GetMovingBall(), Ball(kWhite1)) << "the ring carries the ball in the gate";
  EXPECT_EQ(Ball(kWhite1)->GetParent(), tower->GetRing());
  ClickAt(Ball(kRed1));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(tower->Board().PositionOfBall(kRed1), 3) << "red 1 could have rolled up";
  EXPECT_EQ(tower->Board().PositionOfBall(kWhite1), 11);
  ExpectOnItsPosition(kWhite1);
  EXPECT_EQ(Plays("stone_take"), 1);
  EXPECT_EQ(Plays("metal_move_hard"), 1);
}

// The target layout is what the scripted moves leave; it is reached at the last of them and only
// once that ball has been put down.
TEST_F(MiniGameTowerGlTest, TheScriptedMovesReachTheTargetLayoutAndWin) {
  for (size_t index = 0; index < std::size(kSolution); ++index) {
    SCOPED_TRACE(index);
    const cMove& move = kSolution[index];
    Click(move.ball);
    ASSERT_NE(tower->GetMovingBall(), nullptr);
    EXPECT_FALSE(tower->IsSolved()) << "not before the ball is down";
    const int32_t ball = tower->Board().Position(move.to).ball;
    EXPECT_EQ(tower->GetMovingBall(), Ball(ball));
    ASSERT_TRUE(game.RunUntil([&] { return tower->GetMovingBall() == nullptr; }, 3));
    ExpectOnItsPosition(ball);
    EXPECT_EQ(tower->IsSolved(), index + 1 == std::size(kSolution));
  }
  SaveScreenshot("MiniGameTowerGlTest_solved");
  EXPECT_EQ(tower->Board().InnerLayout(), cMiniGameTower::kTargetLayout);
  for (int32_t ball = kWhite1; ball <= kYellow2; ++ball) ExpectOnItsPosition(ball);
  EXPECT_EQ(Plays("victory"), 1);
  ASSERT_TRUE(WaitClosed(tower));
  EXPECT_EQ(tower->GetResult(), "win");
}

// Every ball home and under the minigame again, the records as at the start; a roll cut short by
// closing leaves no ball hanging under its dummy.
TEST_F(MiniGameTowerGlTest, ReopeningRestoresTheStartLayoutEvenAfterAClosedRoll) {
  std::array<D3DXVECTOR3, cTowerBoard::kBalls> homes;
  for (int32_t ball = kWhite1; ball <= kYellow2; ++ball)
    homes[size_t(ball)] = Translation(Ball(ball)->GetWorldMatrix());
  for (size_t index = 0; index < 4; ++index) Click(kSolution[index].ball);
  ASSERT_EQ(tower->GetMovingBall(), Ball(kGreen2));
  ClickAt(tower->FindChildByPath("border/close"));
  ASSERT_TRUE(WaitClosed(tower));
  Reopen(tower);
  ASSERT_TRUE(WaitIdle(tower));

  const cTowerBoard start;
  for (int32_t position = 0; position < cTowerBoard::kPositions; ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(tower->Board().Position(position).ball, start.Position(position).ball);
    EXPECT_EQ(tower->Board().Position(position).open, start.Position(position).open);
    EXPECT_TRUE(tower->GetDummyOf(position)->GetChildren().empty());
  }
  EXPECT_EQ(tower->Board().RingStep(), 0);
  for (int32_t ball = kWhite1; ball <= kYellow2; ++ball) {
    ExpectOnItsPosition(ball);
    EXPECT_NEAR(Translation(Ball(ball)->GetWorldMatrix()).x, homes[size_t(ball)].x, 0.01f);
    EXPECT_NEAR(Translation(Ball(ball)->GetWorldMatrix()).y, homes[size_t(ball)].y, 0.01f);
  }
  Click(kWhite1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(tower->Board().PositionOfBall(kWhite1), 0);
  ExpectOnItsPosition(kWhite1);
}

// The scene's tracks and the board agree: each dummy's motion in a direction ends on the spot of
// the neighbour the board links that way.
TEST_F(MiniGameTowerGlTest, EachDummysMotionsEndOnTheNeighbourTheBoardNames) {
  const cTowerBoard& board = tower->Board();
  for (int32_t position = 0; position < cTowerBoard::kPositions; ++position) {
    for (int32_t direction = 0; direction < cTowerBoard::kDirections; ++direction) {
      const int32_t to = board.Position(position).links[size_t(direction)];
      if (to == kNone) continue;
      SCOPED_TRACE(std::to_string(position) + " " + cTowerBoard::DirectionName(direction));
      const D3DXVECTOR3 target = Spot(to);
      cObjectAnimation& motions = tower->GetDummyOf(position)->ObjectAnimation();
      const std::string name = cTowerBoard::DirectionName(direction);
      motions.PlayMotion(name);
      ASSERT_TRUE(motions.IsMotionPlaying(name));
      motions.SeekMotion(name, motions.GetMotionLength(name));
      RefreshTransforms(tower);
      const D3DXVECTOR3 reached = Translation(tower->GetDummyOf(position)->GetWorldMatrix());
      EXPECT_NEAR(reached.x, target.x, 0.01f);
      EXPECT_NEAR(reached.y, target.y, 0.01f);
      motions.PlayMotion("reset");
      motions.StopAll();
    }
  }
}

// The rules on a board alone.
TEST(TowerRulesGlTest, ABallTakesTheFirstFreeOpenNeighbourOfUpDownLeftRight) {
  cTowerBoard board;
  std::bitset<cTowerBoard::kBalls> present;
  present.set().reset(kYellow1).reset(kYellow2);  // P2 and P9 start empty, besides the gate P0
  board.Reset(present);
  const struct {
    int32_t position, direction;
  } cases[] = {
      {1, cTowerBoard::kUp},     // up (the gate) before left (P2)
      {6, cTowerBoard::kDown},   // up taken; down (P9) before left (P2)
      {7, cTowerBoard::kUp},     // up (P9) before down (P8, closed) and left (P2)
      {10, cTowerBoard::kDown},  // up taken, down (P9)
      {3, kNone},                // up, down, left taken; right (P11) closed
      {4, kNone},                // up, left, right taken; no down
  };
  for (const auto& c : cases) EXPECT_EQ(board.FreeDirection(c.position), c.direction) << c.position;
}

// Played on a board alone, the moves stay off the target layout until the last one.
TEST(TowerRulesGlTest, TheScriptedMovesEndOnTheTargetLayoutOnly) {
  cTowerBoard board;
  for (size_t index = 0; index < std::size(kSolution); ++index) {
    SCOPED_TRACE(index);
    EXPECT_NE(board.InnerLayout(), cMiniGameTower::kTargetLayout);
    EXPECT_EQ(Play(board, kSolution[index]), kSolution[index].to);
  }
  EXPECT_EQ(board.InnerLayout(), cMiniGameTower::kTargetLayout);
}

// A turn exchanges ball, colour and open flag between the gate's slot and the next one.
TEST(TowerRulesGlTest, ATurnCarriesTheGatesSlotOn) {
  cTowerBoard board;
  Play(board, kSolution[0]);
  const cTowerBoard::cTurn turn = board.TurnRing();
  EXPECT_EQ(turn.from, 0);
  EXPECT_EQ(turn.to, 11);
  EXPECT_EQ(board.Position(11).ball, int32_t(kWhite1));
  EXPECT_EQ(board.Position(11).colour, cTowerBoard::kWhite);
  EXPECT_TRUE(board.Position(11).open);
  EXPECT_EQ(board.Position(0).colour, cTowerBoard::kEmpty);
  EXPECT_FALSE(board.Position(0).open);
  EXPECT_EQ(board.FreeDirection(11), kNone) << "white 1 looks left at red 1";
}
