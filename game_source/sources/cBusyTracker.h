#pragma once
// What a location's scenario commands started and may wait for: the fades, motions and the sound
// added since the last Clear. A "delay" without a time waits until none of them runs any more.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "source/sound/cResourceSound.h"
#include "sources/cLocationFade.h"

class cGameObject;

class cBusyTracker {
 public:
  // fades is the owner's list of fades in progress; finished fades leave it.
  cBusyTracker(cGameObject* owner, const std::list<cLocationFade>& fades) : mOwner(owner), mFades(fades) {}

  void AddFade(const cLocationFade& fade) { mTrackedFades.push_back(fade.serial); }
  void AddMotion(const std::string& name) { mMotions.push_back(name); }
  // Replaces the tracked sound.
  void SetSound(const cSoundResourceRef& sound) { mSound = sound; }
  // Forgets the fades and motions and releases the sound.
  void Clear();

  // A tracked fade is still in the owner's list, a tracked motion still plays on the owner's
  // object animation or model animation, or the tracked sound still plays.
  bool IsBusy() const;

 private:
  bool IsFadeRunning() const;
  bool IsMotionPlaying() const;

  cGameObject* mOwner;
  const std::list<cLocationFade>& mFades;
  std::vector<uint64_t> mTrackedFades;
  std::vector<std::string> mMotions;
  cSoundResourceRef mSound;
};
