/*
 * Mirrors the model channel for motion players, with three recursive walks. AnyPlayer takes a
 * flag, so IsCurrentMotion searches the whole subtree while the playing and looping queries skip
 * invisible children. An object without a player, because no track was set, is skipped by every
 * walk but still passes the walk on to its children. SetTrack acts only on the owner's own player.
 * CaptureBase acts on the owner's player and, when asked, on the players of every descendant.
 */
#include "source/impl/cObjectAnimation.h"

#include <algorithm>

#include "source/impl/cGameObject.h"

template <class Visit>
void cObjectAnimation::ForEachPlayer(const Visit& visit) const {
  // A null player is skipped without ending the walk, so the players of descendants still receive
  // the call.
  if (mPlayer != nullptr) visit(*mPlayer);
  for (const cGameObject* child : mOwner->GetChildren()) child->ObjectAnimation().ForEachPlayer(visit);
}

template <class Test>
bool cObjectAnimation::AnyPlayer(const Test& test, bool visibleChildrenOnly) const {
  if (mPlayer != nullptr && test(*mPlayer)) return true;
  for (const cGameObject* child : mOwner->GetChildren()) {
    // With the flag false, invisible subtrees are searched as well; the owner itself is never
    // filtered.
    if (visibleChildrenOnly && !child->IsVisible()) continue;
    if (child->ObjectAnimation().AnyPlayer(test, visibleChildrenOnly)) return true;
  }
  return false;
}

template <class Value>
float cObjectAnimation::MaxOverPlayers(const Value& value) const {
  // Floor of 0: a subtree without players gives 0, and players that do not answer count as 0.
  float largest = 0;
  ForEachPlayer([&](const cAnimationPlayer& player) { largest = std::max(largest, value(player)); });
  return largest;
}

void cObjectAnimation::SetTrack(const std::string& trackReference) {
  // Assigning the unique_ptr destroys the previous player along with its motion state; the new
  // player is built with a reference to the owner.
  mPlayer = std::make_unique<cAnimationPlayer>(*mOwner, trackReference);
}

void cObjectAnimation::PlayMotion(const std::string& name) {
  ForEachPlayer([&](cAnimationPlayer& player) { player.PlayMotion(name); });
}

void cObjectAnimation::StopMotion(const std::string& name) {
  ForEachPlayer([&](cAnimationPlayer& player) {
    // Players whose current motion has another name keep running.
    if (player.IsCurrent(name)) player.Stop();
  });
}

void cObjectAnimation::ResumeMotion(const std::string& name) {
  ForEachPlayer([&](cAnimationPlayer& player) {
    if (player.IsCurrent(name)) player.Resume();
  });
}

void cObjectAnimation::SeekMotion(const std::string& name, float seconds) {
  ForEachPlayer([&](cAnimationPlayer& player) {
    if (player.IsCurrent(name)) player.Seek(seconds);
  });
}

void cObjectAnimation::SetMotionDirection(const std::string& name, bool natural) {
  ForEachPlayer([&](cAnimationPlayer& player) {
    if (player.IsCurrent(name)) player.SetDirection(natural);
  });
}

void cObjectAnimation::StopAll() {
  ForEachPlayer([](cAnimationPlayer& player) { player.Stop(); });
}

void cObjectAnimation::SetMotionLoop(const std::string& name, bool loop) {
  ForEachPlayer([&](cAnimationPlayer& player) { player.SetLoop(name, loop); });
}

void cObjectAnimation::CaptureBase(bool recursive) {
  // Reads the local matrix as it is now, so the owner must already stand in the pose meant to be
  // the base.
  if (mPlayer != nullptr) mPlayer->CaptureBase(mOwner->GetLocalMatrix());
  if (!recursive) return;
  // Passing true down keeps the whole subtree in the capture, including children of objects that
  // have no player.
  for (cGameObject* child : mOwner->GetChildren()) child->ObjectAnimation().CaptureBase(true);
}

bool cObjectAnimation::IsCurrentMotion(const std::string& name) const {
  return AnyPlayer([&](const cAnimationPlayer& player) { return player.IsCurrent(name); }, false);
}

bool cObjectAnimation::IsMotionPlaying(const std::string& name) const {
  return AnyPlayer([&](const cAnimationPlayer& player) { return player.IsCurrent(name) && player.IsPlaying(); },
                   true);
}

bool cObjectAnimation::IsMotionLooping(const std::string& name) const {
  return AnyPlayer(
      [&](const cAnimationPlayer& player) { return player.IsCurrent(name) && player.GetCurrentMotion()->loop; },
      true);
}

bool cObjectAnimation::IsAnyPlaying() const {
  return AnyPlayer([](const cAnimationPlayer& player) { return player.IsPlaying(); }, true);
}

float cObjectAnimation::GetMotionLength(const std::string& name) const {
  return MaxOverPlayers([&](const cAnimationPlayer& player) {
    // Unlike GetMotionTime, the motion is looked up by name whether it is current or not: one
    // player with "open" of length 2 that is not current and another with length 3 give 3.
    const cAnimationPlayer::cMotion* motion = player.FindMotion(name);
    return motion != nullptr ? motion->length : 0.0f;
  });
}

float cObjectAnimation::GetMotionTime(const std::string& name) const {
  return MaxOverPlayers(
      [&](const cAnimationPlayer& player) { return player.IsCurrent(name) ? player.GetElapsed() : 0.0f; });
}

float cObjectAnimation::GetMaxCurrentLength() const {
  return MaxOverPlayers([](const cAnimationPlayer& player) {
    // Players without a current motion count 0.
    return player.GetCurrentMotion() != nullptr ? player.GetCurrentMotion()->length : 0.0f;
  });
}

float cObjectAnimation::GetMaxCurrentTime() const {
  // Elapsed time counts for every player, playing or not.
  return MaxOverPlayers([](const cAnimationPlayer& player) { return player.GetElapsed(); });
}

const std::string& cObjectAnimation::GetCurrentName() const {
  static const std::string kNone;
  // Only the owner's player is asked; the static empty string keeps the returned reference valid.
  return mPlayer != nullptr ? mPlayer->GetCurrentName() : kNone;
}
