#pragma once
// Plays named transform motions on one scene object: each motion is a span of one keyframed
// track of a gscene resource, played over a duration of its own, forwards or backwards, once or
// looping. Every step writes the object's local matrix and own colour from the keys around the
// current track time.
//
// Position runs from 0 (the lower end of the span) to the motion's length (the upper end); a
// reverse motion (last before first) starts at the upper end and runs down.

#include <cstdint>
#include <map>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/directx/cResourceScene.h"

class cTransform;

class cAnimationPlayer {
 public:
  struct cMotion {
    float first = 0;   // track time where the motion starts, in seconds
    float last = 0;    // track time where it ends; below first plays the track backwards
    float length = 0;  // duration in seconds
    bool loop = false;
  };

  // trackReference is "resource.track"; a reference without a dot, or one that names no track,
  // leaves the player without a track and every motion inert. The base pose is captured from
  // the owner's local matrix.
  cAnimationPlayer(cTransform& owner, const std::string& trackReference);
  virtual ~cAnimationPlayer() = default;

  cAnimationPlayer(const cAnimationPlayer&) = delete;
  cAnimationPlayer& operator=(const cAnimationPlayer&) = delete;

  // Creates or overwrites the named motion.
  void AddMotion(const std::string& name, const cMotion& motion);

  // Starts the motion from its beginning, unless it is the current one, loops and plays.
  void PlayMotion(const std::string& name);
  // Moves to that many seconds into the current motion and applies the pose; a stopped player
  // stays stopped.
  void Seek(float seconds);
  // Advances the current motion by dt and applies the pose.
  void Update(float dt);
  void Stop() { mPlaying = false; }
  void Resume();
  // Scale, rotation and translation of the pose the motions are laid over.
  void CaptureBase(const D3DXMATRIX& local);

  bool HasTrack() const { return mTrack.record != nullptr; }
  bool IsPlaying() const { return mPlaying; }
  // true plays the motion in its natural direction, false backwards.
  void SetDirection(bool natural) { mDirection = natural; }
  bool GetDirection() const { return mDirection; }
  // Sets the loop flag of the named motion, current or not.
  void SetLoop(const std::string& name, bool loop);

  // Whether the named motion is the current one, playing or not.
  bool IsCurrent(const std::string& name) const { return mCurrent != nullptr && mCurrentName == name; }
  const std::string& GetCurrentName() const { return mCurrentName; }
  const cMotion* GetCurrentMotion() const { return mCurrent; }
  const cMotion* FindMotion(const std::string& name) const;
  // Seconds within the current motion's span, 0 at its lower end.
  float GetPosition() const { return mPosition; }
  // Seconds played of the current motion: the position, or what is left of it for a reverse
  // motion; 0 without one.
  float GetElapsed() const;
  // The track time of the current key: the key the track time last reached or is heading for;
  // 0 without a track.
  float GetCurrentKeyTime() const { return KeyCount() > 0 ? KeyTime(mKey) : 0.0f; }

  const D3DXMATRIX& GetBaseRotation() const { return mBaseRotation; }
  const D3DXVECTOR3& GetBaseScale() const { return mBaseScale; }
  const D3DXVECTOR3& GetBaseTranslation() const { return mBaseTranslation; }

 private:
  // Where one key kind of the track starts in its value array, and how many keys it has.
  struct cKeyChannel {
    uint32_t first = 0;
    uint32_t count = 0;
  };

  void FindTrack(const std::string& trackReference);
  uint32_t KeyCount() const { return mTrack ? mTrack->keyTimes.Count() : 0; }
  float KeyTime(uint32_t key) const;
  void PlaceCursor(float trackTime);
  // Steps the previous and current keys up or down until they bracket the track time.
  void MoveCursor(bool up, float trackTime);
  // Where the track time lies between the previous key (0) and the current one (1).
  float BlendFactor(float trackTime) const;
  // Moves the position by dt and wraps it (looping) or stops at the end of the span.
  void StepPosition(bool up, float dt);
  void ApplyPose(float blend);

  std::map<std::string, cMotion> mMotions;
  cGSceneRef mScene;
  cSceneRecord<GSceneTrack> mTrack;
  cTransform& mOwner;
  D3DXMATRIX mBaseRotation;
  D3DXVECTOR3 mBaseScale{1, 1, 1};
  D3DXVECTOR3 mBaseTranslation;
  const cMotion* mCurrent = nullptr;
  std::string mCurrentName;
  cKeyChannel mPositions, mScales, mRotations, mColours;
  // Key indices count from the track's first key time. The span's keys are first .. last;
  // previous and current bracket the track time.
  uint32_t mFirstKey = 0;
  uint32_t mKey = 0;
  uint32_t mPreviousKey = 0;
  uint32_t mLastKey = 0;
  float mLowerTime = 0;
  float mUpperTime = 0;
  bool mPlaying = false;
  bool mDirection = true;
  bool mReverse = false;
  float mPosition = 0;
};
