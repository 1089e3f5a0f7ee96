#pragma once
// "tower": eight balls, two of each colour, on a board of eight inner positions round which a ring
// with four slots turns. A click on a ball rolls it into its first free open neighbour: the ball
// rides the dummy of its position through the motion named by the direction. A click on the ring
// turns it one step ("ring0".."ring3") and carries the ball in the open slot along. Once the roll
// or turn has ended the ball is put on its new position's dummy, "reset" brings dummies and ring
// back, and the inner positions are compared with the target layout.

#include <array>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"
#include "minigames/cTowerBoard.h"

class cMiniGameTower : public cMiniGameForm {
 public:
  // Balls sit this far in front of the minigame.
  static constexpr float kBallDepth = -400;
  // The colours of the inner positions P1, P2, P3, P4, P6, P7, P9, P10 that win.
  static constexpr cTowerBoard::cLayout kTargetLayout = {
      cTowerBoard::kRed,   cTowerBoard::kYellow, cTowerBoard::kGreen, cTowerBoard::kRed,
      cTowerBoard::kGreen, cTowerBoard::kWhite,  cTowerBoard::kWhite, cTowerBoard::kYellow};

  explicit cMiniGameTower(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  const cTowerBoard& Board() const { return mBoard; }
  // In list order: white 1, white 2, red 1, red 2, green 1, green 2, yellow 1, yellow 2; null
  // where the scene lacks one.
  const std::array<cGameObject*, cTowerBoard::kBalls>& GetBalls() const { return mBalls; }
  // The dummy that marks the position; null when the scene lacks it.
  cGameObject* GetDummyOf(int32_t position) const;
  cGameObject* GetRing() const { return mRing; }
  // The ball of a roll or turn under way, until it has been put down.
  cGameObject* GetMovingBall() const { return mMovingBall; }

 private:
  void CollectBalls();
  void ResetBalls();
  // Whether a ball was under the pointer, whether or not it could roll.
  bool RollBallUnderPointer();
  void TurnRingUnderPointer();
  void PutMovingBallDown();
  void CheckSolved();

  std::vector<cGameObject*> mDummies;
  std::array<cGameObject*, cTowerBoard::kBalls> mBalls{};
  std::array<D3DXMATRIX, cTowerBoard::kBalls> mHomes{};
  cGameObject* mRing = nullptr;
  cTowerBoard mBoard;
  cGameObject* mMovingBall = nullptr;
  cGameObject* mTargetDummy = nullptr;
};
