/*
 * Runs the hairpin lock. HandleInput either starts a drag on the hairpin or tries the lock. Turn
 * adds the angle swept about mPivot to mPosition, and Try measures the hairpin's distance from
 * mSweetSpot to pick a lock state. Each Update, StopLockAtMargin halts "rotate_lock" at a share
 * set by mMargin. StepLockState then walks from turning to shaking, returning and idle, or from
 * opening to Solve.
 */
#include "minigames/cMiniGameLock.h"

#include <string>

#include "minigames/DialTurn.h"
#include "source/core/Random.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"

cMiniGameLock::cMiniGameLock(cGameObject* parent) : cMiniGameForm("lock", parent) {
  mHairpin = FindChild("shpilka");
  mLock = FindChildByPath("lock_parent/lock");
  // The pivot is fixed once, from the hairpin's box centre in the world at construction.
  if (mHairpin != nullptr) mPivot = WorldBoxCentre(mHairpin);
  BindSound("rotate", "shpilka_loop");
  BindSound("use", "key_use");
}

void cMiniGameLock::Open() {
  cMiniGameForm::Open();
  mPosition = 0;
  mDragging = false;
  mState = kIdle;
  // Each motion is started and at once stopped, so none runs when a new opening begins with
  // mPosition at 0.
  ModelAnimation().Play("rotate");
  ObjectAnimation().PlayMotion("rotate");
  ObjectAnimation().PlayMotion("rotate_lock");
  ModelAnimation().StopAll();
  ObjectAnimation().StopAll();
  mSweetSpot = RandomFloat();
  mTurnSoundTimer = 0;
}

void cMiniGameLock::Close() {
  cMiniGameForm::Close();
  StopSound("rotate", 0);
}

bool cMiniGameLock::HandleInput() {
  // After solving, input is cut off only while the lock still animates; in kIdle it is taken
  // again.
  if (IsSolved() && mState != kIdle) return false;
  const D3DXVECTOR3& point = GetGameScene()->GetPickRay().origin;
  if (!mDragging) {
    if (!IsLeftButtonPressed()) return false;
    if (mHairpin != nullptr && mHairpin->Collision().HitTest(mHairpin->GetLocalPickRay())) {
      mAnchor = point;
      mDragging = true;
    } else if (mLock != nullptr && mLock->Collision().HitTest(mLock->GetLocalPickRay())) {
      Try();
    }
  } else if (IsLeftButtonDown()) {
    // Only a moving pointer turns the hairpin. While it holds still, the loop sound stops once
    // kTurnSoundHold (0.2 s) has passed since the last turn.
    if (!IsSamePoint(point, mAnchor)) {
      Turn(point);
    } else if (mTurnSoundTimer < 0) {
      StopSound("rotate", 0);
    }
  } else {
    mDragging = false;
    StopSound("rotate", 0);
  }
  return false;
}

void cMiniGameLock::Turn(const D3DXVECTOR3& point) {
  const cDialTurn turn = TurnAbout(mPivot, mAnchor, point);
  if (turn.angle != 0 && !IsSoundPlaying("rotate")) PlaySound("rotate", true);
  mAnchor = point;
  // mPosition is used as a share of the turn. For a "rotate" motion of 2 s, a position of 0.25
  // seeks to 0.5 s.
  mPosition = WrapTurn(mPosition + turn.Signed());
  ModelAnimation().SetPosition("rotate", mPosition);
  ObjectAnimation().SeekMotion("rotate", ObjectAnimation().GetMotionLength("rotate") * mPosition);
  mTurnSoundTimer = kTurnSoundHold;
}

// The hairpin's place is read off its motion, as the player sees it.
void cMiniGameLock::Try() {
  PlayOnSubtree("push");
  PlaySound("use");
  const float length = ObjectAnimation().GetMotionLength("rotate");
  const float hairpin = length > 0 ? ObjectAnimation().GetMotionTime("rotate") / length : 0;
  // Distance 0.03 gives margin 0.12, which is at least kOpenMargin, so the lock opens. Distance
  // 0.08 gives 0.07, so it turns part way, shakes and springs back. Distance 0.2 gives -0.05, so
  // it only shakes.
  mMargin = kReach - TurnDistance(hairpin, mSweetSpot);
  if (mMargin < 0) {
    ObjectAnimation().PlayMotion("shake");
    mState = kShaking;
    return;
  }
  ObjectAnimation().SetMotionDirection("rotate_lock", true);
  ObjectAnimation().ResumeMotion("rotate_lock");
  if (mMargin >= kOpenMargin) {
    mState = kOpening;
    // Raising the margin to kReach lets an opening lock turn the full kMostTurn.
    mMargin = kReach;
  } else {
    mState = kTurning;
  }
}

void cMiniGameLock::PlayOnSubtree(const std::string& name) {
  ObjectAnimation().PlayMotion(name);
  ModelAnimation().Play(name);
}

void cMiniGameLock::Update(float dt) {
  cMiniGameForm::Update(dt);
  mTurnSoundTimer -= dt;
  // While returning, "rotate_lock" runs backward from past its stop point, so the check would halt
  // it at once.
  if (mState != kReturning) StopLockAtMargin();
  StepLockState();
}

// The farther the hairpin was from the spot, the less the lock turns.
void cMiniGameLock::StopLockAtMargin() {
  cObjectAnimation& motions = ObjectAnimation();
  if (!motions.IsMotionPlaying("rotate_lock")) return;
  const float length = motions.GetMotionLength("rotate_lock");
  // With margin 0.07, the lock stops at 0.07 / 0.15 × 0.25 ≈ 0.117 of its motion.
  if (length > 0 && motions.GetMotionTime("rotate_lock") / length >= mMargin / kReach * kMostTurn) {
    motions.StopMotion("rotate_lock");
  }
}

void cMiniGameLock::StepLockState() {
  cObjectAnimation& motions = ObjectAnimation();
  switch (mState) {
    case kTurning:
      if (motions.IsMotionPlaying("rotate_lock")) return;
      motions.PlayMotion("shake");
      mState = kShaking;
      return;
    case kShaking:
      if (motions.IsMotionPlaying("shake")) return;
      motions.SetMotionDirection("rotate_lock", false);
      motions.ResumeMotion("rotate_lock");
      mState = kReturning;
      return;
    case kReturning:
      if (!motions.IsMotionPlaying("rotate_lock")) mState = kIdle;
      return;
    case kOpening:
      // Opening solves once, and only after the lock has stopped turning; the IsSolved guard keeps
      // later updates from solving again.
      if (!IsSolved() && !motions.IsMotionPlaying("rotate_lock")) Solve(PlaySound("victory"));
      return;
    default:
      return;
  }
}
