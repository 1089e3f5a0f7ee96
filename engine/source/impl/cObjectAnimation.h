#pragma once
// The transform-motion channel of a scene object: the object's own motion player, absent until
// a track is set, and operations that act on the players of the whole subtree at once, so that
// one call on a window moves all of its parts. Queries that ask whether something plays look
// into visible children only.

#include <memory>
#include <string>

#include "source/impl/cAnimationPlayer.h"

class cGameObject;

class cObjectAnimation {
 public:
  explicit cObjectAnimation(cGameObject* owner) : mOwner(owner) {}

  cObjectAnimation(const cObjectAnimation&) = delete;
  cObjectAnimation& operator=(const cObjectAnimation&) = delete;

  // Replaces the player with a new one for the owner and that track ("resource.track").
  void SetTrack(const std::string& trackReference);
  cAnimationPlayer* GetPlayer() const { return mPlayer.get(); }

  // On the owner and every descendant, visible or not.
  void PlayMotion(const std::string& name);
  // These act on the players whose current motion has the name.
  void StopMotion(const std::string& name);
  void ResumeMotion(const std::string& name);
  void SeekMotion(const std::string& name, float seconds);
  // true natural, false backwards.
  void SetMotionDirection(const std::string& name, bool natural);
  void StopAll();
  // The named motion's loop flag in every player that has it, current or not.
  void SetMotionLoop(const std::string& name, bool loop);
  // The base pose from the local matrix: the owner's, and with recursive every descendant's.
  void CaptureBase(bool recursive);

  // Current, playing or not, anywhere in the subtree.
  bool IsCurrentMotion(const std::string& name) const;
  // In the owner or, through visible children, a descendant.
  bool IsMotionPlaying(const std::string& name) const;
  bool IsMotionLooping(const std::string& name) const;
  bool IsAnyPlaying() const;

  // Largest values over the whole subtree; 0 where nothing answers.
  float GetMotionLength(const std::string& name) const;
  float GetMotionTime(const std::string& name) const;
  float GetMaxCurrentLength() const;
  float GetMaxCurrentTime() const;

  // The owner's current motion; empty without one.
  const std::string& GetCurrentName() const;

 private:
  template <class Visit>
  void ForEachPlayer(const Visit& visit) const;
  template <class Test>
  bool AnyPlayer(const Test& test, bool visibleChildrenOnly) const;
  template <class Value>
  float MaxOverPlayers(const Value& value) const;

  cGameObject* mOwner;
  std::unique_ptr<cAnimationPlayer> mPlayer;
};
