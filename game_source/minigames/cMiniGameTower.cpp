/*
 * Moves the tower's balls and ring to match cTowerBoard, which holds the positions, their links,
 * which ball sits where and the ring's turns. A click rolls the clicked ball in the direction the
 * board frees, or else turns the ring. While it moves, the ball is parented to the moving dummy or
 * to the ring so that motion carries it. Once everything has stopped, Update puts the ball back
 * under the minigame at the target dummy's spot, plays "reset" and compares the inner layout with
 * kTargetLayout. Clicks are ignored while a ball is moving.
 */
#include "minigames/cMiniGameTower.h"

#include <bitset>

#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameTower";
const char* const kColourNames[] = {"white", "red", "green", "yellow"};
// Ball index is colour times two plus copy: index 5 gives 5/2 = 2 (green) and 5%2+1 = 2, so
// "ball_green_2".
constexpr int32_t kBallsPerColour = 2;

D3DXMATRIX Product(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX product;
  D3DXMatrixMultiply(&product, &a, &b);
  return product;
}

}  // namespace

cMiniGameTower::cMiniGameTower(cGameObject* parent) : cMiniGameForm("tower", parent) {
  // Transforms are refreshed before CollectBalls reads the world matrices used as homes.
  RefreshTransforms(this);
  CollectNumberedChildren(mDummies, "dummy_", 0);
  if (mDummies.size() < size_t(cTowerBoard::kPositions)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "tower has %i dummies of %i", int(mDummies.size()),
          cTowerBoard::kPositions);
  }
  CollectBalls();
  mRing = FindChild("ring");
  if (mRing == nullptr) LogAt(cLog::kError, kSourceFile, __LINE__, "tower has no ring");
  BindSound("roll", "stone_take");
  BindSound("ring", "metal_move_hard");
}

// Two of each colour by their fixed names, so a missing ball leaves a gap rather than moving the
// next ball into another colour's place.
void cMiniGameTower::CollectBalls() {
  for (size_t index = 0; index < mBalls.size(); ++index) {
    const std::string name = std::string("ball_") + kColourNames[index / kBallsPerColour] + "_" +
                             std::to_string(index % kBallsPerColour + 1);
    mBalls[index] = FindChild(name);
    if (mBalls[index] == nullptr) {
      LogAt(cLog::kError, kSourceFile, __LINE__, "tower has no %s", name.c_str());
      continue;
    }
    mHomes[index] = mBalls[index]->GetWorldMatrix();
  }
}

cGameObject* cMiniGameTower::GetDummyOf(int32_t position) const {
  // Returns null for a position off the board or one whose dummy index exceeds the collected
  // dummies.
  if (position < 0 || position >= cTowerBoard::kPositions) return nullptr;
  const size_t dummy = size_t(mBoard.Position(position).dummy);
  return dummy < mDummies.size() ? mDummies[dummy] : nullptr;
}

void cMiniGameTower::Open() {
  cMiniGameForm::Open();
  ResetBalls();
  mMovingBall = nullptr;
  mTargetDummy = nullptr;
  std::bitset<cTowerBoard::kBalls> present;
  // One bit per ball slot tells the board which balls exist.
  for (size_t index = 0; index < mBalls.size(); ++index) present.set(index, mBalls[index] != nullptr);
  mBoard.Reset(present);
}

// A ball closed in the middle of a roll or turn still hangs under a dummy or the ring: it comes
// back under the minigame too, or the next motion of that dummy would carry it off.
void cMiniGameTower::ResetBalls() {
  RefreshTransforms(this);
  const D3DXMATRIX& own = GetWorldMatrix();
  for (size_t index = 0; index < mBalls.size(); ++index) {
    cGameObject* ball = mBalls[index];
    if (ball == nullptr) continue;
    ball->SetParent(this, false);
    // The home is applied on top of the minigame's current world matrix, then z is forced to the
    // minigame's depth plus kBallDepth.
    D3DXMATRIX world = Product(mHomes[index], own);
    world._43 = own._43 + kBallDepth;
    ball->SetWorldMatrix(world);
  }
}

bool cMiniGameTower::HandleInput() {
  // Clicks are ignored while solved, while any motion plays or while a ball is still moving.
  if (IsSolved() || IsSubtreePlaying() || mMovingBall != nullptr || !IsLeftButtonPressed()) return false;
  RefreshTransforms(this);
  // RollBallUnderPointer returns true for any ball hit, even one that cannot move, so a click on a
  // stuck ball never turns the ring.
  if (!RollBallUnderPointer()) TurnRingUnderPointer();
  return false;
}

bool cMiniGameTower::RollBallUnderPointer() {
  for (size_t index = 0; index < mBalls.size(); ++index) {
    cGameObject* ball = mBalls[index];
    if (ball == nullptr || !IsUnderPointer(ball)) continue;
    const int32_t from = mBoard.PositionOfBall(int32_t(index));
    // A ball off the board, with no free direction or with a missing dummy swallows the click.
    if (from == cTowerBoard::kNone) return true;
    const int32_t direction = mBoard.FreeDirection(from);
    if (direction == cTowerBoard::kNone) return true;
    const int32_t to = mBoard.Position(from).links[size_t(direction)];
    cGameObject* dummy = GetDummyOf(from);
    cGameObject* target = GetDummyOf(to);
    if (dummy == nullptr || target == nullptr) return true;
    // Parenting to the source dummy lets that dummy's direction motion carry the ball.
    ball->SetParent(dummy, true);
    PlaySound("roll");
    dummy->ObjectAnimation().PlayMotion(cTowerBoard::DirectionName(direction));
    mTargetDummy = target;
    // The board changes at once; the scene catches up in PutMovingBallDown.
    mBoard.Roll(from, to);
    mMovingBall = ball;
    return true;
  }
  return false;
}

void cMiniGameTower::TurnRingUnderPointer() {
  if (mRing == nullptr || !IsUnderPointer(mRing)) return;
  // The step is read before TurnRing, which may change it, so the motion played is the one for
  // this turn.
  const int32_t step = mBoard.RingStep();
  const cTowerBoard::cTurn turn = mBoard.TurnRing();
  const int32_t ball = mBoard.Position(turn.to).ball;
  // If no ball lands at the turned position, only the ring animates and nothing is put down
  // afterwards.
  mMovingBall = ball != cTowerBoard::kNone ? mBalls[size_t(ball)] : nullptr;
  if (mMovingBall != nullptr) mMovingBall->SetParent(mRing, true);
  PlaySound("ring");
  mRing->ObjectAnimation().PlayMotion("ring" + std::to_string(step));
  mTargetDummy = GetDummyOf(turn.to);
}

void cMiniGameTower::Update(float dt) {
  cMiniGameForm::Update(dt);
  // The moving ball is placed once every motion under the minigame has ended.
  if (mMovingBall != nullptr && !IsSubtreePlaying()) PutMovingBallDown();
}

// On the target dummy's spot, drawn after its siblings, at the balls' depth.
void cMiniGameTower::PutMovingBallDown() {
  RefreshTransforms(this);
  D3DXMATRIX placed = mMovingBall->GetWorldMatrix();
  if (mTargetDummy != nullptr) {
    const D3DXMATRIX& target = mTargetDummy->GetWorldMatrix();
    // Only x and y come from the target dummy; z is set below.
    placed._41 = target._41;
    placed._42 = target._42;
  }
  mMovingBall->SetParent(this, false);
  mMovingBall->MoveInSiblings(false);
  placed._43 = GetWorldMatrix()._43 + kBallDepth;
  mMovingBall->SetWorldMatrix(placed);
  mMovingBall = nullptr;
  // "reset" plays after every put-down.
  ObjectAnimation().PlayMotion("reset");
  CheckSolved();
}

void cMiniGameTower::CheckSolved() {
  if (IsSolved() || mBoard.InnerLayout() != kTargetLayout) return;
  Solve(PlaySound("victory"));
}
