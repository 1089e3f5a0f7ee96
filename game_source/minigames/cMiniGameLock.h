#pragma once
// "lock": a lock picked with a hairpin. Dragging the hairpin round its centre turns it; a click on
// the lock tries it. Each opening hides a random sweet spot on the hairpin's turn: at it the lock
// turns a quarter and opens, near it the lock turns less, shakes and springs back, farther it
// only shakes.

#include <cstdint>

#include "minigames/cMiniGameForm.h"

class cMiniGameLock : public cMiniGameForm {
 public:
  enum eLockState : int32_t { kIdle = 0, kTurning = 1, kShaking = 2, kReturning = 3, kOpening = 4 };
  // A try within this distance of the spot turns the lock.
  static constexpr float kReach = 0.15f;
  // A margin (kReach less the distance) of at least this opens it: the spot lies within just
  // under 0.05.
  static constexpr float kOpenMargin = 0.10000001f;
  // The lock turns at most this share of "rotate_lock".
  static constexpr float kMostTurn = 0.25f;
  static constexpr float kTurnSoundHold = 0.2f;

  explicit cMiniGameLock(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;
  void Close() override;

  float GetPosition() const { return mPosition; }
  float GetSweetSpot() const { return mSweetSpot; }
  int32_t GetLockState() const { return mState; }
  float GetMargin() const { return mMargin; }
  bool IsDragging() const { return mDragging; }
  cGameObject* GetHairpin() const { return mHairpin; }
  cGameObject* GetLock() const { return mLock; }
  const D3DXVECTOR3& GetPivot() const { return mPivot; }

 private:
  void Turn(const D3DXVECTOR3& point);
  void Try();
  void PlayOnSubtree(const std::string& name);
  void StopLockAtMargin();
  void StepLockState();

  cGameObject* mHairpin = nullptr;
  cGameObject* mLock = nullptr;
  D3DXVECTOR3 mAnchor{0, 0, 0};
  D3DXVECTOR3 mPivot{0, 0, 0};
  bool mDragging = false;
  float mPosition = 0;
  float mSweetSpot = 0;
  int32_t mState = kIdle;
  float mTurnSoundTimer = 0;
  float mMargin = 0;
};
