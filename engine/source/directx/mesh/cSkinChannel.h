#pragma once
// One motion of a skinned mesh as a channel of its controller: the motion's key tracks bound to
// the bones they move, its fade state, and its time. Several channels play at once; each adds
// its sampled pose, weighted, into the bones.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "source/directx/cGSceneContent.h"
#include "source/directx/mesh/MotionKeys.h"
#include "source/directx/mesh/cSkinBone.h"

class cSkinChannel {
 public:
  enum eState : int32_t { kFadingIn = 0, kPlaying = 1, kFadingOut = 2, kFinished = 3 };

  // One bone track bound to its bone. A kind of key the track lacks is empty.
  struct cBoneEntry {
    cSkinBone* bone = nullptr;
    std::span<const D3DXVECTOR3> scales;
    std::span<const D3DXQUATERNION> rotations;
    std::span<const D3DXVECTOR3> translations;
  };

  // The skeleton's tracks bound to the bones of the tree that carry their keys (the first such
  // bone, depth first); tracks of no bone are left out.
  static std::vector<cBoneEntry> BindTracks(const cGSceneContent& content, const GSceneSkeleton& skeleton,
                                            std::vector<cSkinBone>& roots);

  // keyTimes are the mesh's key times; the motion's key range is found among them.
  cSkinChannel(const GSceneMotion& motion, std::span<const float> keyTimes, std::vector<cBoneEntry> bones);
  virtual ~cSkinChannel() = default;

  // Starts (or restarts) fading in from weight 0 towards the target weight.
  void Start(int32_t id, float targetWeight, float fadeIn, float fadeOut, bool loop, float duration);
  // A channel that is fading in or playing starts fading out.
  void FadeOut();
  // Moves time and fade on by dt.
  void Advance(float dt);
  // Adds the pose at the current time, with this channel's share of the blend, into the bones.
  void Sample(float weight);

  const GSceneMotion& Motion() const { return mMotion; }
  int32_t Id() const { return mId; }
  eState State() const { return mState; }
  float FadeWeight() const { return mFadeWeight; }
  float Duration() const { return mDuration; }
  float Time() const { return mTime; }
  bool Loops() const { return mLoop; }

 private:
  void RewindKeys();

  GSceneMotion mMotion;
  std::span<const float> mKeyTimes;
  std::vector<cBoneEntry> mBones;
  eState mState = kFinished;
  int32_t mId = 0;
  // The motion's key range among the key times; none for a mesh without key times.
  std::optional<cMotionKeys> mKeys;
  uint32_t mKeyA = 0, mKeyB = 0;
  bool mLoop = false;
  float mTargetWeight = 1.0f;
  float mFadeWeight = 1.0f;
  float mFadeIn = 0, mFadeOut = 0;
  float mTime = 0;
  float mFadeTimer = 0;
  float mDuration = 1.0f;
};
