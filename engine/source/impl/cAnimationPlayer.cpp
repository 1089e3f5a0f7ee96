/*
 * Plays motions over one keyframed track of a scene resource and writes the resulting pose onto
 * the owning transform. FindTrack resolves the reference once into the track record and four key
 * channels. PlayMotion picks a motion and calls Seek, which sets the position, places the key
 * cursor with PlaceCursor and applies the pose through Update(0). Each Update steps the position,
 * walks the cursor keys toward the new track time, derives the blend factor and has ApplyPose
 * build the local matrix and colour. MoveCursor only walks the shared cursor from where
 * PlaceCursor or a wrap left it.
 */
#include "source/impl/cAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "source/core/MathUtils.h"
#include "source/impl/cTransform.h"

namespace {

D3DXVECTOR3 Lerp(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Componentwise, not spherical, so the result is generally not unit length; ApplyPose uses it for
// colours stored as quaternions.
D3DXQUATERNION Lerp(const D3DXQUATERNION& a, const D3DXQUATERNION& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

void NormalizeQuaternion(D3DXQUATERNION& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A zero quaternion is left as it is rather than divided by zero.
  if (length <= 0) return;
  q = {q.x / length, q.y / length, q.z / length, q.w / length};
}

D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) { return {m.m[row][0], m.m[row][1], m.m[row][2]}; }

void SetRow(D3DXMATRIX& m, int row, const D3DXVECTOR3& v) {
  m.m[row][0] = v.x;
  m.m[row][1] = v.y;
  m.m[row][2] = v.z;
}

}  // namespace

cAnimationPlayer::cAnimationPlayer(cTransform& owner, const std::string& trackReference) : mOwner(owner) {
  FindTrack(trackReference);
  CaptureBase(owner.GetLocalMatrix());
}

// Unlike mesh and node names, a track reference without a dot names nothing.
void cAnimationPlayer::FindTrack(const std::string& trackReference) {
  // Everything before the first dot names the scene resource and the rest names the track, so
  // "doors.open" gives resource "doors" and track "open".
  const size_t dot = trackReference.find('.');
  if (dot == std::string::npos) return;
  mScene.SetByName(trackReference.substr(0, dot));
  if (!mScene || mScene->GetSceneData() == nullptr) return;
  mTrack = mScene->GetSceneData()->FindTrack(std::string_view(trackReference).substr(dot + 1));
  if (!mTrack) return;
  mPositions = {mTrack->translations.first, mTrack->translations.Count()};
  mScales = {mTrack->scales.first, mTrack->scales.Count()};
  mRotations = {mTrack->rotations.first, mTrack->rotations.Count()};
  mColours = {mTrack->colours.first, mTrack->colours.Count()};
}

// Assigning into an existing entry keeps its map node, so mCurrent pointing at it stays valid and
// sees the new values.
void cAnimationPlayer::AddMotion(const std::string& name, const cMotion& motion) { mMotions[name] = motion; }

const cAnimationPlayer::cMotion* cAnimationPlayer::FindMotion(const std::string& name) const {
  const auto found = mMotions.find(name);
  return found == mMotions.end() ? nullptr : &found->second;
}

void cAnimationPlayer::SetLoop(const std::string& name, bool loop) {
  const auto found = mMotions.find(name);
  if (found != mMotions.end()) found->second.loop = loop;
}

void cAnimationPlayer::PlayMotion(const std::string& name) {
  const auto found = mMotions.find(name);
  if (found == mMotions.end() || !HasTrack()) return;
  const cMotion& motion = found->second;
  // A looping motion that is already current and playing is not restarted, so calling this every
  // frame keeps it running.
  if (&motion == mCurrent && motion.loop && mPlaying) return;
  mCurrent = &motion;
  mCurrentName = name;
  mPlaying = true;
  mDirection = true;
  mReverse = motion.last < motion.first;
  // Seek(0) counts from the start in the motion's own direction: for a reverse motion of length 8
  // the position becomes 8, the upper end.
  Seek(0);
}

void cAnimationPlayer::Resume() { mPlaying = mCurrent != nullptr; }

float cAnimationPlayer::GetElapsed() const {
  if (mCurrent == nullptr) return 0;
  return mReverse ? mCurrent->length - mPosition : mPosition;
}

void cAnimationPlayer::Seek(float seconds) {
  if (mCurrent == nullptr) {
    mPosition = seconds;
    return;
  }
  const float length = mCurrent->length;
  mPosition = mReverse ? length - seconds : seconds;
  // Past the end a one-shot motion stops at its length and a looping one wraps: length 4 and 9
  // seconds give position 1.
  if (mPosition > length) {
    if (!mCurrent->loop) {
      mPosition = length;
    } else {
      // A zero-length motion has nowhere to wrap to.
      mPosition = length != 0 ? std::fmod(mPosition, length) : 0;
    }
  }
  // A zero-length motion counts as fully played. With first 2, last 6, length 8 and position 4,
  // the fraction is 0.5 and the cursor is placed at track time 4.
  const float fraction = length != 0 ? mPosition / length : 1;
  const float lower = std::min(mCurrent->first, mCurrent->last);
  const float upper = std::max(mCurrent->first, mCurrent->last);
  PlaceCursor(lower + (upper - lower) * fraction);

  const bool wasPlaying = mPlaying;
  mPlaying = true;
  Update(0);
  // A player that was stopped stays stopped, and a stop caused by that zero step (one-shot end,
  // zero length) stands.
  mPlaying = wasPlaying && mPlaying;
}

// The span's keys are those from the first at or above its lower time to the last at or below
// its upper time. A span beyond the track's keys ends at the track's last key.
void cAnimationPlayer::PlaceCursor(float trackTime) {
  const uint32_t count = KeyCount();
  mFirstKey = mKey = mPreviousKey = mLastKey = 0;
  mLowerTime = mUpperTime = 0;
  if (count == 0) return;
  const float lower = std::min(mCurrent->first, mCurrent->last);
  const float upper = std::max(mCurrent->first, mCurrent->last);
  while (mFirstKey < count - 1 && KeyTime(mFirstKey) < lower) ++mFirstKey;
  mLastKey = count - 1;
  while (mLastKey > 0 && KeyTime(mLastKey) > upper) --mLastKey;
  // The times come from the span's outermost keys, not from the motion's first and last: keys at 0
  // to 4 and a span of 0.5 to 3.5 give keys 1 and 3, times 1 and 3.
  mLowerTime = KeyTime(mFirstKey);
  mUpperTime = KeyTime(mLastKey);
  mKey = mPreviousKey = mFirstKey;
  while (mKey < mLastKey && KeyTime(mKey) < trackTime) mPreviousKey = mKey++;
}

void cAnimationPlayer::Update(float dt) {
  if (mCurrent == nullptr || !HasTrack()) return;
  // Playing backwards flips the stepping direction, and so does a reverse motion; both together
  // step up again.
  const bool up = mDirection != mReverse;
  StepPosition(up, dt);
  if (KeyCount() == 0) return;
  const float length = mCurrent->length;
  const float fraction = length != 0 ? mPosition / length : 1;
  const float trackTime = mLowerTime + (mUpperTime - mLowerTime) * fraction;
  MoveCursor(up, trackTime);
  ApplyPose(BlendFactor(trackTime));
}

void cAnimationPlayer::StepPosition(bool up, float dt) {
  const float length = mCurrent->length;
  mPosition += up ? dt : -dt;
  if (length == 0) {
    mPlaying = false;
    return;
  }
  if (up && mPosition >= length) {
    if (mCurrent->loop) {
      mPosition = std::fmod(mPosition, length);
      // After a wrap the track time jumps back to the span's start, so the cursor restarts at the
      // first key and MoveCursor walks forward from there.
      mKey = mPreviousKey = mFirstKey;
    } else {
      mPlaying = false;
      mPosition = length;
    }
  } else if (!up && mPosition <= 0) {
    if (mCurrent->loop) {
      // Wrapping downward counts back from the length: length 8 and position -1 give 7. The cursor
      // restarts at the last key.
      mPosition = length - std::fmod(-mPosition, length);
      mKey = mPreviousKey = mLastKey;
    } else {
      mPlaying = false;
      mPosition = 0;
    }
  }
}

void cAnimationPlayer::MoveCursor(bool up, float trackTime) {
  if (up) {
    while (mKey < mLastKey && KeyTime(mKey) < trackTime) mPreviousKey = mKey++;
    return;
  }
  // Both keys step back while the previous key lies after the track time, stopping at the first
  // key so the index never goes below it.
  while (KeyTime(mPreviousKey) > trackTime) {
    mKey = mPreviousKey;
    if (mPreviousKey <= mFirstKey) break;
    --mPreviousKey;
  }
}

// Ascending keys keep the previous key's time below the current one's; a damaged track whose
// times do not ascend shows the current key rather than dividing by nothing or extrapolating.
float cAnimationPlayer::BlendFactor(float trackTime) const {
  if (mPreviousKey == mKey) return 0;
  const float previous = KeyTime(mPreviousKey);
  const float span = KeyTime(mKey) - previous;
  if (!(span > 0)) return 1;
  return (trackTime - previous) / span;
}

float cAnimationPlayer::KeyTime(uint32_t key) const {
  return mTrack.owner->Content().keyTimes[mTrack->keyTimes.first + key];
}

// A key kind applies while the current key is one of its keys; the previous key never lies
// after the current one, so it is one of them too.
void cAnimationPlayer::ApplyPose(float blend) {
  const cGSceneContent& content = mTrack.owner->Content();
  D3DXMATRIX pose;
  bool placed = false;
  if (mKey < mRotations.count) {
    D3DXQUATERNION rotation;
    QuaternionSlerp(rotation, content.values4[mRotations.first + mPreviousKey],
                    content.values4[mRotations.first + mKey], blend);
    D3DXMatrixRotationQuaternion(&pose, &rotation);
    placed = true;
  }
  // Scale keys are added to the captured base scale, so a zero key keeps the base, and without
  // scale keys the base scale applies alone.
  D3DXVECTOR3 scale = mBaseScale;
  if (mKey < mScales.count) {
    scale = Vec3Add(scale, Lerp(content.values3[mScales.first + mPreviousKey],
                                content.values3[mScales.first + mKey], blend));
    placed = true;
  }
  SetRow(pose, 0, Vec3Scale(Row(pose, 0), scale.x));
  SetRow(pose, 1, Vec3Scale(Row(pose, 1), scale.y));
  SetRow(pose, 2, Vec3Scale(Row(pose, 2), scale.z));
  if (mKey < mPositions.count) {
    SetRow(pose, 3, Lerp(content.values3[mPositions.first + mPreviousKey],
                         content.values3[mPositions.first + mKey], blend));
    placed = true;
  }
  if (placed) {
    D3DXMATRIX local;
    // The pose is combined with the base rotation only when some transform channel contributed;
    // otherwise the owner's local matrix is left alone.
    MatrixMultiply(local, pose, mBaseRotation);
    mOwner.SetLocalMatrix(local);
  }
  if (mKey < mColours.count) {
    const D3DXQUATERNION colour =
        Lerp(content.values4[mColours.first + mPreviousKey], content.values4[mColours.first + mKey], blend);
    mOwner.SetColor(colour.x, colour.y, colour.z, colour.w);
  }
}

// Scale is the length of each axis row; the rotation is taken from the axes through a unit
// quaternion, so a sheared matrix still yields a pure rotation.
void cAnimationPlayer::CaptureBase(const D3DXMATRIX& local) {
  D3DXVECTOR3 axes[3] = {Row(local, 0), Row(local, 1), Row(local, 2)};
  mBaseScale = {Vec3Length(axes[0]), Vec3Length(axes[1]), Vec3Length(axes[2])};
  // A zero-length axis cannot be normalised, so the rotation falls back to identity while the base
  // scale keeps the measured zero.
  if (mBaseScale.x == 0 || mBaseScale.y == 0 || mBaseScale.z == 0) {
    axes[0] = {1, 0, 0};
    axes[1] = {0, 1, 0};
    axes[2] = {0, 0, 1};
  } else {
    axes[0] = Vec3Scale(axes[0], 1 / mBaseScale.x);
    axes[1] = Vec3Scale(axes[1], 1 / mBaseScale.y);
    axes[2] = Vec3Scale(axes[2], 1 / mBaseScale.z);
  }
  D3DXMATRIX axisMatrix;
  for (int row = 0; row < 3; ++row) SetRow(axisMatrix, row, axes[row]);
  D3DXQUATERNION rotation;
  QuaternionFromMatrix(axisMatrix, rotation);
  NormalizeQuaternion(rotation);
  D3DXMatrixRotationQuaternion(&mBaseRotation, &rotation);
  mBaseTranslation = Row(local, 3);
}
