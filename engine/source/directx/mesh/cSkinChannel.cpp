/*
 * Binds a motion's key tracks to bones, then on each update moves the channel's fade weight and
 * time and samples the keys around that time into the bones' sums. The controller calls Start,
 * then Advance and Sample on every update. RewindKeys puts the key pair back at the start of the
 * range whenever time starts over.
 */
#include "source/directx/mesh/cSkinChannel.h"

#include <algorithm>

namespace {

template <class Value>
std::span<const Value> Keys(const std::vector<Value>& values, GSceneRange range) {
  // An empty, reversed or out-of-bounds range gives an empty span, which Sample treats as a track
  // without that kind of key.
  if (range.first >= range.end || range.end > values.size()) return {};
  return std::span<const Value>(values).subspan(range.first, range.Count());
}

// Key i of a track, or its last when the track has fewer keys than the mesh has key times.
template <class Value>
const Value& KeyAt(std::span<const Value> keys, uint32_t i) {
  // With i = 5 and three keys this reads key 2; Sample only calls it on non-empty tracks.
  return keys[std::min<size_t>(i, keys.size() - 1)];
}

}  // namespace

std::vector<cSkinChannel::cBoneEntry> cSkinChannel::BindTracks(const cGSceneContent& content,
                                                               const GSceneSkeleton& skeleton,
                                                               std::vector<cSkinBone>& roots) {
  std::vector<cBoneEntry> entries;
  const uint32_t end = std::min<uint32_t>(skeleton.boneTracks.end, static_cast<uint32_t>(content.boneTracks.size()));
  for (uint32_t t = skeleton.boneTracks.first; t < end; ++t) {
    const GSceneBoneTrack& track = content.boneTracks[t];
    cSkinBone* bone = nullptr;
    for (cSkinBone& root : roots) {
      if ((bone = root.Find(track.boneKey)) != nullptr) break;
    }
    if (bone == nullptr) continue;
    entries.push_back({bone, Keys(content.values3, track.scales), Keys(content.values4, track.rotations),
                       Keys(content.values3, track.translations)});
  }
  return entries;
}

cSkinChannel::cSkinChannel(const GSceneMotion& motion, std::span<const float> keyTimes, std::vector<cBoneEntry> bones)
    : mMotion(motion),
      mKeyTimes(keyTimes),
      mBones(std::move(bones)),
      mKeys(FindMotionKeys(keyTimes, motion.first, motion.last, true)) {
  RewindKeys();
}

// Back to the first key, past keys of negative time.
void cSkinChannel::RewindKeys() {
  if (!mKeys) return;
  mKeyA = mKeyB = mKeys->first;
  AdvanceKeys(mKeyTimes, mKeys->last, 0.0f, mKeyA, mKeyB);
}

void cSkinChannel::Start(int32_t id, float targetWeight, float fadeIn, float fadeOut, bool loop, float duration) {
  mId = id;
  mTargetWeight = targetWeight;
  mFadeWeight = 0;
  mFadeIn = fadeIn;
  mFadeOut = fadeOut;
  mLoop = loop;
  mState = kFadingIn;
  mFadeTimer = 0;
  mTime = 0;
  mDuration = duration;
  RewindKeys();
}

void cSkinChannel::FadeOut() {
  // A channel already fading out keeps its timer, so repeated stops do not lengthen the fade.
  if (mState == kFadingOut || mState == kFinished) return;
  mState = kFadingOut;
  mFadeTimer = 0;
}

// The fade-out runs at the fade-in's rate; callers give both the same time. A fade of no time
// jumps straight to its end weight.
void cSkinChannel::Advance(float dt) {
  mFadeTimer += dt;
  mTime += dt;
  if (mState == kFadingIn) {
    // With fadeIn 0.5 and target 1, each 0.1 s step adds 0.2; the min stops the weight at the
    // target.
    mFadeWeight = mFadeIn > 0 ? std::min(mFadeWeight + dt / mFadeIn, mTargetWeight) : mTargetWeight;
    if (mFadeTimer >= mFadeIn) mState = kPlaying;
  } else if (mState == kFadingOut) {
    mFadeWeight = mFadeIn > 0 ? std::max(mFadeWeight - dt / mFadeIn, 0.0f) : 0.0f;
    // The controller drops a finished channel, whatever weight is left.
    if (mFadeTimer >= mFadeOut) mState = kFinished;
  }
}

void cSkinChannel::Sample(float weight) {
  if (!mKeys) return;
  // The wrapped time lies before the current key pair, so the pair is rewound and then advanced to
  // it.
  if (mTime >= mDuration) {
    mTime = WrapPastEnd(mTime, mDuration, true);
    RewindKeys();
    AdvanceKeys(mKeyTimes, mKeys->last, mTime, mKeyA, mKeyB);
  }
  const float firstTime = mKeyTimes[mKeys->first];
  // Maps channel time onto the motion's key times: with keys from 2.0 to 4.0 and a fraction of
  // 0.25, the key time is 2.5.
  const float keyTime = firstTime + MotionFraction(mTime, mDuration) * (mKeyTimes[mKeys->last] - firstTime);
  AdvanceKeys(mKeyTimes, mKeys->last, keyTime, mKeyA, mKeyB);
  const float blend = KeyBlend(mKeyTimes, mKeyA, mKeyB, keyTime);
  for (const cBoneEntry& entry : mBones) {
    if (!entry.rotations.empty()) {
      D3DXQUATERNION rotation;
      D3DXQuaternionSlerp(&rotation, &KeyAt(entry.rotations, mKeyA), &KeyAt(entry.rotations, mKeyB), blend);
      entry.bone->AddRotation(rotation, weight);
    }
    auto lerp = [&](std::span<const D3DXVECTOR3> keys) {
      const D3DXVECTOR3& a = KeyAt(keys, mKeyA);
      const D3DXVECTOR3& b = KeyAt(keys, mKeyB);
      return D3DXVECTOR3{a.x + blend * (b.x - a.x), a.y + blend * (b.y - a.y), a.z + blend * (b.z - a.z)};
    };
    if (!entry.scales.empty()) entry.bone->AddScale(lerp(entry.scales), weight);
    if (!entry.translations.empty()) entry.bone->AddTranslation(lerp(entry.translations), weight);
    // The bone is touched even when its entry has no keys, so UpdateWorld rebuilds it, falling
    // back to its rest pose.
    entry.bone->Touch();
  }
}
